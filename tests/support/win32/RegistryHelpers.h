// Direct registry access for the Win32 tests (below HKEY_CURRENT_USER): raw bytes in, raw bytes
// out through the wide functions, so what the store wrote is seen as it is stored.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "text/win32/WideText.h"

namespace lexidrop::testing {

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

inline bool KeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, WideFromCarried(path).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

inline DWORD SubkeyCount(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, WideFromCarried(path).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return 0;
  }
  DWORD count = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  return count;
}

inline void DeleteTree(const char* path) {
  RegDeleteTreeW(HKEY_CURRENT_USER, WideFromCarried(path).c_str());
}

// Bytes as they are stored: through the wide function nothing is converted,
// a string's bytes being its UTF-16 units.
inline void PutRaw(const char* path, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, WideFromCarried(path).c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, WideFromCarried(name).c_str(), 0, type,
                           static_cast<const BYTE*>(data), size),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

inline void PutUnits(const char* path, const char* name, const std::u16string& units) {
  const std::string bytes = Utf16Bytes(units);
  PutRaw(path, name, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// ASCII text (or Windows-1252 bytes, each the character of the same number
// below 0x80 and in 0xA0 to 0xFF) as REG_SZ.
inline void PutSz(const char* path, const char* name, const std::string& text) {
  std::u16string units;
  for (char c : text) {
    units += static_cast<char16_t>(static_cast<unsigned char>(c));
  }
  PutUnits(path, name, units);
}

inline void PutDword(const char* path, const char* name, DWORD value) {
  PutRaw(path, name, REG_DWORD, &value, sizeof value);
}

inline RawValue GetRaw(const char* path, const char* name) {
  RawValue v;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, WideFromCarried(path).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return v;
  }
  const std::wstring wideName = WideFromCarried(name);
  DWORD size = 0;
  if (RegQueryValueExW(key, wideName.c_str(), nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
    v.data.resize(size + 2);  // room for a NUL the platform may want to add
    size += 2;
    if (RegQueryValueExW(key, wideName.c_str(), nullptr, &v.type, v.data.data(), &size) ==
        ERROR_SUCCESS) {
      v.exists = true;
      v.data.resize(size);
    }
  }
  RegCloseKey(key);
  return v;
}

inline DWORD GetDword(const char* path, const char* name) {
  RawValue v = GetRaw(path, name);
  DWORD value = 0;
  if (v.exists && v.data.size() == sizeof value) {
    memcpy(&value, v.data.data(), sizeof value);
  }
  return value;
}

}  // namespace lexidrop::testing
