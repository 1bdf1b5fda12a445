#include "settings/win32/Win32Messenger.h"

#include <windows.h>

namespace lexidrop {
namespace {

HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

}  // namespace

unsigned Win32Messenger::RegisterMessage(const std::string& name) {
  return RegisterWindowMessageA(name.c_str());
}

std::intptr_t Win32Messenger::Send(WindowHandle window, unsigned message, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
  // No time limit: the sender waits for the other window procedure to return.
  return SendMessageA(ToHwnd(window), message, wParam, lParam);
}

void Win32Messenger::Post(WindowHandle window, unsigned message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
  PostMessageA(ToHwnd(window), message, wParam, lParam);
}

}  // namespace lexidrop
