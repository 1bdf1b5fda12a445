// Image buttons and their tooltips on real windows, made from the
// program's own label bitmaps and strings: the faces read back from the
// screen, a real click's messages, a radio press repainting the old member,
// and a tooltip's life on the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/win32/BitmapButton.h"
#include "resource.h"
#include "tests/support/win32/ShapedTestWindows.h"

namespace lexidrop::testing {
namespace {

// Paints what is pending and reads the button back from the screen.
std::vector<std::uint32_t> Shown(HWND button) {
  UpdateWindow(button);
  Pump();
  return Screen(WindowRect(button));
}

// Real input, as the mouse gives it.
void MouseTo(int x, int y) {
  INPUT move = {};
  move.type = INPUT_MOUSE;
  move.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  move.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &move, sizeof move);
  PumpFor(60);
}

void Click() {
  INPUT clicks[2] = {};
  clicks[0].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].type = INPUT_MOUSE;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, clicks, sizeof(INPUT));
  PumpFor(100);
}

class ImageButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    MouseTo(900, 700);  // away from every window of the test
    ASSERT_TRUE(owner.Make(100, 100, 349, 202, WS_EX_TOPMOST));  // the start window's size
    UpdateWindow(owner.Handle());
  }
  // The three gesture buttons as the start window makes them, each in a
  // group with the other two.
  void MakeGestureButtons() {
    right.Create(IDB_LABEL_RIGHT, IDB_LABEL_RIGHT, IDB_LABEL_RIGHT_SELECTED, "rechts button", 54,
                 109, IDS_TIP_RIGHT, AttachNone, nullptr, &owner, 0);
    shiftRight.Create(IDB_LABEL_SHIFTRIGHT, IDB_LABEL_SHIFTRIGHT, IDB_LABEL_SHIFTRIGHT_SELECTED,
                      "shiftrechts button", 115, 109, IDS_TIP_SHIFTRIGHT, AttachNone, nullptr,
                      &owner, 0);
    middle.Create(IDB_LABEL_MIDDLE, IDB_LABEL_MIDDLE, IDB_LABEL_MIDDLE_SELECTED, "mittel button",
                  216, 109, IDS_TIP_MIDDLE, AttachNone, nullptr, &owner, 0);
    right.AddToGroup(shiftRight);
    right.AddToGroup(middle);
    shiftRight.AddToGroup(right);
    shiftRight.AddToGroup(middle);
    middle.AddToGroup(right);
    middle.AddToGroup(shiftRight);
  }

  Final<RecordingParent> owner;
  Final<BitmapRadioButton> right;
  Final<BitmapRadioButton> shiftRight;
  Final<BitmapRadioButton> middle;
};

TEST_F(ImageButtons, AButtonIsItsNormalBitmapsSizeShowsTheBitmapOfItsStateAndReportsAClick) {
  // Hover and pressed faces of other sizes are cut to the normal one's.
  Final<BitmapButton> b;
  b.Create(IDB_LABEL_RIGHT, IDB_LABEL_SHIFTRIGHT, IDB_LABEL_MIDDLE_SELECTED, "rechts button", 54,
           109, 0, AttachNone, nullptr, &owner, 0);
  ASSERT_NE(b.Handle(), nullptr);
  EXPECT_EQ(GetParent(b.Handle()), owner.Handle());
  EXPECT_TRUE(GetWindowLongW(b.Handle(), GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(b.width, 61);
  EXPECT_EQ(b.height, 16);
  EXPECT_EQ(WindowEdges(b.Handle()), Edges(100 + 54, 100 + 109, 100 + 54 + 61, 100 + 109 + 16));
  EXPECT_FALSE(WindowShape(b.Handle()).has_value());  // no magenta: rectangular

  EXPECT_EQ(Shown(b.Handle()), ResourcePixels(IDB_LABEL_RIGHT, 61, 16));
  SendMessageW(b.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
  EXPECT_EQ(b.state, StateHover);
  EXPECT_EQ(Shown(b.Handle()), ResourcePixels(IDB_LABEL_SHIFTRIGHT, 61, 16));
  SendMessageW(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  EXPECT_EQ(Shown(b.Handle()), ResourcePixels(IDB_LABEL_MIDDLE_SELECTED, 61, 16));
  SendMessageW(b.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-1, 5));
  EXPECT_EQ(Shown(b.Handle()), ResourcePixels(IDB_LABEL_RIGHT, 61, 16));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(owner.Of(WM_COMMAND).empty());

  // A real click posts the command, then the click notice, to the owner.
  MouseTo(100 + 54 + 20, 100 + 109 + 8);
  Click();
  const std::size_t command = owner.First(WM_COMMAND);
  const std::size_t clicked =
      owner.First(RegisterWindowMessageW(L"LDPAPI_MSG_BUTTONrechts buttonCLICKED"));
  ASSERT_LT(clicked, owner.got.size()) << "no click notice";
  ASSERT_LT(command, clicked) << "no WM_COMMAND before the click notice";
  EXPECT_EQ(owner.got[command].wParam, static_cast<WPARAM>(IDB_LABEL_RIGHT));
  EXPECT_EQ(owner.got[command].lParam, reinterpret_cast<LPARAM>(b.Handle()));
  EXPECT_EQ(owner.got[clicked].wParam, 0u);
  EXPECT_EQ(owner.got[clicked].lParam, 0);
  EXPECT_EQ(owner.Of(WM_COMMAND).size(), 1u);
  // The mouse rests on the button: hovering, the capture its own again.
  EXPECT_NE(b.state, StatePressed);
  EXPECT_TRUE(GetCapture() == nullptr || GetCapture() == b.Handle());
}

TEST_F(ImageButtons, ARadioPressRepaintsTheOldMemberBeforeTheReleaseReports) {
  MakeGestureButtons();
  right.SetSelected(1);
  EXPECT_EQ(Shown(right.Handle()), ResourcePixels(IDB_LABEL_RIGHT_SELECTED, 61, 16));
  EXPECT_EQ(Shown(middle.Handle()), ResourcePixels(IDB_LABEL_MIDDLE, 64, 16));

  SendMessageW(middle.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(Shown(right.Handle()), ResourcePixels(IDB_LABEL_RIGHT, 61, 16));
  EXPECT_EQ(Shown(middle.Handle()), ResourcePixels(IDB_LABEL_MIDDLE_SELECTED, 64, 16));
  EXPECT_EQ(Shown(shiftRight.Handle()), ResourcePixels(IDB_LABEL_SHIFTRIGHT, 101, 16));
  EXPECT_TRUE(owner.Of(WM_COMMAND).empty());
  EXPECT_EQ(GetCapture(), middle.Handle());

  // The command is sent: the owner has it as soon as the release returns,
  // and no click notice follows.
  const std::size_t before = owner.got.size();
  SendMessageW(middle.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(owner.Of(WM_COMMAND).size(), 1u);
  EXPECT_EQ(owner.Of(WM_COMMAND)[0].wParam, static_cast<WPARAM>(IDB_LABEL_MIDDLE));
  EXPECT_EQ(GetCapture(), nullptr);
  PumpFor(50);
  EXPECT_EQ(owner.got.size(), before + 1);
}

TEST_F(ImageButtons, TheTooltipShowsBelowItsButtonAfterHalfASecondGoesAfterThreeOrAtALeave) {
  MakeGestureButtons();
  Pump();
  SetActiveWindow(owner.Handle());
  // The mouse comes onto "shiftrechts button", whose text is the longest.
  const DWORD start = GetTickCount();
  SendMessageW(shiftRight.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
  HWND tip = FindWindowW(nullptr, L"LDPtooltipV1");
  HWND hidden = FindWindowW(nullptr, L"LDPtooltipHiddenV1");
  ASSERT_NE(tip, nullptr);
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(GetWindow(tip, GW_OWNER), hidden);
  EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(IsWindowVisible(hidden));
  const std::string tipClass = ClassName(tip);

  while (!IsWindowVisible(tip) && GetTickCount() - start < 1500) {
    Pump();
    Sleep(2);
  }
  const DWORD shownAfter = GetTickCount() - start;
  ASSERT_TRUE(IsWindowVisible(tip));
  EXPECT_GE(shownAfter, 480u);
  EXPECT_LE(shownAfter, 700u);
  EXPECT_EQ(GetActiveWindow(), owner.Handle());  // the keyboard stays where it was

  // 3 right of and 3 below the button's bottom-left corner, as large as the
  // whole text on one line plus 8 by 4.
  const RECT button = WindowRect(shiftRight.Handle());
  const RECT r = WindowRect(tip);
  EXPECT_EQ(r.left, button.left + 3);
  EXPECT_EQ(r.top, button.bottom + 3);
  const std::u16string text = LoadResourceString(IDS_TIP_SHIFTRIGHT);
  ASSERT_EQ(text.size(), 115u);
  const ScreenDc screen;
  const GdiObject<HFONT> font = CreateTooltipFont(shiftRight.tooltip.scale.Dpi());
  const Selection selected(screen.get(), font.get());
  SIZE line = {};
  GetTextExtentPoint32W(screen.get(), WideChars(text), static_cast<int>(text.size()), &line);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(screen.get(), &metrics);
  EXPECT_EQ(r.right - r.left, line.cx + 8);
  EXPECT_EQ(r.bottom - r.top, line.cy + 4);
  EXPECT_EQ(line.cy, metrics.tmHeight);  // one line
  EXPECT_GT(line.cx, 400);

  UpdateWindow(tip);
  const std::vector<std::uint32_t> pixels = Screen(r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  EXPECT_EQ(pixels[static_cast<std::size_t>((h / 2) * w + 2)], 0xFFFFE1u);  // pale yellow
  EXPECT_EQ(pixels[static_cast<std::size_t>((h - 2) * w + w - 3)], 0xFFFFE1u);
  EXPECT_NE(std::find(pixels.begin(), pixels.end(), 0u), pixels.end());  // and black text on it

  // 3000 ms later both windows are gone, with the mouse still there.
  while (IsWindow(tip) && GetTickCount() - start < 4500) {
    Pump();
    Sleep(2);
  }
  const DWORD goneAfter = GetTickCount() - start;
  EXPECT_FALSE(IsWindow(tip));
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_GE(goneAfter, shownAfter + 2980);
  EXPECT_LE(goneAfter, shownAfter + 3200);
  EXPECT_EQ(shiftRight.tooltip.armed, 0);

  // Left within the delay, it shows nothing; every arming shares the one
  // class, with the background brush made once.
  for (int visit = 0; visit < 3; ++visit) {
    SendMessageW(right.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    tip = FindWindowW(nullptr, L"LDPtooltipV1");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ClassName(tip), tipClass);
    PumpFor(100);
    SendMessageW(right.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(FindWindowW(nullptr, L"LDPtooltipHiddenV1"), nullptr);
  }
  WNDCLASSW info;
  ASSERT_TRUE(GetClassInfoW(GetModuleHandleW(nullptr), WideFromCarried(tipClass).c_str(), &info));
  EXPECT_EQ(info.hbrBackground, Window::ClassBrush(kTooltipBackground));
}

TEST_F(ImageButtons, AGestureButtonArmsItsTooltipOncePerVisitOfTheRealMouse) {
  MakeGestureButtons();
  const RECT r = WindowRect(middle.Handle());
  MouseTo(r.left + 10, r.bottom + 30);
  MouseTo(r.left + 10, r.top + 8);
  EXPECT_EQ(middle.tooltip.armed, 1);
  // Away without a capture to see it go: the platform's leave notice, which
  // Wine gives by looking at the pointer every hover time (400 ms).
  MouseTo(r.left + 10, r.bottom + 30);
  PumpFor(600);
  EXPECT_EQ(middle.tooltip.armed, 0);
  EXPECT_EQ(FindWindowW(nullptr, L"LDPtooltipV1"), nullptr);

  // Back, and a click: the selection moves, the tooltip goes and stays
  // away while the mouse rests there.
  MouseTo(r.left + 12, r.top + 8);
  EXPECT_EQ(middle.tooltip.armed, 1);
  Click();
  EXPECT_EQ(middle.selected, 1);
  EXPECT_EQ(middle.state, StatePressed);
  EXPECT_EQ(owner.Of(WM_COMMAND).size(), 1u);
  MouseTo(r.left + 14, r.top + 9);
  PumpFor(600);
  EXPECT_EQ(middle.tooltip.armed, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // Out and in again: the next visit arms it once more.
  MouseTo(r.left + 14, r.bottom + 30);
  PumpFor(600);
  MouseTo(r.left + 14, r.top + 9);
  EXPECT_EQ(middle.tooltip.armed, 1);
}

}  // namespace
}  // namespace lexidrop::testing
