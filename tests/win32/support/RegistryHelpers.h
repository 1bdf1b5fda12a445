// Direct registry access for the Win32 tests (below HKEY_CURRENT_USER): raw bytes in, raw bytes
// out, so what the store wrote is seen as it is stored.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace lexidrop::testing {

// Check exists before trusting type or data: it is set only when both value queries succeed.
struct RawValue {
  bool exists = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

inline bool KeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// Gives 0 both for a missing key and for a key without subkeys, and the query's result is
// unchecked, so a failed query also reads as 0.
inline DWORD SubkeyCount(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return 0;
  }
  DWORD count = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  return count;
}

// Deletes the key with all its subkeys and values; the result is ignored, so a key that is not
// there is no error.
inline void DeleteTree(const char* path) {
  RegDeleteTreeA(HKEY_CURRENT_USER, path);
}

// A failed ASSERT_EQ returns only from this void helper, so the calling test goes on unless it
// wraps the call in ASSERT_NO_FATAL_FAILURE.
inline void PutRaw(const char* path, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// The size counts the terminating null: "abc" is stored as 4 bytes.
inline void PutSz(const char* path, const char* name, const std::string& text) {
  PutRaw(path, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

inline void PutDword(const char* path, const char* name, DWORD value) {
  PutRaw(path, name, REG_DWORD, &value, sizeof value);
}

// Two queries: the first asks only for the size, the second fills a buffer of that size, which is
// then trimmed to the size it reports.
inline RawValue GetRaw(const char* path, const char* name) {
  RawValue v;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return v;
  }
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
    v.data.resize(size);
    if (RegQueryValueExA(key, name, nullptr, &v.type, v.data.data(), &size) == ERROR_SUCCESS) {
      v.exists = true;
      v.data.resize(size);
    }
  }
  RegCloseKey(key);
  return v;
}

// Gives 0 for a missing value and for data that is not exactly 4 bytes, so these cannot be told
// apart from a stored 0.
inline DWORD GetDword(const char* path, const char* name) {
  RawValue v = GetRaw(path, name);
  DWORD value = 0;
  if (v.exists && v.data.size() == sizeof value) {
    memcpy(&value, v.data.data(), sizeof value);
  }
  return value;
}

}  // namespace lexidrop::testing
