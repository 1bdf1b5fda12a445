// The start window on a real display (the test session's 1024 x 768 Xvfb)
// and the real registry of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "app/win32/IntroApp.h"
#include "tests/win32/support/RegistryHelpers.h"

namespace lexidrop {
namespace {

using testing::DeleteTree;
using testing::GetDword;
using testing::KeyExists;
using testing::PutDword;
using testing::SubkeyCount;

constexpr char kKey[] = "Software\\Vintrel\\release 1";

void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < ms) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    }
    Sleep(1);
  }
}

class StartWindow : public ::testing::Test {
 protected:
  void SetUp() override { DeleteTree("Software\\Vintrel"); }
  void TearDown() override { DeleteTree("Software\\Vintrel"); }
};

TEST_F(StartWindow, OpensCentredTopmostBorderlessAndAnnouncesItself) {
  PutDword(kKey, "nMaustaste", 3);
  PutDword(kKey, "nLastX", 0xFFFFFFFFu);
  IntroApp app;
  ASSERT_TRUE(app.InitInstance());
  HWND hwnd = app.window.Handle();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(app.mainWindow, &app.window);

  RECT r;
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 337);
  EXPECT_EQ(r.top, 283);
  EXPECT_EQ(r.right - r.left, 349);
  EXPECT_EQ(r.bottom - r.top, 202);
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 349);  // no border, no caption
  EXPECT_EQ(client.bottom, 202);

  const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
  EXPECT_EQ(style & ~WS_VISIBLE & ~WS_CLIPSIBLINGS, static_cast<LONG>(WS_POPUP | WS_SYSMENU));
  EXPECT_TRUE(style & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetParent(hwnd), nullptr);

  char title[32] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  EXPECT_STREQ(title, "Einf\xFChrung");

  EXPECT_EQ(GetClassLongA(hwnd, GCL_STYLE), static_cast<DWORD>(CS_SAVEBITS));
  EXPECT_EQ(GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND), 0);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrA(hwnd, GCLP_HCURSOR)),
            LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_NE(GetClassLongPtrA(hwnd, GCLP_HICON), 0);

  // hwndStart holds this window; the other values are as they were.
  EXPECT_EQ(GetDword(kKey, "hwndStart"), static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hwnd)));
  EXPECT_EQ(GetDword(kKey, "nMaustaste"), 3u);
  EXPECT_EQ(GetDword(kKey, "nLastX"), 0xFFFFFFFFu);
  EXPECT_EQ(app.window.settings.record.nMaustaste, 3u);
}

TEST_F(StartWindow, FirstTickShowsFrame131AndAClickSkipsToPhaseTwo) {
  IntroApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.window.animation.nPhase, 1);
  EXPECT_EQ(app.window.animation.nStep, -1);
  PumpFor(150);
  EXPECT_EQ(app.window.animation.nFrame, 131);

  SendMessageA(app.window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
  // The click posts itself back as a press on a caption, which starts the
  // drag. Taken off the queue here: the platform's move loop would wait for
  // a real button release (the end-to-end tests drag with a real mouse).
  MSG drag;
  ASSERT_TRUE(
      PeekMessageA(&drag, app.window.Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(drag.wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(drag.lParam, MAKELPARAM(10, 12));
  PumpFor(150);
  EXPECT_EQ(app.window.animation.nPhase, 2);
  EXPECT_EQ(app.window.animation.nFrame, 136);
}

TEST_F(StartWindow, OpensWithoutTheSettingsKeyAndCreatesNothing) {
  const DWORD softwareKeys = SubkeyCount("Software");
  IntroApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_TRUE(IsWindowVisible(app.window.Handle()));
  PumpFor(50);
  EXPECT_EQ(SubkeyCount("Software"), softwareKeys);
  EXPECT_FALSE(KeyExists("Software\\Vintrel"));
  EXPECT_EQ(app.window.settings.record.nMaustaste, 0u);
}

}  // namespace
}  // namespace lexidrop
