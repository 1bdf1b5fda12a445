// Registered messages between two real processes: this test and
// settings-peer.exe, started beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "PeerProtocol.h"
#include "controls/ClickNotice.h"
#include "settings/Messages.h"
#include "settings/SettingsStore.h"
#include "settings/win32/Win32Messenger.h"
#include "settings/win32/Win32Registry.h"
#include "tests/support/win32/RegistryHelpers.h"

namespace lexidrop::testing {
namespace {

std::string BesideThisProgram(const char* file) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  return dir.substr(0, dir.find_last_of("\\/") + 1) + file;
}

// Polls the peer key until `name` holds `wanted` (or any non-zero value
// when `wanted` is 0), for at most ten seconds.
DWORD WaitForPeerValue(const char* name, DWORD wanted = 0) {
  for (int i = 0; i < 1000; ++i) {
    DWORD value = GetDword(kPeerKey, name);
    if (wanted == 0 ? value != 0 : value == wanted) {
      return value;
    }
    Sleep(10);
  }
  return GetDword(kPeerKey, name);
}

class TwoProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteTree("Software\\LexidropTests");
    DeleteTree("Software\\Vintrel");
    std::string command = "\"" + BesideThisProgram("settings-peer.exe") + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &peer));
    CloseHandle(peer.hThread);
    peerWindow = WaitForPeerValue(kPeerWindow);
    ASSERT_NE(peerWindow, 0u) << "the peer did not report its window";
  }

  void TearDown() override {
    if (peer.hProcess != nullptr) {
      StopPeer();
      CloseHandle(peer.hProcess);
    }
    DeleteTree("Software\\LexidropTests");
    DeleteTree("Software\\Vintrel");
  }

  bool StopPeer() {
    PostMessageA(Hwnd(peerWindow), WM_CLOSE, 0, 0);
    if (WaitForSingleObject(peer.hProcess, 10000) == WAIT_OBJECT_0) {
      return true;
    }
    TerminateProcess(peer.hProcess, 1);
    return false;
  }

  static HWND Hwnd(DWORD handle) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle)); }

  PROCESS_INFORMATION peer = {};
  DWORD peerWindow = 0;
  Win32Messenger messenger;
};

TEST_F(TwoProcesses, SameNameGivesTheSameNumberInBoth) {
  const unsigned query = RegisterQueryRunningMessage(messenger);
  const unsigned change = RegisterConfigChangeMessage(messenger);
  EXPECT_GE(query, 0xC000u);
  EXPECT_NE(query, change);
  EXPECT_EQ(query, RegisterQueryRunningMessage(messenger));
  EXPECT_EQ(GetDword(kPeerKey, kPeerQueryNumber), query);
  EXPECT_EQ(GetDword(kPeerKey, kPeerChangeNumber), change);
}

TEST_F(TwoProcesses, SendReturnsTheOtherProcesssAnswer) {
  EXPECT_EQ(messenger.Send(peerWindow, RegisterQueryRunningMessage(messenger), 0, 0).answer,
            static_cast<std::intptr_t>(peer.dwProcessId));
  // A message the peer does not know gets the default answer, 0, which is
  // an answer and no refusal.
  const Reply unknown = messenger.Send(
      peerWindow, messenger.RegisterMessage(ButtonClickedMessageName("unbekannt")), 0, 0);
  EXPECT_EQ(unknown.answer, 0);
  EXPECT_FALSE(unknown.refused);
}

TEST_F(TwoProcesses, SendToZeroOrADestroyedWindowAnswersZero) {
  const unsigned query = RegisterQueryRunningMessage(messenger);
  EXPECT_EQ(messenger.Send(0, query, 0, 0).answer, 0);
  EXPECT_FALSE(messenger.Send(0, query, 0, 0).refused);
  ASSERT_TRUE(StopPeer());
  const Reply gone = messenger.Send(peerWindow, query, 0, 0);
  EXPECT_EQ(gone.answer, 0);
  EXPECT_FALSE(gone.refused);  // no window is not a window that refuses
}

TEST_F(TwoProcesses, SaveNotifiesTheResidentAfterTheKeyIsComplete) {
  Win32Registry registry;
  PutDword(kSettingsKey, "nMaustaste", 1);
  PutDword(kSettingsKey, "hwndPopupbox", peerWindow);
  SettingsStore store(registry, messenger);
  store.Load("Start", 1);
  EXPECT_EQ(store.QueryWindowHandle("Popupbox"), peerWindow);

  store.record.nMaustaste = 3;
  store.Save();
  // Sent, not posted: the peer has handled it when Save returns, and it saw
  // the new value in the key.
  EXPECT_EQ(GetDword(kPeerKey, kPeerChanges), 1u);
  EXPECT_EQ(GetDword(kPeerKey, kPeerSeenMaustaste), 3u);

  store.record.nMaustaste = 2;
  store.Save();
  EXPECT_EQ(GetDword(kPeerKey, kPeerChanges), 2u);
  EXPECT_EQ(GetDword(kPeerKey, kPeerSeenMaustaste), 2u);
}

}  // namespace
}  // namespace lexidrop::testing
