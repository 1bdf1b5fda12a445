// The settings key as the resident stand-in sees it: opened when it exists,
// never created, values read as they are stored (through the wide
// functions, so text is its UTF-16 as stored).
#pragma once

#include <windows.h>

#include <string>

namespace lexidrop::resident {

// One value exactly as stored. Only a REG_DWORD of four bytes counts as a
// number; anything else is kept as its bytes so the log can show it.
struct StoredValue {
  bool present = false;
  bool isDword = false;
  DWORD number = 0;
  std::string bytes;
};

// "-" for a missing value, the number in decimal for a proper DWORD, and
// "bytes:" with the data in hex for anything else.
std::string Describe(const StoredValue& value);

class SettingsKey {
 public:
  // Opens the key with full access when it exists.
  SettingsKey();
  SettingsKey(const SettingsKey&) = delete;
  SettingsKey& operator=(const SettingsKey&) = delete;
  ~SettingsKey();

  bool IsOpen() const { return key_ != nullptr; }

  StoredValue Read(const char* name) const;
  void WriteDword(const char* name, DWORD value) const;
  void DeleteValue(const char* name) const;

 private:
  HKEY key_ = nullptr;
};

}  // namespace lexidrop::resident
