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

// The names of the values Save writes, in its order, and of those it never
// writes, from the settings table.
inline std::vector<std::string> SavedNames() {
  std::vector<std::string> names;
  for (const SettingsValue* v : SavedValues()) {
    names.emplace_back(v->name);
  }
  return names;
}

inline std::vector<std::string> UnsavedNames() {
  std::vector<std::string> names;
  for (const SettingsValue& v : kSettingsValues) {
    if (v.saved == 0) {
      names.emplace_back(v.name);
    }
  }
  return names;
}

// A record as the resident program might have stored it, every field set.
inline SettingsRecord SampleRecord() {
  SettingsRecord r;
  r.szLogin = "anna";
  r.szPassword = "geheim";
  r.szAlias = "Anna B.";
  r.szEmail = "anna@example.org";
  r.szVerUpdate = "2.1";
  r.bNewPwd = 1;
  r.bVirgin = 0;
  r.szInstallationPath = "C:\\Programme\\Lexidrop";
  r.szPopupFilename = "lexidrop-resident.exe";
  r.szLearnFilename = "lernkartei.dat";
  r.szLastUpdate = "2026-11-30";
  r.szAutostartPath = "C:\\Autostart";
  r.szUrlVintrel = "http://example.org/";
  r.bAktualisieren = 1;
  r.bImmerspeichern = 0;
  r.bAutostart = 1;
  r.bWordsend = 0;
  r.nMaustaste = 3;
  r.bMausshift = 1;
  r.nLastMessageID = 0x80000001u;
  r.nLastX = 0xFFFFFFFFu;
  r.nLastY = 768;
  return r;
}

// Every field of `actual` as in `expected`, each named when it differs.
inline void ExpectSameRecord(const SettingsRecord& actual, const SettingsRecord& expected) {
  for (const SettingsValue& v : kSettingsValues) {
    if (v.kind == ValueKind::Text) {
      EXPECT_EQ(actual.*v.member.text, expected.*v.member.text) << v.name;
    } else {
      EXPECT_EQ(actual.*v.member.number, expected.*v.member.number) << v.name;
    }
  }
}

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

  // Stores every value of SampleRecord() under its name, as REG_SZ or
  // REG_DWORD.
  void SeedEveryValue() {
    const SettingsRecord sample = SampleRecord();
    for (const SettingsValue& v : kSettingsValues) {
      registry.Put(kKeyPath, v.name,
                   v.kind == ValueKind::Text ? SzValue(sample.*v.member.text)
                                             : DwordValue(sample.*v.member.number));
    }
  }
};

}  // namespace lexidrop::testing
