// The application object of the start screen.
#pragma once

#include "app/win32/IntroWindow.h"
#include "settings/win32/Win32Messenger.h"
#include "settings/win32/Win32Registry.h"
#include "window/win32/Application.h"

namespace lexidrop {

// The start window's title, "Einführung", in UTF-8 as the window layer
// takes text.
constexpr char kStartWindowTitle[] = "Einf\xC3\xBChrung";

class IntroApp : public Application {
 public:
  IntroApp();
  IntroApp(const IntroApp&) = delete;
  IntroApp& operator=(const IntroApp&) = delete;
  ~IntroApp() override;

  bool InitInstance() override;

 private:
  // The platform back ends come first: the window's settings store uses
  // them from construction to destruction.
  Win32Registry registry_;
  Win32Messenger messenger_;

 public:
  Final<IntroWindow> window;
};

}  // namespace lexidrop
