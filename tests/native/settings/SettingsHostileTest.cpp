// Thousands of hostile settings keys: random types and sizes, strings without
// NUL, values that change between the size query and the read, missing or
// read-only levels. Under the sanitizers a read beyond a buffer fails here;
// the checks below catch bytes taken from beyond a value and undefined fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "tests/support/SettingsFixture.h"
#include "text/CarriedText.h"

namespace lexidrop::testing {
namespace {

const std::vector<std::string> kStringNames = {
    "szLogin",      "szPassword",         "szAlias",         "szEmail",
    "szVerUpdate",  "szInstallationPath", "szPopupFilename", "szLearnFilename",
    "szLastUpdate", "szAutostartPath",    "szUrlVintrel"};
const std::vector<std::string> kDwordNames = {
    "bNewPwd",    "bVirgin",    "bAktualisieren", "bImmerspeichern", "bAutostart", "bWordsend",
    "nMaustaste", "bMausshift", "nLastMessageID", "nLastX",          "nLastY",     "hwndPopupbox"};

class Hostile {
 public:
  explicit Hostile(std::uint32_t seed) : rng_(seed) {}

  std::uint32_t Below(std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_);
  }

  RegValue Value() {
    static const std::uint32_t kTypes[] = {kRegSz, kRegDword, kRegBinary, kRegNone, 7, 11};
    RegValue v;
    v.type = kTypes[Below(6)];
    std::uint32_t size;
    switch (Below(8)) {
      case 0:
        size = 0;
        break;
      case 1:
        size = 1 + Below(8);
        break;
      case 2:
        size = 4;
        break;
      case 3:
        size = Below(10) == 0 ? 64 * 1024 : 300;
        break;
      default:
        size = Below(40);
        break;
    }
    v.data.resize(size);
    const bool text = Below(2) == 0;
    for (auto& b : v.data) {
      b = static_cast<std::uint8_t>(text ? 0x20 + Below(0xE0) : Below(256));
    }
    if (size > 0 && Below(2) == 0) {
      v.data.back() = 0;
    }
    return v;
  }

 private:
  std::mt19937 rng_;
};

// The text a version reads as: for the string types its UTF-16 units up to
// the first NUL unit, for every other type its bytes up to the first NUL,
// each the character of the same number (the in-memory registry's code page).
std::u16string TextOfVersion(const RegValue& v) {
  std::u16string text;
  if (IsStringType(v.type)) {
    for (std::size_t i = 0; i + 1 < v.data.size(); i += 2) {
      const auto unit = static_cast<char16_t>(v.data[i] | v.data[i + 1] << 8);
      if (unit == 0) {
        break;
      }
      text += unit;
    }
  } else {
    for (std::size_t i = 0; i < v.data.size() && v.data[i] != 0; ++i) {
      text += static_cast<char16_t>(v.data[i]);
    }
  }
  return text;
}

// What a string field may hold after reading one of `versions`: empty, or
// exactly the text of one of them.
bool IsTextOfSomeVersion(const std::string& field, const std::vector<RegValue>& versions) {
  if (field.empty()) {
    return true;
  }
  const std::u16string units = Utf16FromWtf8(field);
  return std::any_of(versions.begin(), versions.end(),
                     [&units](const RegValue& v) { return TextOfVersion(v) == units; });
}

// What a DWORD read may give: 0, or a version of at most 4 bytes zero-extended.
bool IsDwordOfSomeVersion(std::uint32_t field, const std::vector<RegValue>& versions) {
  if (field == 0) {
    return true;
  }
  for (const RegValue& v : versions) {
    if (v.data.size() > 4) {
      continue;
    }
    std::uint32_t x = 0;
    for (std::size_t i = 0; i < v.data.size(); ++i) {
      x |= static_cast<std::uint32_t>(v.data[i]) << (8 * i);
    }
    if (x == field) {
      return true;
    }
  }
  return false;
}

TEST(SettingsHostile, RandomKeysNeverLeakBytesOrLeaveUndefinedFields) {
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    SCOPED_TRACE(seed);
    Hostile h(seed);
    MemoryRegistry registry;
    MemoryMessenger messenger;
    int noticesSeen = 0;
    const WindowHandle resident = messenger.AddWindow([&](unsigned, std::uintptr_t, std::intptr_t) {
      ++noticesSeen;
      return 0;
    });

    // Every version each value had, in the order they were stored.
    std::map<std::string, std::vector<RegValue>> versions;
    auto put = [&](const std::string& name, RegValue v) {
      versions[name].push_back(v);
      if (registry.KeyExists(kKeyPath)) {  // Put would create a missing key
        registry.Put(kKeyPath, name, std::move(v));
      }
    };

    const std::uint32_t shape = h.Below(20);
    if (shape == 0) {
      registry.CreateKey("Software\\Vintrel");
    } else {
      registry.CreateKey(kKeyPath);
      if (shape == 1) {
        registry.SetReadOnly(kKeyPath, true);
      }
    }
    const bool reachable = shape > 1;

    for (const auto& name : kStringNames) {
      if (h.Below(6) != 0) {
        put(name, h.Value());
      }
    }
    for (const auto& name : kDwordNames) {
      const std::uint32_t pick = h.Below(6);
      if (pick == 0) {
        continue;
      }
      put(name, pick <= 2 ? DwordValue(h.Below(5)) : h.Value());
    }
    if (h.Below(3) == 0) {
      put("hwndPopupbox", DwordValue(h.Below(2) ? resident : 0xFFFF));
    }

    // Some values are rewritten by "the other program" right before reads.
    std::map<std::string, std::uint32_t> volatility;
    for (const auto& name : kStringNames) {
      if (h.Below(4) == 0) {
        volatility[name] = 1 + h.Below(3);  // 1: always, 2..3: now and then
      }
    }
    registry.beforeQuery = [&](const std::string&, const std::string& name) {
      auto it = volatility.find(name);
      if (it != volatility.end() && (it->second == 1 || h.Below(it->second) == 0)) {
        put(name, h.Value());
      }
    };

    SettingsStore store(registry, messenger);
    store.Load("Start", 0x00010020);
    registry.beforeQuery = nullptr;
    const SettingsRecord& r = store.record;

    if (!reachable) {
      EXPECT_FALSE(store.HasKey());
      EXPECT_TRUE(registry.writes.empty());
      EXPECT_EQ(r.nMaustaste, 0u);
      EXPECT_TRUE(r.szLogin.empty());
    } else {
      const std::pair<const std::string*, const char*> strings[] = {
          {&r.szLogin, "szLogin"},
          {&r.szPassword, "szPassword"},
          {&r.szAlias, "szAlias"},
          {&r.szEmail, "szEmail"},
          {&r.szVerUpdate, "szVerUpdate"},
          {&r.szInstallationPath, "szInstallationPath"},
          {&r.szPopupFilename, "szPopupFilename"},
          {&r.szLearnFilename, "szLearnFilename"},
          {&r.szLastUpdate, "szLastUpdate"},
          {&r.szAutostartPath, "szAutostartPath"},
          {&r.szUrlVintrel, "szUrlVintrel"}};
      for (const auto& [field, name] : strings) {
        EXPECT_TRUE(IsTextOfSomeVersion(*field, versions[name])) << name;
      }
      for (std::uint32_t flag : {r.bNewPwd, r.bVirgin, r.bAktualisieren, r.bImmerspeichern,
                                 r.bAutostart, r.bWordsend, r.bMausshift}) {
        EXPECT_LE(flag, 1u);
      }
      EXPECT_TRUE(r.nMaustaste >= 1 && r.nMaustaste <= 3);
      EXPECT_TRUE(IsDwordOfSomeVersion(r.nLastX, versions["nLastX"]));
      EXPECT_TRUE(IsDwordOfSomeVersion(r.nLastY, versions["nLastY"]));
      EXPECT_TRUE(IsDwordOfSomeVersion(r.nLastMessageID, versions["nLastMessageID"]));
      EXPECT_EQ(*registry.Get(kKeyPath, "hwndStart"), DwordValue(0x00010020));
    }

    // Snapshot of what Save must leave alone.
    std::map<std::string, const RegValue*> before;
    std::map<std::string, RegValue> beforeCopy;
    for (const auto& name : UnsavedNames()) {
      const RegValue* v = registry.Get(kKeyPath, name);
      before[name] = v;
      if (v != nullptr) {
        beforeCopy[name] = *v;
      }
    }
    registry.writes.clear();
    store.Save();

    if (!reachable) {
      EXPECT_TRUE(registry.writes.empty());
      EXPECT_TRUE(messenger.log.empty());
      continue;
    }
    // The saved values in order; a string left out only when it exists and
    // could not be read: it reads as empty, and keeps its stored value.
    std::size_t next = 0;
    for (const std::string& name : SavedNames()) {
      if (next < registry.writes.size() && registry.writes[next].name == name) {
        const auto& w = registry.writes[next++];
        if (w.name[0] == 's') {
          ASSERT_EQ(w.value.type, kRegSz);
          // UTF-16 with exactly one NUL unit, at the end: the written text
          // has no NUL of its own.
          ASSERT_EQ(w.value.data.size() % 2, 0u);
          ASSERT_FALSE(w.value.data.empty());
          const std::u16string written = TextOfVersion(w.value);
          EXPECT_EQ(2 * (written.size() + 1), w.value.data.size());
        } else {
          EXPECT_EQ(w.value.type, kRegDword);
          EXPECT_EQ(w.value.data.size(), 4u);
        }
        continue;
      }
      ASSERT_EQ(name[0], 's') << name << " not written";
      EXPECT_NE(registry.Get(kKeyPath, name), nullptr) << name;
    }
    EXPECT_EQ(next, registry.writes.size());
    for (const auto& name : UnsavedNames()) {
      const RegValue* now = registry.Get(kKeyPath, name);
      ASSERT_EQ(now == nullptr, before[name] == nullptr) << name;
      if (now != nullptr) {
        EXPECT_EQ(*now, beforeCopy[name]) << name;
      }
    }
    // At most one notice, and only to the window named by hwndPopupbox,
    // never to 0 or a broadcast handle.
    ASSERT_LE(messenger.log.size(), 1u);
    for (const auto& d : messenger.log) {
      EXPECT_TRUE(IsUsableWindowHandle(d.window)) << d.window;
      EXPECT_EQ(d.window, store.QueryWindowHandle("Popupbox"));
    }
    EXPECT_LE(noticesSeen, 1);
  }
}

}  // namespace
}  // namespace lexidrop::testing
