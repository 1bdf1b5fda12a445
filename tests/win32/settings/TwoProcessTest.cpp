// Registered messages between two real processes: this test and the
// resident stand-in, started beside it, whose log shows what reached it.
#include <gtest/gtest.h>
#include <windows.h>

#include "settings/Messages.h"
#include "settings/SettingsStore.h"
#include "settings/win32/Win32Messenger.h"
#include "settings/win32/Win32Registry.h"
#include "tests/support/win32/ResidentProcess.h"

namespace lexidrop::testing {
namespace {

constexpr char kKey[] = "Software\\Vintrel\\release 1";

class TwoProcesses : public WithoutCompanyKey {
 protected:
  void SetUp() override {
    WithoutCompanyKey::SetUp();
    PutDword(kKey, "nMaustaste", 1);
    ASSERT_TRUE(resident.Start(kKey)) << "the stand-in did not store its window";
  }

  ResidentProcess resident;
  Win32Messenger messenger;
};

TEST_F(TwoProcesses, TheOtherProcessAnswersUnderTheSameNumberAndZeroOnceItIsGone) {
  // The stand-in answers the query with 1 only when its number of the name
  // is ours; any other message gets the default answer, 0, which is an
  // answer and no refusal.
  const unsigned query = RegisterQueryRunningMessage(messenger);
  EXPECT_GE(query, 0xC000u);
  EXPECT_NE(query, RegisterConfigChangeMessage(messenger));
  EXPECT_EQ(messenger.Send(resident.Window(), query, 0, 0).answer, 1);
  const Reply unknown =
      messenger.Send(resident.Window(), messenger.RegisterMessage("LDPAPI_MSG_UNBEKANNT"), 0, 0);
  EXPECT_EQ(unknown.answer, 0);
  EXPECT_FALSE(unknown.refused);
  EXPECT_TRUE(InOrder(resident.EventLog(), {"START", "QUERYRUNNING"}));

  // No window, and a window that is gone: 0, and no window that refuses.
  EXPECT_EQ(messenger.Send(0, query, 0, 0).answer, 0);
  ASSERT_TRUE(resident.Stop());
  const Reply gone = messenger.Send(resident.Window(), query, 0, 0);
  EXPECT_EQ(gone.answer, 0);
  EXPECT_FALSE(gone.refused);
}

TEST_F(TwoProcesses, SaveNotifiesTheResidentAfterTheKeyIsComplete) {
  Win32Registry registry;
  SettingsStore store(registry, messenger);
  store.Load("Start", 1);
  EXPECT_EQ(store.QueryWindowHandle("Popupbox"), resident.Window());

  // Sent, not posted: the stand-in has handled each notice when Save
  // returns, and it found the new value in the key.
  store.record.nMaustaste = 3;
  store.Save();
  EXPECT_TRUE(InOrder(resident.EventLog(), {"START", "CONFIGCHANGE nMaustaste=3"}));
  store.record.nMaustaste = 2;
  store.Save();
  EXPECT_TRUE(
      InOrder(resident.EventLog(), {"CONFIGCHANGE nMaustaste=3", "CONFIGCHANGE nMaustaste=2"}));
}

TEST_F(TwoProcesses, ABroadcastHandleInTheKeyReachesNoWindow) {
  // The stand-in is a top-level window: a broadcast would reach it.
  Win32Registry registry;
  SettingsStore store(registry, messenger);
  store.Load("Start", 1);
  for (DWORD broadcast : {0xFFFFu, 0xFFFFFFFFu}) {
    PutDword(kKey, "hwndPopupbox", broadcast);
    store.Save();
  }
  EXPECT_TRUE(Lacks(resident.EventLog(), {"CONFIGCHANGE"}));
}

}  // namespace
}  // namespace lexidrop::testing
