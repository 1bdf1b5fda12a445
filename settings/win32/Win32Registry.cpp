#include "settings/win32/Win32Registry.h"

#include <windows.h>

namespace lexidrop {
namespace {

HKEY ToHkey(RegKey key) {
  return reinterpret_cast<HKEY>(key);
}

static_assert(kRegOk == ERROR_SUCCESS && kRegMoreData == ERROR_MORE_DATA &&
                  kRegFileNotFound == ERROR_FILE_NOT_FOUND &&
                  kRegAccessDenied == ERROR_ACCESS_DENIED,
              "result codes are the platform's");
static_assert(kRegSz == REG_SZ && kRegDword == REG_DWORD && kKeyAllAccess == KEY_ALL_ACCESS &&
                  kKeyRead == KEY_READ,
              "types and access rights are the platform's");

}  // namespace

long Win32Registry::OpenKey(RegKey parent, const std::string& name, std::uint32_t access,
                            RegKey* result) {
  HKEY opened = nullptr;
  LONG rc = RegOpenKeyExA(ToHkey(parent), name.c_str(), 0, access, &opened);
  *result = rc == ERROR_SUCCESS ? reinterpret_cast<RegKey>(opened) : kNoKey;
  return rc;
}

long Win32Registry::QueryValue(RegKey key, const std::string& name, std::uint32_t* type,
                               std::uint8_t* data, std::uint32_t* size) {
  DWORD valueType = REG_NONE;
  DWORD bytes = *size;
  LONG rc = RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType, data, &bytes);
  if (type != nullptr) {
    *type = valueType;
  }
  *size = bytes;
  return rc;
}

long Win32Registry::SetValue(RegKey key, const std::string& name, std::uint32_t type,
                             const std::uint8_t* data, std::uint32_t size) {
  return RegSetValueExA(ToHkey(key), name.c_str(), 0, type, data, size);
}

long Win32Registry::CloseKey(RegKey key) {
  return RegCloseKey(ToHkey(key));
}

}  // namespace lexidrop
