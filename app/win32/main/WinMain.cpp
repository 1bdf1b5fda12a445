// lexidrop-start.exe: the start screen of Lexidrop.
#include <windows.h>

#include "app/win32/IntroApp.h"

namespace {

// The one application object, built before WinMain and torn down after it.
lexidrop::IntroApp theApp;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return lexidrop::RunApplication(theApp);
}
