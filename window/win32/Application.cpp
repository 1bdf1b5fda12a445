/*
 * Keeps a process-wide pointer to the most recently constructed Application and runs its
 * InitInstance before the message loop. The common controls library is loaded only when control
 * styles are asked for.
 */
#include "window/win32/Application.h"

#include <commctrl.h>

#include "window/win32/LateBound.h"

namespace lexidrop {
namespace {

Application* current = nullptr;

}  // namespace

Application::Application() {
  current = this;
}

Application::~Application() {
  // Cleared only if no later Application has replaced this one.
  if (current == this) {
    current = nullptr;
  }
}

Application* Application::Current() {
  return current;
}

int Application::Run() {
  MSG msg;
  for (;;) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      return static_cast<int>(msg.wParam);  // WM_QUIT
    }
    // GetMessageW returns -1 on error, so the BOOL is compared with 0 and -1 rather than tested as
    // true or false; an error ends the loop with 0.
    if (got == -1) {
      return 0;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int RunApplication(Application& app) {
  if (!app.InitInstance()) {
    return 0;
  }
  return app.Run();
}

void EnableControlStyles() {
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  // When comctl32 or the function is missing, nothing is initialised.
  if (auto init = LateBound<InitFunction>(L"comctl32.dll", "InitCommonControlsEx")) {
    INITCOMMONCONTROLSEX classes = {};
    classes.dwSize = sizeof classes;
    classes.dwICC = ICC_STANDARD_CLASSES;
    init(&classes);
  }
}

}  // namespace lexidrop
