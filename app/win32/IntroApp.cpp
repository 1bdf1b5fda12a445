#include "app/win32/IntroApp.h"

#include "app/StartWindowPlacement.h"
#include "res/resource.h"
#include "window/win32/Dpi.h"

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
  // Drawn for the primary screen, where it opens: the system's DPI is that
  // screen's, unless its scale changed since the user signed in; the
  // window, once made there, knows for sure.
  window.scale = DisplayScale::ForDpi(SystemDpi());
  const Point origin = CenteredStartWindow(width, height, window.scale);
  const Size size = StartWindowSize(window.scale);

  if (!window.CreateEx(WS_EX_TOPMOST, windowClass.c_str(), kStartWindowTitle, WS_POPUP | WS_SYSMENU,
                       origin.x, origin.y, size.width, size.height, nullptr, nullptr)) {
    return false;
  }
  const DisplayScale shown = DisplayScale::ForDpi(WindowDpi(window.Handle()));
  if (shown != window.scale) {
    window.ApplyScale(shown, CenteredStartWindow(width, height, shown));
  }
  mainWindow = &window;
  window.StartIntro();
  return true;
}

}  // namespace lexidrop
