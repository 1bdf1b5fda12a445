#include "tests/support/MemoryRegistry.h"

#include <algorithm>
#include <cstring>

namespace lexidrop {
namespace {

std::string Folded(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return folded;
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\') {
      if (!part.empty()) {
        parts.push_back(part);
      }
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) {
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

struct MemoryRegistry::Key {
  std::string path;
  bool readOnly = false;
  std::map<std::string, std::unique_ptr<Key>> children;  // by folded name
  std::map<std::string, RegValue> values;                // by folded name
};

RegValue SzValue(const std::string& text) {
  RegValue value{kRegSz, std::vector<std::uint8_t>(text.begin(), text.end())};
  value.data.push_back(0);
  return value;
}

RegValue DwordValue(std::uint32_t v) {
  return RegValue{kRegDword,
                  {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

MemoryRegistry::MemoryRegistry() : root_(std::make_unique<Key>()) {}

MemoryRegistry::~MemoryRegistry() = default;

MemoryRegistry::Key* MemoryRegistry::Find(const std::string& path) const {
  Key* key = root_.get();
  for (const std::string& part : SplitPath(path)) {
    auto it = key->children.find(Folded(part));
    if (it == key->children.end()) {
      return nullptr;
    }
    key = it->second.get();
  }
  return key;
}

MemoryRegistry::Key* MemoryRegistry::Resolve(RegKey handle) const {
  if (handle == kHkeyCurrentUser) {
    return root_.get();
  }
  auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : it->second;
}

void MemoryRegistry::CreateKey(const std::string& path) {
  Key* key = root_.get();
  for (const std::string& part : SplitPath(path)) {
    std::unique_ptr<Key>& child = key->children[Folded(part)];
    if (!child) {
      child = std::make_unique<Key>();
      child->path = key->path.empty() ? part : key->path + "\\" + part;
    }
    key = child.get();
  }
}

bool MemoryRegistry::KeyExists(const std::string& path) const {
  return Find(path) != nullptr;
}

void MemoryRegistry::SetReadOnly(const std::string& path, bool readOnly) {
  CreateKey(path);
  Find(path)->readOnly = readOnly;
}

void MemoryRegistry::Put(const std::string& path, const std::string& name, RegValue value) {
  // A value's size is a 32-bit count on the platform.
  const std::uint64_t held = std::min<std::uint64_t>(value.data.size(), UINT32_MAX);
  value.unheld =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(value.unheld, UINT32_MAX - held));
  CreateKey(path);
  Find(path)->values[Folded(name)] = std::move(value);
}

bool MemoryRegistry::Erase(const std::string& path, const std::string& name) {
  Key* key = Find(path);
  return key != nullptr && key->values.erase(Folded(name)) > 0;
}

const RegValue* MemoryRegistry::Get(const std::string& path, const std::string& name) const {
  Key* key = Find(path);
  if (key == nullptr) {
    return nullptr;
  }
  auto it = key->values.find(Folded(name));
  return it == key->values.end() ? nullptr : &it->second;
}

std::size_t MemoryRegistry::ValueCount(const std::string& path) const {
  Key* key = Find(path);
  return key == nullptr ? 0 : key->values.size();
}

std::size_t MemoryRegistry::SubkeyCount(const std::string& path) const {
  Key* key = Find(path);
  return key == nullptr ? 0 : key->children.size();
}

long MemoryRegistry::OpenKey(RegKey parent, const std::string& name, std::uint32_t access,
                             RegKey* result) {
  *result = kNoKey;
  Key* key = Resolve(parent);
  if (key == nullptr) {
    return kRegInvalidHandle;
  }
  auto it = key->children.find(Folded(name));
  if (name.empty() || it == key->children.end()) {
    return kRegFileNotFound;
  }
  // Anything beyond the read rights needs a key the user may change.
  if (it->second->readOnly && (access & ~kKeyRead) != 0) {
    return kRegAccessDenied;
  }
  RegKey handle = nextHandle_;
  nextHandle_ += 4;
  handles_[handle] = it->second.get();
  *result = handle;
  return kRegOk;
}

long MemoryRegistry::QueryValue(RegKey handle, const std::string& name, std::uint32_t* type,
                                std::uint8_t* data, std::uint32_t* size) {
  Key* key = Resolve(handle);
  if (key == nullptr) {
    return kRegInvalidHandle;
  }
  if (beforeQuery) {
    beforeQuery(key->path, name);
  }
  auto it = key->values.find(Folded(name));
  if (it == key->values.end()) {
    return kRegFileNotFound;
  }
  const RegValue& value = it->second;
  const std::uint32_t stored = value.Size();
  if (type != nullptr) {
    *type = value.type;
  }
  if (data != nullptr) {
    if (*size < stored) {
      // The platform leaves the buffer undefined here; make that visible.
      std::memset(data, 0xA5, *size);
      *size = stored;
      return kRegMoreData;
    }
    std::copy(value.data.begin(), value.data.end(), data);
    std::memset(data + value.data.size(), kUnheldByte, value.unheld);
  }
  *size = stored;
  return kRegOk;
}

long MemoryRegistry::SetValue(RegKey handle, const std::string& name, std::uint32_t type,
                              const std::uint8_t* data, std::uint32_t size) {
  Key* key = Resolve(handle);
  if (key == nullptr) {
    return kRegInvalidHandle;
  }
  if (key->readOnly || failingWrites.count(name) > 0) {
    return kRegAccessDenied;
  }
  RegValue value{type, std::vector<std::uint8_t>(data, data + size)};
  key->values[Folded(name)] = value;
  writes.push_back(Write{key->path, name, std::move(value)});
  return kRegOk;
}

long MemoryRegistry::CloseKey(RegKey handle) {
  if (handle == kHkeyCurrentUser) {
    return kRegOk;
  }
  return handles_.erase(handle) > 0 ? kRegOk : kRegInvalidHandle;
}

}  // namespace lexidrop
