// The start window on a real display (the test session's 1024 x 768 Xvfb)
// and the real registry of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "app/win32/IntroApp.h"
#include "tests/support/win32/RegistryHelpers.h"
#include "tests/support/win32/WindowFacts.h"

namespace lexidrop {
namespace {

using testing::ClassName;
using testing::DeleteTree;
using testing::GetDword;
using testing::KeyExists;
using testing::PumpFor;
using testing::PutDword;
using testing::SubkeyCount;
using testing::WindowText;

constexpr char kKey[] = "Software\\Vintrel\\release 1";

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

  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_EQ(style & ~WS_VISIBLE & ~WS_CLIPSIBLINGS, static_cast<LONG>(WS_POPUP | WS_SYSMENU));
  EXPECT_TRUE(style & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetParent(hwnd), nullptr);

  EXPECT_EQ(WindowText(hwnd), "Einf\u00FChrung");

  EXPECT_EQ(GetClassLongW(hwnd, GCL_STYLE), static_cast<DWORD>(CS_SAVEBITS));
  EXPECT_EQ(GetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND), 0);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(hwnd, GCLP_HCURSOR)),
            LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_NE(GetClassLongPtrW(hwnd, GCLP_HICON), 0);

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

  SendMessageW(app.window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 12));
  // The click posts itself back as a press on a caption, which starts the
  // drag. Taken off the queue here: the platform's move loop would wait for
  // a real button release (the end-to-end tests drag with a real mouse).
  MSG drag;
  ASSERT_TRUE(
      PeekMessageW(&drag, app.window.Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(drag.wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(drag.lParam, MAKELPARAM(10, 12));
  PumpFor(150);
  EXPECT_EQ(app.window.animation.nPhase, 2);
  EXPECT_EQ(app.window.animation.nFrame, 136);
}

// A click on the window's own area, with the drag it starts taken off the
// queue: the platform's move loop would wait for a real release.
void ClickTheShow(IntroApp& app) {
  SendMessageW(app.window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 60));
  MSG drag;
  PeekMessageW(&drag, app.window.Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
  PumpFor(60);
}

RECT ClientRectIn(HWND child, HWND parent) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(StartWindow, ThreeClicksBringTheGroupedGestureButtonsAndOk) {
  PutDword(kKey, "nMaustaste", 3);
  PutDword(kKey, "bMausshift", 0);
  IntroApp app;
  ASSERT_TRUE(app.InitInstance());
  PumpFor(60);
  ClickTheShow(app);
  ClickTheShow(app);
  EXPECT_EQ(app.window.btnRight.Handle(), nullptr);  // not before the last phase
  ClickTheShow(app);
  HWND start = app.window.Handle();
  ASSERT_EQ(app.window.animation.nFrame, 137);

  struct Expected {
    BitmapRadioButton* button;
    RECT rect;
    const char* caption;
    std::int32_t selected;
  } expected[] = {{&app.window.btnRight, {54, 109, 115, 125}, "rechts button", 0},
                  {&app.window.btnShiftRight, {115, 109, 216, 125}, "shiftrechts button", 0},
                  {&app.window.btnMiddle, {216, 109, 280, 125}, "mittel button", 1}};
  for (const Expected& e : expected) {
    ASSERT_NE(e.button->Handle(), nullptr) << e.caption;
    EXPECT_EQ(GetParent(e.button->Handle()), start);
    const RECT r = ClientRectIn(e.button->Handle(), start);
    EXPECT_TRUE(EqualRect(&r, &e.rect)) << e.caption << " at " << r.left << "," << r.top;
    EXPECT_EQ(WindowText(e.button->Handle()), e.caption);
    EXPECT_EQ(e.button->selected, e.selected) << e.caption;
    EXPECT_EQ(e.button->group.size(), 2u);
  }
  // Each lists the other two, in the order they were made.
  EXPECT_EQ(app.window.btnRight.group[0], &app.window.btnShiftRight);
  EXPECT_EQ(app.window.btnRight.group[1], &app.window.btnMiddle);
  EXPECT_EQ(app.window.btnShiftRight.group[0], &app.window.btnRight);
  EXPECT_EQ(app.window.btnMiddle.group[1], &app.window.btnShiftRight);

  HWND ok = app.window.btnOk.Handle();
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
  EXPECT_STRCASEEQ(ClassName(ok).c_str(), "Button");
  EXPECT_EQ(WindowText(ok), "Ok!");
  EXPECT_EQ(GetWindowLongW(ok, GWL_STYLE) & ~WS_CLIPSIBLINGS,
            static_cast<LONG>(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON));
  const RECT okRect = ClientRectIn(ok, start);
  const RECT wanted = {262, 162, 337, 185};
  EXPECT_TRUE(EqualRect(&okRect, &wanted));

  // A gesture command is written at once; the handlers leave the buttons
  // to show the selection themselves.
  SendMessageW(start, WM_COMMAND, 145, reinterpret_cast<LPARAM>(app.window.btnShiftRight.Handle()));
  EXPECT_EQ(GetDword(kKey, "nMaustaste"), 1u);
  EXPECT_EQ(GetDword(kKey, "bMausshift"), 1u);
  EXPECT_EQ(app.window.btnMiddle.selected, 1);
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
