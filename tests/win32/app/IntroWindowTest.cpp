// The start window on a real display (the test session's 1024 x 768 Xvfb)
// and the real registry of the test prefix.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <tuple>

#include "app/win32/IntroApp.h"
#include "res/resource.h"
#include "settings/Messages.h"
#include "tests/support/win32/RegistryHelpers.h"
#include "tests/support/win32/ShapedTestWindows.h"
#include "tests/support/win32/WindowFacts.h"
#include "window/win32/Dpi.h"

namespace lexidrop::testing {
namespace {

constexpr char kKey[] = "Software\\Vintrel\\release 1";

class StartWindow : public WithoutCompanyKey {};

TEST_F(StartWindow, OpensWithoutTheSettingsKeyAndCreatesNothingOrElseAnnouncesItself) {
  {
    const DWORD softwareKeys = SubkeyCount("Software");
    IntroApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(IsWindowVisible(app.window.Handle()));
    PumpFor(50);
    EXPECT_EQ(SubkeyCount("Software"), softwareKeys);
    EXPECT_FALSE(KeyExists("Software\\Vintrel"));
    EXPECT_EQ(app.window.settings.record.nMaustaste, 0u);
  }
  // With the key: centred, topmost, borderless, and its handle stored.
  PutDword(kKey, "nMaustaste", 3);
  PutDword(kKey, "nLastX", 0xFFFFFFFFu);
  IntroApp app;
  ASSERT_TRUE(app.InitInstance());
  HWND hwnd = app.window.Handle();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(app.mainWindow, &app.window);

  EXPECT_EQ(WindowEdges(hwnd), Edges(337, 283, 686, 485));
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(EdgesOf(client), Edges(0, 0, 349, 202));  // no border, no caption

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

// A click on the window's own area. It posts itself back as a press on a
// caption, which starts the drag: taken off the queue here and returned, as
// the platform's move loop would wait for a real button release (the
// end-to-end tests drag with a real mouse).
MSG ClickTheShow(IntroApp& app, LPARAM at = MAKELPARAM(40, 60)) {
  SendMessageW(app.window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  MSG drag = {};
  PeekMessageW(&drag, app.window.Handle(), WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
  PumpFor(60);
  return drag;
}

TEST_F(StartWindow, TheShowOpensOn131AndThreeClicksBringTheGroupedGestureButtonsAndOk) {
  PutDword(kKey, "nMaustaste", 3);
  PutDword(kKey, "bMausshift", 0);
  IntroApp app;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.window.animation.nPhase, 1);
  EXPECT_EQ(app.window.animation.nStep, -1);
  PumpFor(150);
  EXPECT_EQ(app.window.animation.nFrame, 131);

  const MSG drag = ClickTheShow(app, MAKELPARAM(10, 12));
  EXPECT_EQ(drag.message, static_cast<UINT>(WM_NCLBUTTONDOWN));
  EXPECT_EQ(drag.wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(drag.lParam, MAKELPARAM(10, 12));
  EXPECT_EQ(app.window.animation.nPhase, 2);
  EXPECT_EQ(app.window.animation.nFrame, 136);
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
    EXPECT_EQ(ChildEdges(e.button->Handle(), start), EdgesOf(e.rect)) << e.caption;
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
  EXPECT_EQ(ChildEdges(ok, start), Edges(262, 162, 337, 185));

  // A gesture command is written at once; the handlers leave the buttons
  // to show the selection themselves.
  SendMessageW(start, WM_COMMAND, 145, reinterpret_cast<LPARAM>(app.window.btnShiftRight.Handle()));
  EXPECT_EQ(GetDword(kKey, "nMaustaste"), 1u);
  EXPECT_EQ(GetDword(kKey, "bMausshift"), 1u);
  EXPECT_EQ(app.window.btnMiddle.selected, 1);
}

// A move to a screen of `dpi`, as Windows 10 makes it: it asks the window
// the size it wants there, then moves it to `to` with that size. Returns
// the size asked for.
SIZE MoveToDpi(HWND hwnd, int dpi, POINT to) {
  SIZE size = {1, 1};
  EXPECT_TRUE(SendMessageW(hwnd, kWmGetDpiScaledSize, static_cast<WPARAM>(dpi),
                           reinterpret_cast<LPARAM>(&size)));
  RECT suggested = {to.x, to.y, to.x + size.cx, to.y + size.cy};
  SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  PumpFor(30);
  return size;
}

// Wine never moves a window between screens of different DPIs: the moves
// are sent here, to the real window, once in the middle of the show and once
// in the choice with a press under way.
TEST_F(StartWindow, AMoveToAnotherScaleKeepsTheShowAndThePressAndSavesNothing) {
  PutDword(kKey, "nMaustaste", 1);
  PutDword(kKey, "bMausshift", 1);
  // Stands in for the resident program's window, whose change notices it
  // counts.
  Final<RecordingParent> resident;
  ASSERT_TRUE(resident.Make(0, 0, 0, 0));
  const auto notices = [&resident] {
    return resident.Of(Window::RegisterMessage(kConfigChangeMessageName)).size();
  };
  PutDword(kKey, "hwndPopupbox", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(resident.Handle())));
  IntroApp app;
  ASSERT_TRUE(app.InitInstance());
  HWND start = app.window.Handle();
  const IntroAnimation& show = app.window.animation;
  while (show.nFrame != 131) {
    PumpFor(1);
  }
  const DWORD shown = GetTickCount();
  PumpFor(300);

  // To 150 %: one 150 % frame at the suggested place; the show goes on as
  // it was, frame 130 after frame 131's 900 ms.
  const auto state = [&show] {
    return std::make_tuple(show.nFrame, show.nStep, show.nPhase, show.nRepeat);
  };
  const auto before = state();
  const SIZE asked = MoveToDpi(start, 144, POINT{100, 120});
  EXPECT_EQ(asked.cx, 524);
  EXPECT_EQ(asked.cy, 303);
  EXPECT_EQ(WindowEdges(start), Edges(100, 120, 624, 423));
  EXPECT_EQ(state(), before);
  while (show.nFrame == 131 && GetTickCount() - shown < 3000) {
    PumpFor(1);
  }
  EXPECT_EQ(show.nFrame, 130);
  EXPECT_GE(GetTickCount() - shown, 880u);
  EXPECT_LE(GetTickCount() - shown, 1400u);  // not started over at the move
  EXPECT_EQ(Screen(WindowRect(start)), ResourcePixels(IDB_FRAME_130_150, 524, 303));

  ClickTheShow(app);
  ClickTheShow(app);
  ClickTheShow(app);
  ASSERT_NE(app.window.btnRight.Handle(), nullptr);
  EXPECT_EQ(app.window.btnShiftRight.selected, 1);

  // A press on "rechts" shows it selected and holds the mouse; the window
  // moves to 250 % meanwhile: 125 % doubled. The pointer, at (200, 295),
  // is on "rechts" before and after.
  SetCursorPos(200, 295);
  PumpFor(30);
  SendMessageW(app.window.btnRight.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(19, 11));
  EXPECT_EQ(MoveToDpi(start, 240, POINT{10, 10}).cx, 872);
  EXPECT_EQ(WindowEdges(start), Edges(10, 10, 882, 516));
  EXPECT_EQ(GetCapture(), app.window.btnRight.Handle());
  EXPECT_EQ(app.window.btnRight.selected, 1);
  EXPECT_EQ(app.window.btnShiftRight.selected, 0);
  // 2 x (68, 136)-(144, 156) and 2 x (328, 203)-(421, 231), in the font
  // made for 240 DPI, not the system's 96.
  EXPECT_EQ(ChildEdges(app.window.btnRight.Handle(), start), Edges(136, 272, 288, 312));
  EXPECT_EQ(ChildEdges(app.window.btnOk.Handle(), start), Edges(656, 406, 842, 462));
  EXPECT_NE(SendMessageW(app.window.btnOk.Handle(), WM_GETFONT, 0, 0), 0);
  // Above the buttons, frame 137 of 125 % with its pixels doubled.
  EXPECT_EQ(Screen({10, 10, 882, 282}), ResourcePixels(IDB_FRAME_137_125, 436, 136, 2));
  EXPECT_EQ(notices(), 0u);
  EXPECT_EQ(GetDword(kKey, "bMausshift"), 1u);

  // The release ends the press that began before the move: chosen,
  // written and announced twice.
  SendMessageW(app.window.btnRight.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(54, 13));
  EXPECT_EQ(notices(), 2u);
  EXPECT_EQ(GetDword(kKey, "nMaustaste"), 1u);
  EXPECT_EQ(GetDword(kKey, "bMausshift"), 0u);

  // Back at the system's DPI, "Ok!" has the system's default font again.
  MoveToDpi(start, 96, POINT{337, 283});
  EXPECT_EQ(WindowEdges(start), Edges(337, 283, 686, 485));
  EXPECT_EQ(SendMessageW(app.window.btnOk.Handle(), WM_GETFONT, 0, 0), 0);
}

}  // namespace
}  // namespace lexidrop::testing
