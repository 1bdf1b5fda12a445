// The settings shared with the resident program, kept in
// HKEY_CURRENT_USER\Software\Vintrel\release 1. Value names, types and sizes
// are a format both programs rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/Messenger.h"
#include "settings/Registry.h"
#include "settings/SettingsValues.h"

namespace lexidrop {

// A window handle that can never name one window: 0, and the broadcast
// handles (0xFFFF, and 0xFFFFFFFF, which the window manager also takes as a
// broadcast). A message sent there must not go out.
bool IsUsableWindowHandle(std::uint32_t handle);

class SettingsStore {
 public:
  SettingsStore(Registry& registry, Messenger& messenger);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  virtual ~SettingsStore();

  // Opens the settings key, reads every value and records `ownerWindow` as
  // "hwnd" + `ownerName`. When the key cannot be opened with full access,
  // nothing is read or written and the record stays as it was.
  void Load(const std::string& ownerName, WindowHandle ownerWindow);
  // Load again with the remembered owner.
  void Reload();
  // Writes the changeable values, then tells the resident program's window.
  // A string that exists but could not be read at the last Load is left as
  // it is stored.
  void Save();
  // The handle stored as "hwnd" + name; 0 when missing or unusable.
  WindowHandle QueryWindowHandle(const std::string& name);

  std::string GetInstallationPath() const { return record.szInstallationPath; }
  std::string GetPopupFilename() const { return record.szPopupFilename; }

  bool HasKey() const { return static_cast<bool>(settingsKey); }
  const std::string& OwnerName() const { return ownerName; }
  WindowHandle OwnerWindow() const { return ownerWindow; }

 private:
  Registry& registry_;
  Messenger& messenger_;

  std::string ownerName;
  WindowHandle ownerWindow = 0;
  RegKeyHandle settingsKey;

 public:
  // Read and assigned directly by the owner window.
  SettingsRecord record;

 private:
  // The strings that exist but could not be read at the last Load (too
  // large, changing at every try, any read error).
  std::vector<std::string> unreadable_;

  RegKeyHandle OpenSettingsKey();
  std::string ReadString(const char* name);
  std::string TextOf(std::uint32_t type, const std::uint8_t* data, std::size_t size);
  std::uint32_t ReadDword(const std::string& name);
  void WriteString(const char* name, const std::string& value);
  void WriteDword(const std::string& name, std::uint32_t value);
};

}  // namespace lexidrop
