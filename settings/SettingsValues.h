// The settings values the start screen shares with the resident program in
// HKEY_CURRENT_USER\Software\Vintrel\release 1: their names, types and
// sizes are a format both programs rely on, spelt once, in the table below.
// The store's Load and Save walk it; the tests, the fuzz target, the
// resident stand-in and the end-to-end harness read their names from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexidrop {

// The levels below HKEY_CURRENT_USER, opened one at a time, never created.
constexpr const char* kSettingsKeyPath[] = {"Software", "Vintrel", "release 1"};

// A program that takes part stores its window's handle in the key as a
// REG_DWORD named this prefix and its own name: hwndStart, hwndPopupbox.
constexpr char kWindowHandlePrefix[] = "hwnd";
// The resident program's name there.
constexpr char kResidentOwnerName[] = "Popupbox";

// The in-memory copy of every settings value, one field per value. Strings
// are carried text (text/CarriedText.h): exactly the UTF-16 the key holds, up
// to its first NUL. Flags hold 0 or 1 after a Load; numbers are carried bit
// for bit.
struct SettingsRecord {
  std::uint32_t nLastMessageID = 0;
  std::string szLastUpdate;
  std::string szVerUpdate;
  std::string szLogin;
  std::string szPassword;
  std::string szAlias;
  std::string szEmail;
  std::string szAutostartPath;
  std::uint32_t bNewPwd = 0;
  std::uint32_t bVirgin = 0;
  std::string szInstallationPath;
  std::string szPopupFilename;
  std::string szLearnFilename;
  std::string szUrlVintrel;
  std::uint32_t bAktualisieren = 0;
  std::uint32_t bImmerspeichern = 0;
  std::uint32_t bAutostart = 0;
  std::uint32_t bWordsend = 0;
  // 1 right button, 2 (offered by no control here), 3 middle button; 0 only
  // before the first successful Load.
  std::uint32_t nMaustaste = 0;
  std::uint32_t bMausshift = 0;
  std::uint32_t nLastX = 0;
  std::uint32_t nLastY = 0;
};

// How a value is stored and read. Text is REG_SZ, held as carried text;
// the rest are REG_DWORD: a flag counts only exactly 1 as true and is
// written as 0 or 1, the mouse button keeps 2 and 3 and reads every other
// number as 1, a number is carried bit for bit.
enum class ValueKind { Text, Flag, MouseButton, Number };

// The record's field of a value: its text or its 32-bit number, the other
// one null.
struct RecordField {
  std::string SettingsRecord::*text = nullptr;
  std::uint32_t SettingsRecord::*number = nullptr;
};
constexpr RecordField Field(std::string SettingsRecord::*text) {
  return RecordField{text, nullptr};
}
constexpr RecordField Field(std::uint32_t SettingsRecord::*number) {
  return RecordField{nullptr, number};
}

struct SettingsValue {
  const char* name = nullptr;
  RecordField member;
  ValueKind kind = ValueKind::Text;
  // Where Save writes it: 1 for the first value written, and so on; 0 for a
  // value that belongs to the resident program and is never written here.
  int saved = 0;
};

// Every value, in the order Load reads them.
constexpr SettingsValue kSettingsValues[] = {
    {"szLogin", Field(&SettingsRecord::szLogin), ValueKind::Text, 1},
    {"szPassword", Field(&SettingsRecord::szPassword), ValueKind::Text, 2},
    {"szAlias", Field(&SettingsRecord::szAlias), ValueKind::Text, 3},
    {"szEmail", Field(&SettingsRecord::szEmail), ValueKind::Text, 4},
    {"szVerUpdate", Field(&SettingsRecord::szVerUpdate), ValueKind::Text, 17},
    {"bNewPwd", Field(&SettingsRecord::bNewPwd), ValueKind::Flag, 5},
    {"bVirgin", Field(&SettingsRecord::bVirgin), ValueKind::Flag, 6},
    {"szInstallationPath", Field(&SettingsRecord::szInstallationPath), ValueKind::Text, 0},
    {"szPopupFilename", Field(&SettingsRecord::szPopupFilename), ValueKind::Text, 0},
    {"szLearnFilename", Field(&SettingsRecord::szLearnFilename), ValueKind::Text, 0},
    {"szLastUpdate", Field(&SettingsRecord::szLastUpdate), ValueKind::Text, 16},
    {"szAutostartPath", Field(&SettingsRecord::szAutostartPath), ValueKind::Text, 0},
    {"szUrlVintrel", Field(&SettingsRecord::szUrlVintrel), ValueKind::Text, 0},
    {"bAktualisieren", Field(&SettingsRecord::bAktualisieren), ValueKind::Flag, 7},
    {"bImmerspeichern", Field(&SettingsRecord::bImmerspeichern), ValueKind::Flag, 8},
    {"bAutostart", Field(&SettingsRecord::bAutostart), ValueKind::Flag, 9},
    {"bWordsend", Field(&SettingsRecord::bWordsend), ValueKind::Flag, 10},
    {"nMaustaste", Field(&SettingsRecord::nMaustaste), ValueKind::MouseButton, 11},
    {"bMausshift", Field(&SettingsRecord::bMausshift), ValueKind::Flag, 12},
    {"nLastMessageID", Field(&SettingsRecord::nLastMessageID), ValueKind::Number, 13},
    {"nLastX", Field(&SettingsRecord::nLastX), ValueKind::Number, 14},
    {"nLastY", Field(&SettingsRecord::nLastY), ValueKind::Number, 15},
};

// The values Save writes, in the order it writes them.
const std::vector<const SettingsValue*>& SavedValues();

// The value the record keeps in `field`; null for a field of no value.
constexpr const SettingsValue* ValueOf(std::uint32_t SettingsRecord::*field) {
  for (const SettingsValue& v : kSettingsValues) {
    if (v.member.number == field) {
      return &v;
    }
  }
  return nullptr;
}

}  // namespace lexidrop
