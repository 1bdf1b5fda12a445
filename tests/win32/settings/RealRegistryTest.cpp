// The settings store on the real registry of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "settings/SettingsStore.h"
#include "settings/win32/Win32Messenger.h"
#include "settings/win32/Win32Registry.h"
#include "tests/support/SettingsFixture.h"
#include "tests/support/win32/RegistryHelpers.h"
#include "text/CarriedText.h"

namespace lexidrop::testing {
namespace {

class RealRegistry : public WithoutCompanyKey {
 protected:
  Win32Registry registry;
  Win32Messenger messenger;
};

TEST_F(RealRegistry, EveryValueRoundTripsWithExactTypesAndSizes) {
  // The sample key, with a string beyond any one code page that ends in a
  // code unit of no pair, an empty one, a flag stored as 2, the mouse
  // button as 4 and a flag missing. Text is stored, and expected back, as
  // its code units: the sample's is ASCII, one unit a character.
  const std::u16string alias = {u'G',   u'r', 0xFC,   0xDF,   u'e',  u' ',
                                0x20AC, u' ', 0x0141, 0x5C71, 0xD83D};
  SettingsRecord stored = SampleRecord();
  stored.szAlias = Wtf8FromUtf16(alias);
  stored.szPassword.clear();
  stored.bNewPwd = 2;
  stored.nMaustaste = 4;
  std::map<std::string, std::u16string> units;
  for (const SettingsValue& v : kSettingsValues) {
    if (v.kind == ValueKind::Text) {
      const std::string& text = stored.*v.member.text;
      units[v.name] = v.member.text == &SettingsRecord::szAlias
                          ? alias
                          : std::u16string(text.begin(), text.end());
      PutUnits(kKeyPath, v.name, units[v.name]);
    } else if (v.member.number != &SettingsRecord::bAutostart) {
      PutDword(kKeyPath, v.name, stored.*v.member.number);
    }
  }

  SettingsStore store(registry, messenger);
  store.Load("Start", 0x00012345);
  SettingsRecord expected = stored;
  expected.bNewPwd = 0;
  expected.nMaustaste = 1;
  expected.bAutostart = 0;
  ExpectSameRecord(store.record, expected);
  EXPECT_EQ(GetDword(kKeyPath, "hwndStart"), 0x00012345u);
  EXPECT_EQ(GetRaw(kKeyPath, "hwndStart").type, static_cast<DWORD>(REG_DWORD));

  // Saved with exact types and sizes; the resident program's own strings
  // still as stored.
  store.record.nMaustaste = expected.nMaustaste = 3;
  store.record.bMausshift = expected.bMausshift = 0;
  store.Save();
  for (const SettingsValue& v : kSettingsValues) {
    SCOPED_TRACE(v.name);
    const RawValue raw = GetRaw(kKeyPath, v.name);
    ASSERT_TRUE(raw.exists);
    const std::string bytes(raw.data.begin(), raw.data.end());
    if (v.kind == ValueKind::Text) {
      EXPECT_EQ(raw.type, static_cast<DWORD>(REG_SZ));
      EXPECT_EQ(bytes, Utf16Bytes(units[v.name]));
    } else {
      const DWORD number = expected.*v.member.number;
      EXPECT_EQ(raw.type, static_cast<DWORD>(REG_DWORD));
      EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(&number), sizeof number));
    }
  }
}

TEST_F(RealRegistry, MissingKeyStaysMissing) {
  {
    SettingsStore store(registry, messenger);
    store.Load("Start", 0x00012345);
    store.record.nMaustaste = 3;
    store.Save();
    EXPECT_EQ(store.QueryWindowHandle("Popupbox"), 0u);
  }
  EXPECT_FALSE(KeyExists("Software\\Vintrel"));

  PutDword("Software\\Vintrel", "unrelated", 1);
  {
    SettingsStore store(registry, messenger);
    store.Load("Start", 0x00012345);
    store.Save();
  }
  EXPECT_FALSE(KeyExists(kKeyPath));
}

TEST_F(RealRegistry, HostileValuesAsTheRealRegistryReturnsThem) {
  const std::string noNul = Utf16Bytes(u"ohne", false);
  PutRaw(kKeyPath, "szLogin", REG_SZ, noNul.data(), static_cast<DWORD>(noNul.size()));
  const std::string odd = Utf16Bytes(u"ungerade", false) + 'x';  // a stray last byte
  PutRaw(kKeyPath, "szPassword", REG_EXPAND_SZ, odd.data(), static_cast<DWORD>(odd.size()));
  // Not text: taken as single-byte text in the code page (1252 here).
  PutRaw(kKeyPath, "szAlias", REG_BINARY, "a\xFC\0b", 4);
  const WORD shortValue = 0x0203;
  PutRaw(kKeyPath, "nLastX", REG_DWORD, &shortValue, sizeof shortValue);
  const unsigned long long longValue = 0x0102030405060708ull;
  PutRaw(kKeyPath, "nLastY", REG_BINARY, &longValue, sizeof longValue);
  PutRaw(kKeyPath, "bMausshift", REG_SZ, "\1", 2);
  const std::string big(64 * 1024, 'z');
  PutSz(kKeyPath, "szEmail", big);

  SettingsStore store(registry, messenger);
  store.Load("Start", 1);
  EXPECT_EQ(store.record.szLogin, "ohne");
  EXPECT_EQ(store.record.szPassword, "ungerade");
  EXPECT_EQ(store.record.szAlias, "a\xC3\xBC");  // "aü"
  EXPECT_EQ(store.record.nLastX, 0x0203u);
  EXPECT_EQ(store.record.nLastY, 0u);
  EXPECT_EQ(store.record.bMausshift, 1u);
  EXPECT_EQ(store.record.szEmail, big);
}

}  // namespace
}  // namespace lexidrop::testing
