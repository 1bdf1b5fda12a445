// The application object's lifecycle: construction, InitInstance, the loop,
// teardown, in that order; the loop ends on the quit message or with the
// main window.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "window/win32/Application.h"
#include "window/win32/Window.h"

namespace lexidrop {
namespace {

std::vector<std::string> events;

class PlainWindow : public Window {};

class TestApp : public Application {
 public:
  enum class End { kQuitMessage, kDestroyMainWindow, kFailStart };
  explicit TestApp(End end) : end_(end) { events.push_back("construct"); }
  ~TestApp() override { events.push_back("teardown"); }

  bool InitInstance() override {
    events.push_back("init");
    if (end_ == End::kFailStart) {
      return false;
    }
    const std::string cls =
        Window::RegisterClassFor(0, LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!window.CreateEx(0, cls.c_str(), "main", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr)) {
      return false;
    }
    mainWindow = &window;
    // Something for the loop to do before it ends.
    PostMessageW(window.Handle(), WM_NULL, 0, 0);
    if (end_ == End::kQuitMessage) {
      PostQuitMessage(7);
    } else {
      PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
    }
    return true;
  }

  Final<PlainWindow> window;

 private:
  End end_;
};

TEST(ApplicationLifecycle, QuitMessageEndsTheLoopWhileTheMainWindowStillExists) {
  events.clear();
  HWND mainHwnd = nullptr;
  {
    TestApp app(TestApp::End::kQuitMessage);
    EXPECT_EQ(Application::Current(), &app);
    const int code = RunApplication(app);
    events.push_back("loop ended");
    EXPECT_EQ(code, 7);
    mainHwnd = app.window.Handle();
    EXPECT_TRUE(IsWindow(mainHwnd));
  }
  EXPECT_FALSE(IsWindow(mainHwnd));  // gone with the application object
  EXPECT_EQ(Application::Current(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"construct", "init", "loop ended", "teardown"}));
}

TEST(ApplicationLifecycle, DestroyingTheMainWindowEndsTheLoop) {
  events.clear();
  TestApp app(TestApp::End::kDestroyMainWindow);
  EXPECT_EQ(RunApplication(app), 0);
  EXPECT_EQ(app.window.Handle(), nullptr);
  EXPECT_EQ(app.mainWindow, nullptr);
}

TEST(ApplicationLifecycle, FailedStartNeverEntersTheLoop) {
  events.clear();
  TestApp app(TestApp::End::kFailStart);
  // A message waiting in the queue would be taken by a loop that ran.
  PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
  EXPECT_EQ(RunApplication(app), 0);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_EQ(events, (std::vector<std::string>{"construct", "init"}));
}

}  // namespace
}  // namespace lexidrop
