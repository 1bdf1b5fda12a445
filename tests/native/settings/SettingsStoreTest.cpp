/*
 * Drives SettingsStore against the fixture's in-memory registry and messenger, checking what Load
 * reads, what Save writes and which notice goes out. Load opens the settings key, keeps it open,
 * reads every field into record and writes the owner's handle under hwnd plus the owner name;
 * Reload repeats that with the remembered owner. Save writes the fields SavedNames lists, in that
 * order, and then sends one change notice to the handle stored under hwndPopupbox. The cases cover
 * unreachable or read-only keys, values of the wrong type or size, strings that change during the
 * read, oversized strings, and failed reads or writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "settings/Messages.h"
#include "tests/support/SettingsFixture.h"
#include "text/CarriedText.h"

namespace lexidrop::testing {
namespace {

// SeedEveryValue fills the key with the fixture's sample values, so the loaded record must equal
// SampleRecord field for field.
TEST_F(SettingsTest, LoadReadsEveryValueAndRecordsOwnerWindow) {
  SeedEveryValue();
  store.Load("Start", 0x00020A3C);

  const SettingsRecord sample = SampleRecord();
  ExpectSameRecord(store.record, sample);
  EXPECT_EQ(store.GetInstallationPath(), sample.szInstallationPath);
  EXPECT_EQ(store.GetPopupFilename(), sample.szPopupFilename);

  // The only write of a Load is the owner's handle, 4 bytes of REG_DWORD.
  ASSERT_EQ(registry.writes.size(), 1u);
  // The value name is hwnd followed by the owner name given to Load.
  EXPECT_EQ(registry.writes[0].name, "hwndStart");
  EXPECT_EQ(registry.writes[0].keyPath, kKeyPath);
  EXPECT_EQ(registry.writes[0].value, DwordValue(0x00020A3C));
  EXPECT_EQ(NoticesSent(), 0u);

  // Only the settings key stays open; the levels above it are closed.
  EXPECT_EQ(registry.OpenHandleCount(), 1u);
}

// Reload uses the owner name and handle of the last Load: hwndStart, overwritten with 5, goes back
// to 77, and the new szLogin is read.
TEST_F(SettingsTest, ReloadRewritesOwnerAndReplacesHeldKey) {
  SeedEveryValue();
  store.Load("Start", 77);
  registry.Put(kKeyPath, "szLogin", SzValue("berta"));
  registry.Put(kKeyPath, "hwndStart", DwordValue(5));
  store.Reload();

  EXPECT_EQ(store.record.szLogin, "berta");
  EXPECT_EQ(*registry.Get(kKeyPath, "hwndStart"), DwordValue(77));
  // Still exactly one open handle, so the key held before the Reload was closed.
  EXPECT_EQ(registry.OpenHandleCount(), 1u);
}

// Destroying a store closes its key without saving: the 2 set in the record never reaches the
// registry, which keeps the seeded 3.
TEST_F(SettingsTest, DestructionClosesKeyAndWritesNothing) {
  SeedEveryValue();
  {
    SettingsStore local(registry, messenger);
    local.Load("Start", 1);
    local.record.nMaustaste = 2;
    EXPECT_EQ(registry.OpenHandleCount(), 1u);
  }
  EXPECT_EQ(registry.OpenHandleCount(), 0u);
  EXPECT_EQ(*registry.Get(kKeyPath, "nMaustaste"), DwordValue(3));
}

// Each case leaves the settings key out of reach for Load, either missing at some level or under a
// read-only level; the store must then read nothing, create nothing and write nothing, not even on
// Save.
TEST_F(SettingsTest, UnreachableKeyReadsWritesAndCreatesNothing) {
  struct Case {
    const char* what;
    void (*setUp)(MemoryRegistry&);
  };
  const Case cases[] = {
      {"no company key", [](MemoryRegistry& r) { r.CreateKey("Software"); }},
      {"no release 1", [](MemoryRegistry& r) { r.CreateKey("Software\\Vintrel"); }},
      {"company key read-only",
       [](MemoryRegistry& r) {
         r.Put(kKeyPath, "nMaustaste", DwordValue(3));
         r.SetReadOnly("Software\\Vintrel", true);
       }},
      {"release 1 read-only",
       [](MemoryRegistry& r) {
         r.Put(kKeyPath, "nMaustaste", DwordValue(3));
         r.Put(kKeyPath, "hwndPopupbox", DwordValue(0x10012));
         r.SetReadOnly(kKeyPath, true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryRegistry reg;
    MemoryMessenger msg;
    c.setUp(reg);
    // Counts taken before the store runs, to show afterwards that no subkey or value was added.
    const std::size_t softwareChildren = reg.SubkeyCount("Software");
    const std::size_t vintrelChildren = reg.SubkeyCount("Software\\Vintrel");
    const std::size_t values = reg.ValueCount(kKeyPath);

    SettingsStore s(reg, msg);
    s.Load("Start", 42);
    EXPECT_FALSE(s.HasKey());
    // A failed Load leaves the record at zero, unlike a successful one, which turns a missing
    // nMaustaste into 1.
    EXPECT_EQ(s.record.nMaustaste, 0u);  // so no gesture is marked
    EXPECT_EQ(s.record.bMausshift, 0u);
    EXPECT_EQ(s.QueryWindowHandle("Popupbox"), 0u);
    // The record differs before Save, yet with no key Save must still write nothing.
    s.record.nMaustaste = 3;
    s.Save();

    EXPECT_TRUE(reg.writes.empty());
    EXPECT_TRUE(msg.log.empty());
    EXPECT_EQ(reg.SubkeyCount("Software"), softwareChildren);
    EXPECT_EQ(reg.SubkeyCount("Software\\Vintrel"), vintrelChildren);
    EXPECT_EQ(reg.ValueCount(kKeyPath), values);
    EXPECT_EQ(reg.OpenHandleCount(), 0u);
  }
}

// A Load that fails after a good one keeps the old key and record: the read-only level makes the
// second open fail, so the changed szLogin is not read and no hwndOther is written.
TEST_F(SettingsTest, FailedLoadKeepsEarlierKeyAndRecord) {
  SeedEveryValue();
  store.Load("Start", 9);
  registry.SetReadOnly("Software\\Vintrel", true);
  registry.Put(kKeyPath, "szLogin", SzValue("changed"));

  store.Load("Other", 10);
  EXPECT_TRUE(store.HasKey());
  EXPECT_EQ(store.record.szLogin, "anna");
  EXPECT_EQ(store.OwnerName(), "Other");  // remembered even though it failed
  EXPECT_EQ(registry.Get(kKeyPath, "hwndOther"), nullptr);
  EXPECT_EQ(registry.OpenHandleCount(), 1u);
}

// Owner name and handle are kept even though the open failed, so the Reload after the key appears
// writes hwndStart as 0x3344.
TEST_F(SettingsTest, ReloadRepeatsOwnerOfAFailedFirstLoad) {
  store.Load("Start", 0x3344);
  EXPECT_FALSE(store.HasKey());
  registry.CreateKey(kKeyPath);
  store.Reload();
  EXPECT_TRUE(store.HasKey());
  EXPECT_EQ(*registry.Get(kKeyPath, "hwndStart"), DwordValue(0x3344));
}

// A flag loads as 1 only when it is a REG_DWORD exactly equal to 1; 2, all ones, a 1 in the second
// byte, a missing value and a string all load as 0.
TEST_F(SettingsTest, FlagsCountOnlyExactlyOneAndSaveAsZeroOrOne) {
  registry.Put(kKeyPath, "bNewPwd", DwordValue(2));
  registry.Put(kKeyPath, "bVirgin", DwordValue(1));
  registry.Put(kKeyPath, "bAktualisieren", DwordValue(0xFFFFFFFFu));
  registry.Put(kKeyPath, "bImmerspeichern", DwordValue(0x100));  // 1 in the wrong byte
  // bAutostart missing
  registry.Put(kKeyPath, "bWordsend", SzValue("1"));  // '1' NUL: 0x31, not 1
  store.Load("Start", 1);

  EXPECT_EQ(store.record.bNewPwd, 0u);
  EXPECT_EQ(store.record.bVirgin, 1u);
  EXPECT_EQ(store.record.bAktualisieren, 0u);
  EXPECT_EQ(store.record.bImmerspeichern, 0u);
  EXPECT_EQ(store.record.bAutostart, 0u);
  EXPECT_EQ(store.record.bWordsend, 0u);

  // Save writes every flag as a four-byte DWORD of 0 or 1, creating missing ones and replacing the
  // string.
  store.Save();
  EXPECT_EQ(*registry.Get(kKeyPath, "bNewPwd"), DwordValue(0));
  EXPECT_EQ(*registry.Get(kKeyPath, "bVirgin"), DwordValue(1));
  EXPECT_EQ(*registry.Get(kKeyPath, "bAktualisieren"), DwordValue(0));
  EXPECT_EQ(*registry.Get(kKeyPath, "bAutostart"), DwordValue(0));  // now exists
  EXPECT_EQ(*registry.Get(kKeyPath, "bWordsend"), DwordValue(0));   // and is a DWORD
}

// nMaustaste keeps 2 and 3; 0, 1, 4, all ones and 0x103 (3 only in the low byte) load as 1, and so
// does a missing value.
TEST_F(SettingsTest, MouseButtonKeepsTwoAndThreeAndMakesAllElseOne) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {
      {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {0xFFFFFFFFu, 1}, {0x103, 1}};
  for (auto [stored, loaded] : cases) {
    registry.Put(kKeyPath, "nMaustaste", DwordValue(stored));
    store.Load("Start", 1);
    EXPECT_EQ(store.record.nMaustaste, loaded) << "stored " << stored;
  }
  registry.Erase(kKeyPath, "nMaustaste");
  store.Load("Start", 1);
  EXPECT_EQ(store.record.nMaustaste, 1u);
}

// The record holds strings as 8-bit text (szLogin comes out as UTF-8), yet Save must restore the
// exact UTF-16 units stored, lone and reversed surrogates included.
TEST_F(SettingsTest, PassThroughValuesSurviveLoadAndSaveBitForBit) {
  SeedEveryValue();
  // Text in any script, and code units that form no character at all: what
  // Save writes back is, unit for unit, what was stored.
  const std::u16string strings[] = {
      u"\u0141ukasz \u017B\u00F3\u0142\u0107",         // Polish
      u"\u042E\u043B\u0438\u044F \u0433\u0435\u0301",  // Cyrillic, a combining accent
      u"\u5C71\u7530\u592A\u90CE\uFF01",               // Japanese, a full-width sign
      u"pass\U0001F511word",                           // an emoji: a surrogate pair
      {u'a', 0xD800, u'b', 0xDC00, 0xDBFF},            // lone surrogates, one at the end
      {0xDC00, 0xD800},                                // a pair the wrong way round
  };
  // Each name takes the string at the same index, spreading the six samples over six fields that
  // Save writes back.
  const char* names[] = {"szLogin", "szPassword",   "szAlias",
                         "szEmail", "szLastUpdate", "szVerUpdate"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    registry.Put(kKeyPath, names[i], SzUnits(strings[i]));
  }
  // DWORDs pass through unchanged too: this one, and nLastX and nLastY as seeded.
  registry.Put(kKeyPath, "nLastMessageID", DwordValue(0xDEADBEEFu));
  store.Load("Start", 1);
  EXPECT_EQ(store.record.szLogin, "\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82\xC4\x87");  // UTF-8
  store.Save();

  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(*registry.Get(kKeyPath, names[i]), SzUnits(strings[i])) << names[i];
  }
  EXPECT_EQ(*registry.Get(kKeyPath, "nLastX"), DwordValue(0xFFFFFFFFu));
  EXPECT_EQ(*registry.Get(kKeyPath, "nLastY"), DwordValue(768));
  EXPECT_EQ(*registry.Get(kKeyPath, "nLastMessageID"), DwordValue(0xDEADBEEFu));
}

// Save writes exactly the SavedNames list in order, strings as REG_SZ ending in a NUL unit and
// numbers as four-byte REG_DWORD, then sends one notice.
TEST_F(SettingsTest, SaveWritesTheSeventeenValuesInOrderThenNotifiesOnce) {
  SeedEveryValue();
  const WindowHandle resident = AddResident();
  store.Load("Start", 1);
  // An emptied field must still be written, as a lone NUL code unit.
  store.record.szEmail.clear();
  // Drops the hwndStart write made by Load so only Save's writes are compared.
  registry.writes.clear();

  store.Save();

  const std::vector<std::string> saved = SavedNames();
  ASSERT_EQ(registry.writes.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const auto& w = registry.writes[i];
    SCOPED_TRACE(saved[i]);
    EXPECT_EQ(w.name, saved[i]);
    EXPECT_EQ(w.keyPath, kKeyPath);
    // Names starting with s are the string fields; all others are DWORDs.
    if (w.name[0] == 's') {
      EXPECT_EQ(w.value.type, kRegSz);
      EXPECT_EQ(w.value.data.back(), 0);  // stored with its NUL
    } else {
      EXPECT_EQ(w.value.type, kRegDword);
      EXPECT_EQ(w.value.data.size(), 4u);
    }
  }
  EXPECT_EQ(*registry.Get(kKeyPath, "szEmail"), (RegValue{kRegSz, {0, 0}}));  // one NUL unit

  // The notice comes once, after every write, to hwndPopupbox, with 0 and 0.
  ASSERT_EQ(writesSeenByResident, std::vector<std::size_t>{saved.size()});
  // writesSeenByResident holds one entry, equal to the full write count, so the notice came after
  // the last write.
  ASSERT_EQ(messenger.log.size(), 1u);
  EXPECT_EQ(messenger.log[0].window, resident);
  // The registered change message, never the fallback 0.
  EXPECT_EQ(messenger.log[0].message, messenger.NumberOf("LDPAPI_MSG_CONFIGCHANGE"));
  EXPECT_NE(messenger.log[0].message, 0u);
  EXPECT_EQ(messenger.log[0].wParam, 0u);
  EXPECT_EQ(messenger.log[0].lParam, 0);
}

// Save leaves every name in UnsavedNames alone: changed in the record, szInstallationPath keeps
// its stored value, and a missing szUrlVintrel is not created.
TEST_F(SettingsTest, SaveNeverTouchesTheResidentProgramsOwnStrings) {
  SeedEveryValue();
  registry.Erase(kKeyPath, "szUrlVintrel");
  store.Load("Start", 1);
  store.record.szInstallationPath = "D:\\anders";
  store.record.szUrlVintrel = "http://anders/";
  store.Save();
  for (const auto& w : registry.writes) {
    for (const auto& unsaved : UnsavedNames()) {
      EXPECT_NE(w.name, unsaved);
    }
  }
  EXPECT_EQ(*registry.Get(kKeyPath, "szInstallationPath"), SzValue("C:\\Programme\\Lexidrop"));
  EXPECT_EQ(registry.Get(kKeyPath, "szUrlVintrel"), nullptr);  // stays missing
}

// Each Reload before a Save picks up what another program wrote meanwhile, so nLastX = 123
// survives both saves; each Save sends its own notice.
TEST_F(SettingsTest, GestureClickSavesTwiceAndKeepsWhatTheResidentWroteBefore) {
  SeedEveryValue();
  AddResident();
  store.Load("Start", 1);
  // The resident program changes a value while the start screen shows.
  registry.Put(kKeyPath, "nLastX", DwordValue(123));

  store.Reload();
  store.record.nMaustaste = 3;
  store.Save();
  store.Reload();
  store.record.bMausshift = 0;
  store.Save();

  EXPECT_EQ(NoticesSent(), 2u);
  EXPECT_EQ(writesSeenByResident.size(), 2u);
  EXPECT_EQ(*registry.Get(kKeyPath, "nLastX"), DwordValue(123));
  EXPECT_EQ(*registry.Get(kKeyPath, "nMaustaste"), DwordValue(3));
  EXPECT_EQ(*registry.Get(kKeyPath, "bMausshift"), DwordValue(0));
}

// A failed write is skipped without stopping the rest: two failing names mean two fewer writes,
// the other changes land, and the notice still goes.
TEST_F(SettingsTest, FailedWritesAreSkippedAndTheNoticeStillGoes) {
  SeedEveryValue();
  AddResident();
  registry.failingWrites = {"szLogin", "nMaustaste"};
  store.Load("Start", 1);
  store.record.szAlias = "neu";
  store.record.nMaustaste = 2;
  registry.writes.clear();
  store.Save();

  EXPECT_EQ(registry.writes.size(), SavedNames().size() - 2);
  EXPECT_EQ(*registry.Get(kKeyPath, "szAlias"), SzValue("neu"));
  // The failed write leaves the seeded 3 in place of the record's 2.
  EXPECT_EQ(*registry.Get(kKeyPath, "nMaustaste"), DwordValue(3));
  EXPECT_EQ(NoticesSent(), 1u);
}

TEST_F(SettingsTest, NoticeGoesOnlyToAHandleThatCanNameOneWindow) {
  SeedEveryValue();
  store.Load("Start", 1);

  // Missing, 0, and the broadcast forms: nothing is sent anywhere.
  const std::uint32_t unusable[] = {0, 0xFFFF, 0xFFFFFFFFu, 0x0001FFFF};
  // This first Save, before any hwndPopupbox is put, is the missing case.
  store.Save();
  for (std::uint32_t h : unusable) {
    registry.Put(kKeyPath, "hwndPopupbox", DwordValue(h));
    EXPECT_EQ(store.QueryWindowHandle("Popupbox"), 0u) << h;
    store.Save();
  }
  EXPECT_TRUE(messenger.log.empty());

  // A handle that names no window any more: sent, and nobody answers.
  registry.Put(kKeyPath, "hwndPopupbox", DwordValue(0x000300A2));
  // Any other nonzero handle is passed on, and the notice is sent even though no window answers
  // it.
  EXPECT_EQ(store.QueryWindowHandle("Popupbox"), 0x000300A2u);
  store.Save();
  EXPECT_EQ(NoticesSent(), 1u);
}

TEST_F(SettingsTest, QueryWindowHandleReadsHwndPlusName) {
  registry.Put(kKeyPath, "hwndPopupbox", DwordValue(0x00050010));
  registry.Put(kKeyPath, "hwndShort", RegValue{kRegDword, {0x34, 0x12}});
  registry.Put(kKeyPath, "hwndLong", RegValue{kRegBinary, {1, 2, 3, 4, 5, 6, 7, 8}});
  EXPECT_EQ(store.QueryWindowHandle("Popupbox"), 0u);  // no key held yet
  store.Load("Start", 1);
  EXPECT_EQ(store.QueryWindowHandle("Popupbox"), 0x00050010u);
  // hwndStart holds the 1 that Load just wrote.
  EXPECT_EQ(store.QueryWindowHandle("Start"), 1u);
  EXPECT_EQ(store.QueryWindowHandle("Short"), 0x1234u);  // zero-extended
  EXPECT_EQ(store.QueryWindowHandle("Long"), 0u);        // does not fit: 0
  EXPECT_EQ(store.QueryWindowHandle("Missing"), 0u);
}

// Read text ends at the first NUL unit or at the data's end, so a missing terminator, an empty
// value, embedded NULs and a 64 KiB string each yield what comes before that point.
TEST_F(SettingsTest, StringsTakeOnlyTheStoredTextUpToTheFirstNul) {
  const std::string big(64 * 1024, 'x');
  registry.Put(kKeyPath, "szLogin", SzValue("ohne-null", false));
  registry.Put(kKeyPath, "szPassword", RegValue{kRegSz, {}});
  registry.Put(kKeyPath, "szAlias", SzUnits(std::u16string(u"vor\0nach", 8)));
  registry.Put(kKeyPath, "szEmail", SzValue(big));
  // An odd count: the stray last byte belongs to no code unit.
  registry.Put(kKeyPath, "szInstallationPath", RegValue{kRegSz, {'C', 0, ':', 0, '\\'}});
  // The other string types hold UTF-16 as well.
  registry.Put(kKeyPath, "szAutostartPath", RegValue{kRegExpandSz, SzValue("%A%").data});
  // Only the first string of the multi-string survives, as reading stops at its NUL.
  registry.Put(kKeyPath, "szUrlVintrel", RegValue{kRegMultiSz, SzValue("eins\0zwei\0").data});
  // Every other type: its bytes as single-byte text in the system code page
  // (the in-memory registry's stand-in for it is Latin-1).
  registry.Put(kKeyPath, "szVerUpdate", DwordValue(0x00003231));  // "12" NUL NUL
  registry.Put(kKeyPath, "szLastUpdate", RegValue{kRegBinary, {'a', 0xFC, 'b'}});
  registry.Put(kKeyPath, "szLearnFilename", RegValue{kRegNone, {0xE4}});
  store.Load("Start", 1);

  EXPECT_EQ(store.record.szLogin, "ohne-null");
  EXPECT_EQ(store.record.szPassword, "");
  EXPECT_EQ(store.record.szAlias, "vor");
  EXPECT_EQ(store.record.szEmail, big);
  EXPECT_EQ(store.record.szInstallationPath, "C:");
  EXPECT_EQ(store.record.szAutostartPath, "%A%");
  EXPECT_EQ(store.record.szUrlVintrel, "eins");
  EXPECT_EQ(store.record.szVerUpdate, "12");
  EXPECT_EQ(store.record.szLastUpdate,
            "a\xC3\xBC"
            "b");                                       // "aüb"
  EXPECT_EQ(store.record.szLearnFilename, "\xC3\xA4");  // "ä"

  // Save writes back what was read: szLogin gains its terminator, szLastUpdate becomes a REG_SZ of
  // the same text, and szEmail takes two bytes for each unit plus its NUL.
  store.Save();
  EXPECT_EQ(*registry.Get(kKeyPath, "szLogin"), SzValue("ohne-null"));
  EXPECT_EQ(*registry.Get(kKeyPath, "szLastUpdate"), SzValue("a\xC3\xBC"
                                                             "b"));
  EXPECT_EQ(registry.Get(kKeyPath, "szEmail")->data.size(), 2 * (big.size() + 1));
}

// One MiB is the largest string the store reads; a larger size, whatever the type, reads as empty,
// and with watchBuffers on, largestBuffer shows no buffer was ever handed out for it.
TEST(SettingsLimits, StringsLargerThanOneMebibyteReadAsEmptyWithoutABuffer) {
  constexpr std::uint32_t kMiB = 1u << 20;
  MemoryRegistry registry;
  registry.watchBuffers = true;
  MemoryMessenger messenger;
  SettingsStore store(registry, messenger);
  registry.Put(kKeyPath, "szLogin", RegValue{kRegSz, {}, kMiB});  // the largest there may be
  registry.Put(kKeyPath, "szPassword", RegValue{kRegSz, {}, kMiB + 1});
  registry.Put(kKeyPath, "szAlias", RegValue{kRegSz, {'x', 0}, (300u << 20) - 2});
  registry.Put(kKeyPath, "szEmail", RegValue{kRegBinary, {}, UINT32_MAX});
  // Small at the size query, 2 MiB by the read: asked again, then given up.
  registry.Put(kKeyPath, "szLastUpdate", SzValue("klein"));
  int queries = 0;
  registry.beforeQuery = [&](const std::string&, const std::string& name) {
    // On the second query for szLastUpdate the value grows to 2 MiB, so the read misses, the third
    // query finds it too large, and the store gives up.
    if (name == "szLastUpdate" && ++queries == 2) {
      registry.Put(kKeyPath, name, RegValue{kRegSz, {}, 2 * kMiB});
    }
  };
  store.Load("Start", 1);

  // The largest readable value, read whole: half a million code units.
  EXPECT_EQ(store.record.szLogin,
            Wtf8FromUtf16(std::u16string(kMiB / 2, kUnheldByte << 8 | kUnheldByte)));
  // A buffer of exactly one MiB was used for the largest value.
  EXPECT_EQ(registry.largestBuffer["szLogin"], kMiB);
  for (const char* name : {"szPassword", "szAlias", "szEmail"}) {
    EXPECT_EQ(registry.largestBuffer.count(name), 0u) << name;
  }
  EXPECT_EQ(store.record.szPassword, "");
  EXPECT_EQ(store.record.szAlias, "");
  EXPECT_EQ(store.record.szEmail, "");
  EXPECT_EQ(store.record.szLastUpdate, "");
  // The buffer for szLastUpdate was sized for klein and its NUL in UTF-16, 6 units of 2 bytes,
  // before the growth.
  EXPECT_EQ(registry.largestBuffer["szLastUpdate"], 12u);
  EXPECT_EQ(queries, 3);

  // Not written back: what could not be read stays as it is stored, and the
  // rest is written as ever.
  registry.beforeQuery = nullptr;
  // Copies taken before Save, to show the unread values stay as stored, byte for byte.
  const RegValue password = *registry.Get(kKeyPath, "szPassword");
  const RegValue alias = *registry.Get(kKeyPath, "szAlias");
  const RegValue lastUpdate = *registry.Get(kKeyPath, "szLastUpdate");
  registry.writes.clear();
  store.Save();
  EXPECT_EQ(*registry.Get(kKeyPath, "szPassword"), password);
  EXPECT_EQ(*registry.Get(kKeyPath, "szAlias"), alias);
  EXPECT_EQ(*registry.Get(kKeyPath, "szLastUpdate"), lastUpdate);
  std::vector<std::string> written;
  for (const auto& w : registry.writes) {
    written.push_back(w.name);
  }
  std::vector<std::string> expected;
  for (const std::string& name : SavedNames()) {
    if (name != "szPassword" && name != "szAlias" && name != "szEmail" && name != "szLastUpdate") {
      expected.push_back(name);
    }
  }
  // Save skips only the four fields that could not be read and writes the rest in SavedNames
  // order.
  EXPECT_EQ(written, expected);
}

// A read failure leaves the field empty and keeps Save from writing it, so the stored text stays;
// a value that is simply missing is written empty.
TEST(SettingsUnreadable, AStringThatFailsToReadIsKeptAndAMissingOneWrittenEmpty) {
  MemoryRegistry registry;
  MemoryMessenger messenger;
  SettingsStore store(registry, messenger);
  registry.Put(kKeyPath, "szLogin", SzValue("anna"));
  registry.Put(kKeyPath, "szEmail", SzValue("anna@example.org"));
  registry.failingReads = {"szEmail"};
  store.Load("Start", 1);
  EXPECT_EQ(store.record.szEmail, "");
  store.Save();
  EXPECT_EQ(*registry.Get(kKeyPath, "szEmail"), SzValue("anna@example.org"));
  EXPECT_EQ(*registry.Get(kKeyPath, "szAlias"), SzValue(""));  // missing: now there, empty

  // Readable again at the next Load: read, and written back as ever.
  registry.failingReads.clear();
  store.Reload();
  registry.Put(kKeyPath, "szEmail", SzValue("neu@example.org"));
  store.Save();
  // Reload read the old text again, so the value put afterwards is overwritten by Save with the
  // record's copy.
  EXPECT_EQ(*registry.Get(kKeyPath, "szEmail"), SzValue("anna@example.org"));
}

// Reload empties a field whose value has gone, rather than keeping the earlier text.
TEST_F(SettingsTest, MissingStringEmptiesAFieldThatHeldText) {
  registry.Put(kKeyPath, "szLogin", SzValue("anna"));
  store.Load("Start", 1);
  registry.Erase(kKeyPath, "szLogin");
  store.Reload();
  EXPECT_EQ(store.record.szLogin, "");
}

// When the size changes between the size query and the read, the store asks again and keeps one
// complete version.
TEST_F(SettingsTest, StringRewrittenDuringTheReadGivesOneWholeVersion) {
  // Grows once between the size query and the read: read again, take the new one.
  int queries = 0;
  registry.beforeQuery = [&](const std::string&, const std::string& name) {
    if (name == "szLogin" && ++queries == 2) {
      registry.Put(kKeyPath, "szLogin", SzValue("ein viel laengerer Name"));
    }
  };
  registry.Put(kKeyPath, "szLogin", SzValue("kurz"));
  store.Load("Start", 1);
  EXPECT_EQ(store.record.szLogin, "ein viel laengerer Name");

  // Shrinks between the two: only the bytes of the short version.
  queries = 0;
  registry.beforeQuery = [&](const std::string&, const std::string& name) {
    if (name == "szLogin" && ++queries == 2) {
      registry.Put(kKeyPath, "szLogin", SzValue("ab", false));
    }
  };
  registry.Put(kKeyPath, "szLogin", SzValue("abcdefgh"));
  store.Load("Start", 1);
  // Shrinking gives only the two bytes now stored, nothing left from the longer value.
  EXPECT_EQ(store.record.szLogin, "ab");

  // Grows at every read: given up, empty.
  std::string growing = "x";
  registry.beforeQuery = [&](const std::string&, const std::string& name) {
    if (name == "szLogin") {
      growing += "xx";
      registry.Put(kKeyPath, "szLogin", SzValue(growing));
    }
  };
  // A value that grows before every query is given up after a bounded number of tries and reads as
  // empty.
  store.Load("Start", 1);
  EXPECT_EQ(store.record.szLogin, "");
  EXPECT_EQ(store.record.szPassword, "");
}

// DWORD fields take up to four bytes of any type, zero-extended and little-endian (bytes FF 7F
// give 0x7FFF), and anything longer as 0.
TEST_F(SettingsTest, DwordOfAnotherSizeOrTypeIsZeroExtendedOrZero) {
  registry.Put(kKeyPath, "nLastX", RegValue{kRegDword, {0xFF, 0x7F}});
  registry.Put(kKeyPath, "nLastY", RegValue{kRegBinary, {1, 2, 3, 4, 5, 6, 7, 8}});
  registry.Put(kKeyPath, "nLastMessageID", RegValue{kRegDword, {}});
  registry.Put(kKeyPath, "bMausshift", RegValue{kRegBinary, {1}});
  registry.Put(kKeyPath, "nMaustaste", RegValue{kRegSz, {3, 0, 0, 0, 0}});  // too long: 0 -> 1
  store.Load("Start", 1);
  EXPECT_EQ(store.record.nLastX, 0x7FFFu);
  EXPECT_EQ(store.record.nLastY, 0u);  // never the scribbled buffer
  EXPECT_EQ(store.record.nLastMessageID, 0u);
  EXPECT_EQ(store.record.bMausshift, 1u);
  // Five bytes are too many, so the read gives 0, which nMaustaste turns into 1.
  EXPECT_EQ(store.record.nMaustaste, 1u);
}

}  // namespace
}  // namespace lexidrop::testing
