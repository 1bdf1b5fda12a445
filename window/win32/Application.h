// The application object: exactly one, in static storage. The program's
// WinMain calls RunApplication, which runs InitInstance once and then the
// message loop; the loop ends on the quit message or when the main window
// has been destroyed. The object itself is torn down with the other statics
// after WinMain returns.
#pragma once

#include <windows.h>

namespace lexidrop {

class Window;

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  virtual ~Application();

  // Called once before the loop. False ends the program at once.
  virtual bool InitInstance() = 0;

  // The loop: returns the quit message's exit code, or 0 when the main
  // window went away.
  int Run();

  static Application* Current();

  // Destroying this window ends the loop.
  Window* mainWindow = nullptr;
};

// InitInstance, then the loop. Returns the process exit code.
int RunApplication(Application& app);

// Turns on the visual styles of the standard controls for this process (the
// program's manifest selects version 6 of the common controls); call it
// right before the first standard control is made. The result is ignored.
void EnableControlStyles();

}  // namespace lexidrop
