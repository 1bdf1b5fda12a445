// The registry below HKEY_CURRENT_USER as raw bytes, through the wide
// functions, so that what a program wrote is seen exactly as it is stored:
// the Win32 tests' view of it and the end-to-end probe's. Nothing here
// asserts; RegistryHelpers.h adds the writes that fail a test.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/win32/WideText.h"

namespace lexidrop::testing {

// A key below HKEY_CURRENT_USER, opened (or created, with the keys above
// it) for as long as the object lives.
class OpenKey {
 public:
  OpenKey(const std::string& path, REGSAM access, bool create = false) {
    const std::wstring wide = WideFromCarried(path);
    rc_ = create ? RegCreateKeyExW(HKEY_CURRENT_USER, wide.c_str(), 0, nullptr, 0, access, nullptr,
                                   &key_, nullptr)
                 : RegOpenKeyExW(HKEY_CURRENT_USER, wide.c_str(), 0, access, &key_);
    if (rc_ != ERROR_SUCCESS) {
      key_ = nullptr;
    }
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (key_ != nullptr) {
      RegCloseKey(key_);
    }
  }
  HKEY get() const { return key_; }
  LONG rc() const { return rc_; }

 private:
  HKEY key_ = nullptr;
  LONG rc_ = ERROR_SUCCESS;
};

struct RawValue {
  bool exists = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// Text as REG_SZ holds it: UTF-16 code units, little-endian, with a NUL
// unit unless told otherwise.
inline std::string Utf16Bytes(const std::u16string& units, bool withNul = true) {
  std::string bytes;
  for (char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  if (withNul) {
    bytes.append(2, '\0');
  }
  return bytes;
}

// Stores exactly `size` bytes: the registry may count a string's NUL that
// the caller "forgot" when the unit after the data is one, so the bytes
// after it are not.
inline LONG StoreRaw(HKEY key, const std::string& name, DWORD type, const void* data, DWORD size) {
  std::vector<BYTE> buffer(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
  buffer.insert(buffer.end(), {0x01, 0x01});
  return RegSetValueExW(key, WideFromCarried(name).c_str(), 0, type, buffer.data(), size);
}

inline RawValue ReadRaw(HKEY key, const std::wstring& name) {
  RawValue v;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
    v.data.resize(size + 2);  // room for a NUL the platform may want to add
    size += 2;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &v.type, v.data.data(), &size) ==
        ERROR_SUCCESS) {
      v.exists = true;
      v.data.resize(size);
    }
  }
  return v;
}

inline RawValue GetRaw(const std::string& path, const std::string& name) {
  const OpenKey key(path, KEY_READ);
  return key.get() != nullptr ? ReadRaw(key.get(), WideFromCarried(name)) : RawValue{};
}

inline DWORD GetDword(const std::string& path, const std::string& name) {
  const RawValue v = GetRaw(path, name);
  DWORD value = 0;
  if (v.exists && v.data.size() == sizeof value) {
    std::memcpy(&value, v.data.data(), sizeof value);
  }
  return value;
}

inline bool KeyExists(const std::string& path) {
  return OpenKey(path, KEY_READ).get() != nullptr;
}

inline DWORD SubkeyCount(const std::string& path) {
  const OpenKey key(path, KEY_READ);
  DWORD count = 0;
  if (key.get() != nullptr) {
    RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
  }
  return count;
}

// Removes `path` with everything below it.
inline LONG DeleteTree(const std::string& path) {
  const std::wstring wide = WideFromCarried(path);
  const LONG rc = RegDeleteTreeW(HKEY_CURRENT_USER, wide.c_str());
  if (rc == ERROR_SUCCESS) {
    RegDeleteKeyW(HKEY_CURRENT_USER, wide.c_str());  // in case the tree's root stayed
  }
  return rc;
}

}  // namespace lexidrop::testing
