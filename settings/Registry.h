// The registry operations the settings store needs, behind an interface so
// that the store runs on the real registry (ADVAPI32) and on an in-memory
// tree in tests. Codes and constants carry the platform's own values.
//
// Values travel as the platform stores them: a string's bytes are its UTF-16
// code units, little-endian, as the wide functions hand them out. Names are
// carried text (text/CarriedText.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lexidrop {

// An open key. The platform's HKEY values fit, the predefined roots included.
using RegKey = std::uintptr_t;

constexpr RegKey kNoKey = 0;
constexpr RegKey kHkeyCurrentUser = 0x80000001u;  // HKEY_CURRENT_USER

constexpr std::uint32_t kKeyAllAccess = 0xF003Fu;  // KEY_ALL_ACCESS
constexpr std::uint32_t kKeyRead = 0x20019u;       // KEY_READ

constexpr std::uint32_t kRegNone = 0;      // REG_NONE
constexpr std::uint32_t kRegSz = 1;        // REG_SZ
constexpr std::uint32_t kRegExpandSz = 2;  // REG_EXPAND_SZ
constexpr std::uint32_t kRegBinary = 3;    // REG_BINARY
constexpr std::uint32_t kRegDword = 4;     // REG_DWORD
constexpr std::uint32_t kRegMultiSz = 7;   // REG_MULTI_SZ

// The types whose values are text, held as UTF-16.
constexpr bool IsStringType(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// Result codes: 0 is success, the rest are the platform's error numbers.
constexpr long kRegOk = 0;
constexpr long kRegFileNotFound = 2;   // ERROR_FILE_NOT_FOUND
constexpr long kRegAccessDenied = 5;   // ERROR_ACCESS_DENIED
constexpr long kRegInvalidHandle = 6;  // ERROR_INVALID_HANDLE
constexpr long kRegMoreData = 234;     // ERROR_MORE_DATA

class Registry {
 public:
  virtual ~Registry() = default;

  // Opens the existing subkey `name` one level below `parent`; never creates.
  virtual long OpenKey(RegKey parent, const std::string& name, std::uint32_t access,
                       RegKey* result) = 0;

  // Without `data`, reports the value's size in `*size`. With `data`, copies
  // at most `*size` bytes and sets `*size` to the bytes copied; when the value
  // does not fit it answers kRegMoreData, the needed size in `*size`, and the
  // buffer's contents are undefined.
  virtual long QueryValue(RegKey key, const std::string& name, std::uint32_t* type,
                          std::uint8_t* data, std::uint32_t* size) = 0;

  // Creates or replaces the value.
  virtual long SetValue(RegKey key, const std::string& name, std::uint32_t type,
                        const std::uint8_t* data, std::uint32_t size) = 0;

  virtual long CloseKey(RegKey key) = 0;

  // What the platform's single-byte functions make of `size` bytes of a
  // value that is not of a string type: text in the system code page, here
  // as UTF-16.
  virtual std::u16string SingleByteText(const std::uint8_t* data, std::size_t size) = 0;
};

// Owns one open key and closes it exactly once.
class RegKeyHandle {
 public:
  RegKeyHandle() = default;
  RegKeyHandle(Registry* registry, RegKey key) : registry_(registry), key_(key) {}
  RegKeyHandle(const RegKeyHandle&) = delete;
  RegKeyHandle& operator=(const RegKeyHandle&) = delete;
  RegKeyHandle(RegKeyHandle&& other) noexcept : registry_(other.registry_), key_(other.Release()) {}
  RegKeyHandle& operator=(RegKeyHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      registry_ = other.registry_;
      key_ = other.Release();
    }
    return *this;
  }
  ~RegKeyHandle() { Reset(); }

  RegKey Get() const { return key_; }
  explicit operator bool() const { return key_ != kNoKey; }

  void Reset() {
    if (key_ != kNoKey && registry_ != nullptr) {
      registry_->CloseKey(key_);
    }
    key_ = kNoKey;
  }

  RegKey Release() {
    RegKey key = key_;
    key_ = kNoKey;
    return key;
  }

 private:
  Registry* registry_ = nullptr;
  RegKey key_ = kNoKey;
};

}  // namespace lexidrop
