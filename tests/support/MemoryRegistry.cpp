/*
 * Backs MemoryRegistry with a tree of Key nodes owned through unique_ptr from root_, which plays
 * HKEY_CURRENT_USER. The test-side calls walk backslash paths with ForEachLevel. The Registry
 * calls go through handles that OpenKey maps to raw Key pointers in handles_ and CloseKey drops.
 * Nothing here removes a key, so those pointers stay valid while the registry lives. QueryValue
 * answers as the platform does: the needed size, a short-buffer error, or the held bytes followed
 * by the unheld fill.
 */
#include "tests/support/MemoryRegistry.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "text/CarriedText.h"

namespace lexidrop {
namespace {

// Only ASCII letters fold, so names with bytes outside ASCII compare exactly.
char FoldedChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Calls `visit` with each non-empty level of a backslash-separated path,
// in order, until it answers false; false then.
template <class Visit>
bool ForEachLevel(std::string_view path, Visit visit) {
  while (!path.empty()) {
    const std::size_t slash = path.find('\\');
    const std::string_view part = path.substr(0, slash);
    // Empty parts are skipped: "a\\\\b", "\\a\\b" and "a\\b\\" all visit just "a" and then "b".
    if (!part.empty() && !visit(part)) {
      return false;
    }
    // With no backslash left, the last part has just been visited and the loop ends.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return true;
}

}  // namespace

// Names compare without regard to ASCII case, and are looked up without
// being copied.
bool FoldedLess::operator()(std::string_view a, std::string_view b) const {
  // "Abc" and "abC" are neither less than the other, so a map treats them as one name.
  // is_transparent lets find take a string_view.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldedChar(x) < FoldedChar(y); });
}

struct MemoryRegistry::Key {
  std::string path;
  bool readOnly = false;
  std::map<std::string, std::unique_ptr<Key>, FoldedLess> children;
  std::map<std::string, RegValue, FoldedLess> values;
};

RegValue SzUnits(const std::u16string& units, bool withNul) {
  RegValue value{kRegSz, {}};
  for (char16_t unit : units) {
    value.data.push_back(static_cast<std::uint8_t>(unit));
    value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  if (withNul) {
    value.data.insert(value.data.end(), {0, 0});
  }
  return value;
}

RegValue SzValue(const std::string& text, bool withNul) {
  return SzUnits(Utf16FromWtf8(text), withNul);
}

RegValue DwordValue(std::uint32_t v) {
  // 0x12345678 becomes 78 56 34 12.
  return RegValue{kRegDword,
                  {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

MemoryRegistry::MemoryRegistry() : root_(std::make_unique<Key>()) {}

MemoryRegistry::~MemoryRegistry() = default;

// An empty path visits no level and yields the root. Any missing level yields nullptr.
MemoryRegistry::Key* MemoryRegistry::Find(const std::string& path) const {
  Key* key = root_.get();
  const bool found = ForEachLevel(path, [&key](std::string_view part) {
    auto it = key->children.find(part);
    if (it == key->children.end()) {
      return false;
    }
    key = it->second.get();
    return true;
  });
  return found ? key : nullptr;
}

// The predefined root handle needs no OpenKey. Unknown or closed handles resolve to nullptr.
MemoryRegistry::Key* MemoryRegistry::Resolve(RegKey handle) const {
  if (handle == kHkeyCurrentUser) {
    return root_.get();
  }
  auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : it->second;
}

void MemoryRegistry::CreateKey(const std::string& path) {
  Key* key = root_.get();
  ForEachLevel(path, [&key](std::string_view part) {
    auto it = key->children.find(part);
    if (it == key->children.end()) {
      auto child = std::make_unique<Key>();
      // A child's path is built from its parent's, e.g. "a" then "a\\b". An existing key keeps the
      // spelling it was first created with.
      child->path = key->path.empty() ? std::string(part) : key->path + "\\" + std::string(part);
      it = key->children.emplace(std::string(part), std::move(child)).first;
    }
    key = it->second.get();
    return true;
  });
}

bool MemoryRegistry::KeyExists(const std::string& path) const {
  return Find(path) != nullptr;
}

void MemoryRegistry::SetReadOnly(const std::string& path, bool readOnly) {
  CreateKey(path);
  // CreateKey runs first, so Find cannot return nullptr here.
  Find(path)->readOnly = readOnly;
}

void MemoryRegistry::Put(const std::string& path, const std::string& name, RegValue value) {
  // A value's size is a 32-bit count on the platform.
  const std::uint64_t held = std::min<std::uint64_t>(value.data.size(), UINT32_MAX);
  // Keeps Size() within 32 bits: 10 held bytes with unheld UINT32_MAX leave unheld at UINT32_MAX -
  // 10, so Size() is 0xFFFFFFFF.
  value.unheld =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(value.unheld, UINT32_MAX - held));
  CreateKey(path);
  Find(path)->values[name] = std::move(value);
}

bool MemoryRegistry::Erase(const std::string& path, const std::string& name) {
  Key* key = Find(path);
  return key != nullptr && key->values.erase(name) > 0;
}

const RegValue* MemoryRegistry::Get(const std::string& path, const std::string& name) const {
  Key* key = Find(path);
  if (key == nullptr) {
    return nullptr;
  }
  auto it = key->values.find(name);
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

// `result` is cleared before any failure return, so a failed open never leaves a stale handle
// behind.
long MemoryRegistry::OpenKey(RegKey parent, const std::string& name, std::uint32_t access,
                             RegKey* result) {
  *result = kNoKey;
  Key* key = Resolve(parent);
  if (key == nullptr) {
    return kRegInvalidHandle;
  }
  auto it = key->children.find(name);
  // `name` is one level: children never hold a backslash, so "a\\b" is never found.
  if (name.empty() || it == key->children.end()) {
    return kRegFileNotFound;
  }
  // Anything beyond the read rights needs a key the user may change.
  if (it->second->readOnly && (access & ~kKeyRead) != 0) {
    return kRegAccessDenied;
  }
  // Handles start at 0x100, step by 4 and are never reused. Opening the same key twice gives two
  // handles.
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
  // Runs before the lookup, so the callback can add, change or erase the value about to be read.
  if (beforeQuery) {
    beforeQuery(key->path, name);
  }
  auto it = key->values.find(name);
  if (it == key->values.end()) {
    return kRegFileNotFound;
  }
  const RegValue& value = it->second;
  const std::uint32_t stored = value.Size();
  if (type != nullptr) {
    *type = value.type;
  }
  if (data != nullptr) {
    if (watchBuffers) {
      // Recorded before the failing-read check, using *size as the buffer's capacity. With data
      // given, size must not be null.
      largestBuffer[name] = std::max(largestBuffer[name], *size);
    }
    if (failingReads.count(name) > 0) {
      return kRegAccessDenied;
    }
    // The whole buffer is overwritten with 0xA5 and *size becomes the needed count.
    if (*size < stored) {
      // The platform leaves the buffer undefined here; make that visible.
      std::memset(data, 0xA5, *size);
      *size = stored;
      return kRegMoreData;
    }
    std::copy(value.data.begin(), value.data.end(), data);
    // The unheld tail follows the held bytes: 3 held bytes and unheld 2 give those 3, then 'A',
    // 'A' by default.
    std::memset(data + value.data.size(), value.fill, value.unheld);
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
  // Only the written bytes are stored, so the value has no unheld tail. This replaces any earlier
  // value with that name, tail included.
  RegValue value{type, std::vector<std::uint8_t>(data, data + size)};
  key->values[name] = value;
  writes.push_back(Write{key->path, name, std::move(value)});
  return kRegOk;
}

std::u16string MemoryRegistry::SingleByteText(const std::uint8_t* data, std::size_t size) {
  return std::u16string(data, data + size);
}

long MemoryRegistry::CloseKey(RegKey handle) {
  // Closing the root always succeeds. A second close of any other handle fails.
  if (handle == kHkeyCurrentUser) {
    return kRegOk;
  }
  return handles_.erase(handle) > 0 ? kRegOk : kRegInvalidHandle;
}

}  // namespace lexidrop
