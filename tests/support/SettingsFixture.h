// Shared set-up of the settings tests: an in-memory registry with the
// settings key and a window table with a resident window that records what
// it sees in the key when a notice arrives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "tests/support/MemoryMessenger.h"
#include "tests/support/MemoryRegistry.h"

namespace lexidrop::testing {

constexpr char kKeyPath[] = "Software\\Vintrel\\release 1";

// The values Save writes, in the order it writes them.
inline const std::vector<std::string> kSavedNames = {
    "szLogin",        "szPassword",      "szAlias",    "szEmail",      "bNewPwd",    "bVirgin",
    "bAktualisieren", "bImmerspeichern", "bAutostart", "bWordsend",    "nMaustaste", "bMausshift",
    "nLastMessageID", "nLastX",          "nLastY",     "szLastUpdate", "szVerUpdate"};

inline const std::vector<std::string> kUnsavedNames = {
    "szInstallationPath", "szPopupFilename", "szLearnFilename", "szAutostartPath", "szUrlVintrel"};

class SettingsTest : public ::testing::Test {
 protected:
  MemoryRegistry registry;
  MemoryMessenger messenger;
  SettingsStore store{registry, messenger};

  // Writes the key count at the time each notice arrives.
  std::vector<std::size_t> writesSeenByResident;

  WindowHandle AddResident() {
    WindowHandle resident = messenger.AddWindow([this](unsigned, std::uintptr_t, std::intptr_t) {
      writesSeenByResident.push_back(registry.writes.size());
      return 1;
    });
    registry.Put(kKeyPath, "hwndPopupbox", DwordValue(resident));
    return resident;
  }

  std::size_t NoticesSent() const { return messenger.log.size(); }

  void SeedEveryValue() {
    registry.Put(kKeyPath, "szLogin", SzValue("anna"));
    registry.Put(kKeyPath, "szPassword", SzValue("geheim"));
    registry.Put(kKeyPath, "szAlias", SzValue("Anna B."));
    registry.Put(kKeyPath, "szEmail", SzValue("anna@example.org"));
    registry.Put(kKeyPath, "szVerUpdate", SzValue("2.1"));
    registry.Put(kKeyPath, "bNewPwd", DwordValue(1));
    registry.Put(kKeyPath, "bVirgin", DwordValue(0));
    registry.Put(kKeyPath, "szInstallationPath", SzValue("C:\\Programme\\Lexidrop"));
    registry.Put(kKeyPath, "szPopupFilename", SzValue("lexidrop-resident.exe"));
    registry.Put(kKeyPath, "szLearnFilename", SzValue("lernkartei.dat"));
    registry.Put(kKeyPath, "szLastUpdate", SzValue("2026-11-30"));
    registry.Put(kKeyPath, "szAutostartPath", SzValue("C:\\Autostart"));
    registry.Put(kKeyPath, "szUrlVintrel", SzValue("http://example.org/"));
    registry.Put(kKeyPath, "bAktualisieren", DwordValue(1));
    registry.Put(kKeyPath, "bImmerspeichern", DwordValue(0));
    registry.Put(kKeyPath, "bAutostart", DwordValue(1));
    registry.Put(kKeyPath, "bWordsend", DwordValue(0));
    registry.Put(kKeyPath, "nMaustaste", DwordValue(3));
    registry.Put(kKeyPath, "bMausshift", DwordValue(1));
    registry.Put(kKeyPath, "nLastMessageID", DwordValue(0x80000001u));
    registry.Put(kKeyPath, "nLastX", DwordValue(0xFFFFFFFFu));
    registry.Put(kKeyPath, "nLastY", DwordValue(768));
  }
};

}  // namespace lexidrop::testing
