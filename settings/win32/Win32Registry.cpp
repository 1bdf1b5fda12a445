#include "settings/win32/Win32Registry.h"

#include <windows.h>

#include "text/win32/WideText.h"

namespace lexidrop {
namespace {

static_assert(kRegOk == ERROR_SUCCESS && kRegMoreData == ERROR_MORE_DATA &&
                  kRegFileNotFound == ERROR_FILE_NOT_FOUND &&
                  kRegAccessDenied == ERROR_ACCESS_DENIED,
              "result codes are the platform's");
static_assert(kRegSz == REG_SZ && kRegExpandSz == REG_EXPAND_SZ && kRegMultiSz == REG_MULTI_SZ &&
                  kRegDword == REG_DWORD && kKeyAllAccess == KEY_ALL_ACCESS && kKeyRead == KEY_READ,
              "types and access rights are the platform's");

HKEY ToHkey(RegKey key) {
  // The root by name: the platform's predefined handles are sign-extended
  // constants, so the 32-bit number the portable side knows is that handle
  // only in a 32-bit build.
  if (key == kHkeyCurrentUser) {
    return HKEY_CURRENT_USER;
  }
  return reinterpret_cast<HKEY>(key);
}

}  // namespace

long Win32Registry::OpenKey(RegKey parent, const std::string& name, std::uint32_t access,
                            RegKey* result) {
  HKEY opened = nullptr;
  LONG rc = RegOpenKeyExW(ToHkey(parent), WideFromCarried(name).c_str(), 0, access, &opened);
  *result = rc == ERROR_SUCCESS ? reinterpret_cast<RegKey>(opened) : kNoKey;
  return rc;
}

long Win32Registry::QueryValue(RegKey key, const std::string& name, std::uint32_t* type,
                               std::uint8_t* data, std::uint32_t* size) {
  // The wide function hands out text as it is stored, unit for unit; the
  // single-byte one would pass it through the code page first.
  DWORD valueType = REG_NONE;
  DWORD bytes = *size;
  LONG rc = RegQueryValueExW(ToHkey(key), WideFromCarried(name).c_str(), nullptr, &valueType, data,
                             &bytes);
  if (type != nullptr) {
    *type = valueType;
  }
  *size = bytes;
  return rc;
}

long Win32Registry::SetValue(RegKey key, const std::string& name, std::uint32_t type,
                             const std::uint8_t* data, std::uint32_t size) {
  return RegSetValueExW(ToHkey(key), WideFromCarried(name).c_str(), 0, type, data, size);
}

long Win32Registry::CloseKey(RegKey key) {
  return RegCloseKey(ToHkey(key));
}

std::u16string Win32Registry::SingleByteText(const std::uint8_t* data, std::size_t size) {
  return Utf16FromCodePage(reinterpret_cast<const char*>(data), size);
}

}  // namespace lexidrop
