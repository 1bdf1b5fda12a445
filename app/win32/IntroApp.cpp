#include "app/win32/IntroApp.h"

#include "app/StartWindowPlacement.h"
#include "res/resource.h"

namespace lexidrop {

IntroApp::IntroApp() : window(registry_, messenger_) {}

IntroApp::~IntroApp() = default;

bool IntroApp::InitInstance() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP));
  HCURSOR cursor = LoadCursorW(nullptr, IDC_ARROW);
  // No background brush: every paint covers the whole window with a frame.
  const std::string windowClass = Window::RegisterClassFor(CS_SAVEBITS, cursor, nullptr, icon);

  HDC screen = GetDC(nullptr);
  const int height = GetDeviceCaps(screen, VERTRES);
  const int width = GetDeviceCaps(screen, HORZRES);
  ReleaseDC(nullptr, screen);
  const Point origin = CenteredStartWindow(width, height);

  if (!window.CreateEx(WS_EX_TOPMOST, windowClass.c_str(), kStartWindowTitle, WS_POPUP | WS_SYSMENU,
                       origin.x, origin.y, kStartWindowWidth, kStartWindowHeight, nullptr,
                       nullptr)) {
    return false;
  }
  mainWindow = &window;
  window.StartIntro();
  return true;
}

}  // namespace lexidrop
