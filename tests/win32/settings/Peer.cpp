// settings-peer.exe: a top-level window in a second process. It answers the
// query message with its process id (non-zero, and provably its own), counts
// change notices and posted click notices, and reports all of it under the
// peer key. WM_CLOSE ends it.
#include <windows.h>

#include "PeerProtocol.h"
#include "controls/ClickNotice.h"
#include "settings/Messages.h"
#include "settings/win32/Win32Messenger.h"

namespace {

using namespace lexidrop;
using namespace lexidrop::testing;

// Kept across messages so each notice adds one to the count the peer reports.
DWORD changes = 0;
DWORD posts = 0;

// Creates the peer key if needed and writes one DWORD; if the key cannot be opened, nothing is
// written.
void Report(const char* name, DWORD value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kPeerKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) == ERROR_SUCCESS) {
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
  }
}

// The call's result is ignored, so 0 is returned whenever nothing is written into value.
DWORD ReadSetting(const char* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  RegGetValueA(HKEY_CURRENT_USER, kSettingsKey, name, RRF_RT_ANY, nullptr, &value, &size);
  return value;
}

LRESULT CALLBACK PeerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Win32Messenger messenger;
  // WM_CLOSE reaches DefWindowProcA, which destroys the window; the quit posted here then ends the
  // message loop.
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  // Registered message numbers lie at 0xC000 or above, so ordinary messages skip the three
  // lookups.
  if (msg >= 0xC000) {
    if (msg == RegisterQueryRunningMessage(messenger)) {
      return static_cast<LRESULT>(GetCurrentProcessId());
    }
    if (msg == RegisterConfigChangeMessage(messenger)) {
      // The setting is reported before the count, so a reader waiting for changes to rise already
      // finds the value read for that notice.
      Report(kPeerSeenMaustaste, ReadSetting("nMaustaste"));
      Report(kPeerChanges, ++changes);
      return 0;
    }
    if (msg == messenger.RegisterMessage(ButtonClickedMessageName(kPeerCaption))) {
      Report(kPeerPosts, ++posts);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PeerProc;
  wc.hInstance = instance;
  wc.lpszClassName = "LexidropSettingsPeer";
  if (RegisterClassA(&wc) == 0) {
    return 1;
  }
  HWND hwnd = CreateWindowExA(0, wc.lpszClassName, "settings peer", WS_POPUP, 0, 0, 10, 10, nullptr,
                              nullptr, instance, nullptr);
  if (hwnd == nullptr) {
    return 2;
  }
  Win32Messenger messenger;
  // The window handle is written last, so its presence tells the test both message numbers are
  // already there.
  Report(kPeerQueryNumber, RegisterQueryRunningMessage(messenger));
  Report(kPeerChangeNumber, RegisterConfigChangeMessage(messenger));
  Report(kPeerWindow, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hwnd)));

  MSG msg;
  // Stops on WM_QUIT (0) and on failure (-1).
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageA(&msg);
  }
  return 0;
}
