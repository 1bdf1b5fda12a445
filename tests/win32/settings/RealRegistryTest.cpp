// The settings store on the real registry of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include "settings/SettingsStore.h"
#include "settings/win32/Win32Messenger.h"
#include "settings/win32/Win32Registry.h"
#include "tests/support/win32/RegistryHelpers.h"
#include "text/CarriedText.h"

namespace lexidrop::testing {
namespace {

constexpr char kKey[] = "Software\\Vintrel\\release 1";

class RealRegistry : public ::testing::Test {
 protected:
  void SetUp() override { DeleteTree("Software\\Vintrel"); }
  void TearDown() override { DeleteTree("Software\\Vintrel"); }

  Win32Registry registry;
  Win32Messenger messenger;
};

TEST_F(RealRegistry, EveryValueRoundTripsWithExactTypesAndSizes) {
  // Beyond any one code page, with a code unit of no pair at the end.
  const std::u16string alias = {u'G',   u'r', 0xFC,   0xDF,   u'e',  u' ',
                                0x20AC, u' ', 0x0141, 0x5C71, 0xD83D};
  PutSz(kKey, "szLogin", "anna");
  PutSz(kKey, "szPassword", "");
  PutUnits(kKey, "szAlias", alias);
  PutSz(kKey, "szEmail", "anna@example.org");
  PutSz(kKey, "szVerUpdate", "2.1");
  PutDword(kKey, "bNewPwd", 2);
  PutDword(kKey, "bVirgin", 1);
  PutSz(kKey, "szInstallationPath", "C:\\Lexidrop");
  PutSz(kKey, "szPopupFilename", "lexidrop-resident.exe");
  PutSz(kKey, "szLearnFilename", "karten.dat");
  PutSz(kKey, "szLastUpdate", "gestern");
  PutSz(kKey, "szAutostartPath", "C:\\auto");
  PutSz(kKey, "szUrlVintrel", "http://example.org/");
  PutDword(kKey, "bAktualisieren", 1);
  PutDword(kKey, "bImmerspeichern", 0);
  // bAutostart missing
  PutDword(kKey, "bWordsend", 1);
  PutDword(kKey, "nMaustaste", 4);
  PutDword(kKey, "bMausshift", 1);
  PutDword(kKey, "nLastMessageID", 0x80000000u);
  PutDword(kKey, "nLastX", 0xFFFFFFFFu);
  PutDword(kKey, "nLastY", 17);

  SettingsStore store(registry, messenger);
  store.Load("Start", 0x00012345);
  EXPECT_EQ(store.record.szAlias, Wtf8FromUtf16(alias));
  EXPECT_EQ(store.record.szPassword, "");
  EXPECT_EQ(store.GetInstallationPath(), "C:\\Lexidrop");
  EXPECT_EQ(store.GetPopupFilename(), "lexidrop-resident.exe");
  EXPECT_EQ(store.record.bNewPwd, 0u);
  EXPECT_EQ(store.record.bAutostart, 0u);
  EXPECT_EQ(store.record.nMaustaste, 1u);
  EXPECT_EQ(store.record.nLastX, 0xFFFFFFFFu);
  EXPECT_EQ(GetDword(kKey, "hwndStart"), 0x00012345u);
  EXPECT_EQ(GetRaw(kKey, "hwndStart").type, static_cast<DWORD>(REG_DWORD));

  store.record.nMaustaste = 3;
  store.record.bMausshift = 0;
  store.Save();

  struct Expected {
    const char* name;
    DWORD type;
    std::string bytes;
  };
  const Expected expected[] = {
      {"szLogin", REG_SZ, Utf16Bytes(u"anna")},
      {"szPassword", REG_SZ, Utf16Bytes(u"")},
      {"szAlias", REG_SZ, Utf16Bytes(alias)},
      {"szEmail", REG_SZ, Utf16Bytes(u"anna@example.org")},
      {"szVerUpdate", REG_SZ, Utf16Bytes(u"2.1")},
      {"szLastUpdate", REG_SZ, Utf16Bytes(u"gestern")},
      {"bNewPwd", REG_DWORD, std::string("\0\0\0\0", 4)},
      {"bVirgin", REG_DWORD, std::string("\1\0\0\0", 4)},
      {"bAktualisieren", REG_DWORD, std::string("\1\0\0\0", 4)},
      {"bImmerspeichern", REG_DWORD, std::string("\0\0\0\0", 4)},
      {"bAutostart", REG_DWORD, std::string("\0\0\0\0", 4)},
      {"bWordsend", REG_DWORD, std::string("\1\0\0\0", 4)},
      {"nMaustaste", REG_DWORD, std::string("\3\0\0\0", 4)},
      {"bMausshift", REG_DWORD, std::string("\0\0\0\0", 4)},
      {"nLastMessageID", REG_DWORD, std::string("\0\0\0\x80", 4)},
      {"nLastX", REG_DWORD, std::string("\xFF\xFF\xFF\xFF", 4)},
      {"nLastY", REG_DWORD, std::string("\x11\0\0\0", 4)},
      // Never written: still as seeded.
      {"szInstallationPath", REG_SZ, Utf16Bytes(u"C:\\Lexidrop")},
      {"szUrlVintrel", REG_SZ, Utf16Bytes(u"http://example.org/")},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    RawValue v = GetRaw(kKey, e.name);
    ASSERT_TRUE(v.exists);
    EXPECT_EQ(v.type, e.type);
    EXPECT_EQ(std::string(v.data.begin(), v.data.end()), e.bytes);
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
  EXPECT_FALSE(KeyExists(kKey));
}

TEST_F(RealRegistry, HostileValuesAsTheRealRegistryReturnsThem) {
  const std::string noNul = Utf16Bytes(u"ohne", false);
  PutRaw(kKey, "szLogin", REG_SZ, noNul.data(), static_cast<DWORD>(noNul.size()));
  const std::string odd = Utf16Bytes(u"ungerade", false) + 'x';  // a stray last byte
  PutRaw(kKey, "szPassword", REG_EXPAND_SZ, odd.data(), static_cast<DWORD>(odd.size()));
  // Not text: taken as single-byte text in the code page (1252 here).
  PutRaw(kKey, "szAlias", REG_BINARY, "a\xFC\0b", 4);
  const WORD shortValue = 0x0203;
  PutRaw(kKey, "nLastX", REG_DWORD, &shortValue, sizeof shortValue);
  const unsigned long long longValue = 0x0102030405060708ull;
  PutRaw(kKey, "nLastY", REG_BINARY, &longValue, sizeof longValue);
  PutRaw(kKey, "bMausshift", REG_SZ, "\1", 2);
  const std::string big(64 * 1024, 'z');
  PutSz(kKey, "szEmail", big);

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

// Counts the change notices that reach this window.
int noticesHere = 0;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == RegisterWindowMessageW(L"LDPAPI_MSG_CONFIGCHANGE")) {
    ++noticesHere;
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(RealRegistry, BroadcastHandleInTheKeyReachesNoWindow) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LexidropNoticeCounter";
  ASSERT_NE(RegisterClassW(&wc), 0);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"counter", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);

  SettingsStore store(registry, messenger);
  PutDword(kKey, "nMaustaste", 1);
  store.Load("Start", 1);
  for (DWORD broadcast : {0xFFFFu, 0xFFFFFFFFu}) {
    PutDword(kKey, "hwndPopupbox", broadcast);
    store.Save();
  }
  EXPECT_EQ(noticesHere, 0);

  PutDword(kKey, "hwndPopupbox", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window)));
  store.Save();
  store.Save();
  EXPECT_EQ(noticesHere, 2);
  DestroyWindow(window);
}

}  // namespace
}  // namespace lexidrop::testing
