/*
 * Opens an existing settings key under HKEY_CURRENT_USER and reads, writes and deletes its values
 * through the wide registry functions. Each read becomes a StoredValue, which Describe turns into
 * text for the log. Every operation does nothing, or returns an absent value, when the key could
 * not be opened, so callers need not check IsOpen first.
 */
#include "ResidentKey.h"

#include <cstddef>
#include <vector>

#include "settings/SettingsValues.h"
#include "text/win32/WideText.h"

namespace lexidrop::resident {

std::string Describe(const StoredValue& value) {
  if (!value.present) {
    return "-";
  }
  if (value.isDword) {
    return std::to_string(value.number);
  }
  // Each byte becomes two lowercase hex digits, high nibble first: bytes {0x3A, 0x05} describe as
  // "bytes:3a05".
  static const char kHex[] = "0123456789abcdef";
  std::string text = "bytes:";
  for (unsigned char c : value.bytes) {
    text += kHex[c >> 4];
    text += kHex[c & 0x0F];
  }
  return text;
}

SettingsKey::SettingsKey() {
  // The start screen's path, its levels joined.
  std::string path;
  for (const char* level : kSettingsKeyPath) {
    // The separator goes before every level but the first, so the path neither starts nor ends
    // with a backslash.
    path += (path.empty() ? "" : "\\") + std::string(level);
  }
  if (RegOpenKeyExW(HKEY_CURRENT_USER, WideFromCarried(path).c_str(), 0, KEY_ALL_ACCESS, &key_) !=
      ERROR_SUCCESS) {
    // Reset on failure so that a null key_ is the one sign of a closed key, which every method and
    // the destructor test.
    key_ = nullptr;
  }
}

SettingsKey::~SettingsKey() {
  if (key_ != nullptr) {
    RegCloseKey(key_);
  }
}

StoredValue SettingsKey::Read(const char* name) const {
  StoredValue value;
  if (key_ == nullptr) {
    return value;
  }
  // Wide, as the start screen reads: the bytes as they are stored.
  const std::wstring wideName = WideFromCarried(name);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // This first call passes no buffer; it only learns the type and the size to allocate.
  if (RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    return value;
  }
  // One byte more than asked for, so a size query of 0 still gives a buffer.
  std::vector<BYTE> data(size + 1);
  // This call sets size to the bytes actually written; if the value grew past the buffer in
  // between, it fails and the value reads as absent.
  if (RegQueryValueExW(key_, wideName.c_str(), nullptr, &type, data.data(), &size) !=
      ERROR_SUCCESS) {
    return value;
  }
  value.present = true;
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    value.isDword = true;
    // Assembled little-endian from the stored bytes: 2A 01 00 00 gives 0x2A + 0x01 * 256 = 298.
    value.number = static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 |
                   static_cast<DWORD>(data[2]) << 16 | static_cast<DWORD>(data[3]) << 24;
  } else {
    // Uses the size from the second query, not data.size(), so the spare byte is not kept.
    value.bytes.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
  }
  return value;
}

void SettingsKey::WriteDword(const char* name, DWORD value) const {
  if (key_ != nullptr) {
    RegSetValueExW(key_, WideFromCarried(name).c_str(), 0, REG_DWORD,
                   reinterpret_cast<const BYTE*>(&value), sizeof value);
  }
}

void SettingsKey::DeleteValue(const char* name) const {
  if (key_ != nullptr) {
    RegDeleteValueW(key_, WideFromCarried(name).c_str());
  }
}

}  // namespace lexidrop::resident
