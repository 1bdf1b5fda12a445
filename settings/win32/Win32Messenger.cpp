#include "settings/win32/Win32Messenger.h"

#include <windows.h>

#include "text/win32/WideText.h"

namespace lexidrop {
namespace {

HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

}  // namespace

unsigned Win32Messenger::RegisterMessage(const std::string& name) {
  return RegisterWindowMessageW(WideFromCarried(name).c_str());
}

Reply Win32Messenger::Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
                           std::intptr_t lParam) {
  // No time limit: the sender waits for the other window procedure to return.
  // A message that the system holds back from a window of higher rights
  // comes back as 0 with "access denied"; an answer of 0 leaves the error as
  // it was, so it is cleared first.
  SetLastError(ERROR_SUCCESS);
  Reply reply;
  reply.answer = SendMessageW(ToHwnd(window), message, wParam, lParam);
  reply.refused = reply.answer == 0 && GetLastError() == ERROR_ACCESS_DENIED;
  return reply;
}

}  // namespace lexidrop
