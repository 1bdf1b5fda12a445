// Registry writes for the Win32 tests (below HKEY_CURRENT_USER): raw bytes in
// through the wide functions, failing the test when the registry refuses
// them. Reading back is RawRegistry.h's.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/win32/RawRegistry.h"

namespace lexidrop::testing {

// A case that starts and ends without the company's key, whatever ran
// before it in the prefix.
class WithoutCompanyKey : public ::testing::Test {
 protected:
  void SetUp() override { DeleteTree("Software\\Vintrel"); }
  void TearDown() override { DeleteTree("Software\\Vintrel"); }
};

inline void PutRaw(const char* path, const char* name, DWORD type, const void* data, DWORD size) {
  const OpenKey key(path, KEY_ALL_ACCESS, true);
  ASSERT_EQ(key.rc(), ERROR_SUCCESS);
  ASSERT_EQ(StoreRaw(key.get(), name, type, data, size), ERROR_SUCCESS);
}

inline void PutUnits(const char* path, const char* name, const std::u16string& units) {
  const std::string bytes = Utf16Bytes(units);
  PutRaw(path, name, REG_SZ, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// ASCII text (or Windows-1252 bytes, each the character of the same number
// below 0x80 and in 0xA0 to 0xFF) as REG_SZ.
inline void PutSz(const char* path, const char* name, const std::string& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  PutUnits(path, name, std::u16string(bytes, bytes + text.size()));
}

inline void PutDword(const char* path, const char* name, DWORD value) {
  PutRaw(path, name, REG_DWORD, &value, sizeof value);
}

}  // namespace lexidrop::testing
