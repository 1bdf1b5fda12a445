// Real shaped windows under Wine: the shape handed to the window at the
// first paint, presses passed to the parent, a drag by the XOR outline, and
// the paint path's guards.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/win32/ShapedTestWindows.h"
#include "window/win32/Owners.h"

namespace lexidrop::testing {
namespace {

// A few magenta pixels and runs in a 40 x 25 face, corners included.
bool Holes(int x, int y) {
  return (x == 0 && y == 0) || (x == 39 && y == 24) || (y == 7 && x >= 5 && x < 15) ||
         (x == 20 && y >= 3 && y < 22) || (x == y);
}

TEST(ShapedWindow, ChildTakesTheShapeOfItsFirstFace) {
  Final<RecordingParent> parent;
  ASSERT_TRUE(parent.Make(10, 10, 300, 200));
  Final<FaceWindow> child;
  child.face = [](FaceWindow& w, HDC dc) {
    PaintFace(dc, w.width, w.height, [&w](int x, int y) { return w.draws == 1 && Holes(x, y); });
  };
  ASSERT_TRUE(child.Create("child", &parent, 0, 0, nullptr));
  EXPECT_EQ(GetWindowLongW(child.Handle(), GWL_STYLE) & WS_CHILD, WS_CHILD);
  SetWindowPos(child.Handle(), nullptr, 20, 30, 40, 25, SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_EQ(Edges(child.x, child.y, child.width, child.height), Edges(20, 30, 40, 25));
  UpdateWindow(child.Handle());
  ASSERT_EQ(child.draws, 1);
  EXPECT_EQ(child.regionBuilt, 1);

  const OptionalRegion shape = WindowShape(child.Handle());
  ASSERT_TRUE(shape.has_value());
  std::vector<bool> expected(40 * 25);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 40; ++x) {
      expected[static_cast<std::size_t>(y * 40 + x)] = !Holes(x, y);
    }
  }
  EXPECT_EQ(Pixels(*shape, 40, 25), expected);
  // The window's copy and the object's own are the same shape.
  ASSERT_NE(child.WindowRegion(), nullptr);
  const RegionHandle handed(CreateRectRgn(0, 0, 0, 0));
  GetWindowRgn(child.Handle(), handed.get());
  EXPECT_TRUE(EqualRgn(handed.get(), child.WindowRegion()));

  // A later face without magenta leaves the shape as it was.
  InvalidateRect(child.Handle(), nullptr, TRUE);
  UpdateWindow(child.Handle());
  EXPECT_EQ(child.draws, 2);
  const OptionalRegion later = WindowShape(child.Handle());
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(Pixels(*later, 40, 25), expected);
}

TEST(ShapedWindow, NoMagentaOrNoShapingKeepsTheRectangleAndAllMagentaEmptiesIt) {
  // Shaping switched off for the first paint means no shape, also once it is
  // switched on again: the first paint decides.
  struct Case {
    const char* title;
    bool (*magenta)(int x, int y);
    int shapingEnabled;
    bool empty;  // an empty region rather than none
  };
  const Case cases[] = {
      {"plain", [](int, int) { return false; }, 1, false},
      {"gone", [](int, int) { return true; }, 1, true},
      {"unshaped", [](int x, int) { return x < 5; }, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Final<FaceWindow> popup;
    popup.face = [&c](FaceWindow& w, HDC dc) { PaintFace(dc, w.width, w.height, c.magenta); };
    ASSERT_TRUE(popup.Create(c.title, nullptr, 0, 0, nullptr));
    popup.shapingEnabled = c.shapingEnabled;
    SetWindowPos(popup.Handle(), nullptr, 50, 50, 30, 20, SWP_NOZORDER | SWP_SHOWWINDOW);
    UpdateWindow(popup.Handle());
    EXPECT_EQ(popup.draws, 1);
    EXPECT_EQ(popup.regionBuilt, 1);
    const OptionalRegion shape = WindowShape(popup.Handle());
    EXPECT_EQ(shape.has_value(), c.empty);
    EXPECT_TRUE(!shape || shape->IsEmpty());
    if (!c.empty) {
      EXPECT_EQ(popup.WindowRegion(), nullptr);
      // What was drawn reached the screen.
      EXPECT_EQ(Screen(RECT{55, 55, 56, 56})[0], 0xFFFFFFu);
    }
    popup.shapingEnabled = 1;
    InvalidateRect(popup.Handle(), nullptr, TRUE);
    UpdateWindow(popup.Handle());
    EXPECT_EQ(popup.draws, 2);
    EXPECT_EQ(WindowShape(popup.Handle()).has_value(), c.empty);
  }
}

TEST(ShapedWindow, PressOnAChildReachesTheParentAtTheSameSpot) {
  Final<RecordingParent> parent;
  ASSERT_TRUE(parent.Make(0, 0, 400, 300));
  Final<FaceWindow> child;
  ASSERT_TRUE(child.Create("child", &parent, 0, 0, nullptr));
  SetWindowPos(child.Handle(), nullptr, 54, 109, 30, 30, SWP_NOZORDER | SWP_SHOWWINDOW);
  Pump();
  child.defaulted.clear();
  const WPARAM keys = MK_LBUTTON | MK_CONTROL | MK_SHIFT;
  EXPECT_EQ(SendMessageW(child.Handle(), WM_LBUTTONDOWN, keys, MAKELPARAM(3, 4)), 0);
  Pump();
  const auto presses = parent.Of(WM_LBUTTONDOWN);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].wParam, keys);
  EXPECT_EQ(presses[0].lParam, MAKELPARAM(57, 113));
  for (UINT id : child.defaulted) {
    EXPECT_NE(id, static_cast<UINT>(WM_LBUTTONDOWN));
  }
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ShapedWindow, DragMovesAnOutlineOfTheShapeOrRectangleAndEndsWhereItWas) {
  // A notch in the top-left corner: the shape is not the rectangle, and its
  // bounding box still is. Without magenta the window keeps no region; the
  // outline is then its rectangle rather than nothing at all.
  for (const bool notched : {true, false}) {
    SCOPED_TRACE(notched ? "notched" : "plain");
    Final<FaceWindow> popup;
    popup.face = [notched](FaceWindow& w, HDC dc) {
      PaintFace(dc, w.width, w.height,
                [notched](int x, int y) { return notched && x < 8 && y < 6; });
    };
    ASSERT_TRUE(popup.Create("drag", nullptr, 1, 0, nullptr));
    SetWindowPos(popup.Handle(), HWND_TOP, 200, 150, 60, 40, SWP_SHOWWINDOW);
    UpdateWindow(popup.Handle());
    ASSERT_EQ(popup.WindowRegion() != nullptr, notched);
    Pump();

    const RECT area = {0, 0, 600, 450};
    const std::vector<std::uint32_t> before = Screen(area);
    SendMessageW(popup.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    EXPECT_EQ(popup.dragging, 1);
    EXPECT_EQ(popup.moving, 1);
    EXPECT_EQ(GetCapture(), popup.Handle());
    // The outline lies on the window itself.
    EXPECT_EQ(EdgesOf(ChangedBox(area, before, Screen(area))), Edges(200, 150, 260, 190));

    // The grab point follows the pointer: 30 right and 20 down.
    SendMessageW(popup.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 25));
    EXPECT_EQ(EdgesOf(ChangedBox(area, before, Screen(area))), Edges(230, 170, 290, 210));
    EXPECT_EQ(popup.x, 230);
    EXPECT_EQ(popup.y, 170);

    SendMessageW(popup.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(40, 25));
    EXPECT_EQ(WindowEdges(popup.Handle()), Edges(230, 170, 290, 210));
    EXPECT_EQ(popup.dragging, 0);
    EXPECT_EQ(GetCapture(), nullptr);

    // The moving indicator runs out 300 ms after the last move, once.
    EXPECT_EQ(popup.moving, 1);
    PumpFor(1000);
    EXPECT_EQ(popup.moving, 0);
    EXPECT_EQ(popup.timerTicks, 1);

    // No outline is left behind: outside the window, the screen is as it
    // was before the drag, once the old place has been repainted.
    UpdateWindow(GetDesktopWindow());
    PumpFor(100);
    const std::vector<std::uint32_t> after = Screen(area);
    int stray = 0;
    for (int y = 0; y < 450; ++y) {
      for (int x = 0; x < 600; ++x) {
        const bool inOld = x >= 200 && x < 260 && y >= 150 && y < 190;
        const bool inNew = x >= 230 && x < 290 && y >= 170 && y < 210;
        const std::size_t i = static_cast<std::size_t>(y * 600 + x);
        if (!inOld && !inNew && after[i] != before[i]) {
          ++stray;
        }
      }
    }
    EXPECT_EQ(stray, 0);
  }
}

TEST(ShapedWindow, ClampedDragStopsAtTheScreenEdge) {
  Final<FaceWindow> popup;
  ASSERT_TRUE(popup.Create("clamped", nullptr, 1, 0, nullptr));
  SetWindowPos(popup.Handle(), HWND_TOP, 100, 100, 100, 50, SWP_SHOWWINDOW);
  UpdateWindow(popup.Handle());
  popup.clampToScreen = 1;
  SendMessageW(popup.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  SendMessageW(popup.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3000, 3000));
  SendMessageW(popup.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3000, 3000));
  const LONG right = GetSystemMetrics(SM_CXSCREEN);
  const LONG bottom = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(WindowEdges(popup.Handle()), Edges(right - 100, bottom - 50, right, bottom));
}

TEST(ShapedWindow, SecondPaintDuringAPaintDrawsNothing) {
  Final<FaceWindow> popup;
  popup.face = [](FaceWindow& w, HDC) {
    if (w.draws == 1) {
      EXPECT_EQ(w.painting, 1);
      SendMessageW(w.Handle(), WM_PAINT, 0, 0);
      EXPECT_EQ(w.draws, 1);
    }
  };
  ASSERT_TRUE(popup.Create("nested", nullptr, 0, 0, nullptr));
  SetWindowPos(popup.Handle(), nullptr, 10, 10, 20, 20, SWP_NOZORDER | SWP_SHOWWINDOW);
  UpdateWindow(popup.Handle());
  EXPECT_EQ(popup.draws, 1);
  EXPECT_EQ(popup.painting, 0);
  InvalidateRect(popup.Handle(), nullptr, TRUE);
  UpdateWindow(popup.Handle());
  EXPECT_EQ(popup.draws, 2);
}

TEST(ShapedWindow, KeyDownIsSwallowed) {
  Final<FaceWindow> popup;
  ASSERT_TRUE(popup.Create("keys", nullptr, 0, 0, nullptr));
  popup.defaulted.clear();
  EXPECT_EQ(SendMessageW(popup.Handle(), WM_KEYDOWN, VK_F4, 0), 0);
  EXPECT_EQ(SendMessageW(popup.Handle(), WM_KEYDOWN, VK_SPACE, 0), 0);
  EXPECT_TRUE(popup.defaulted.empty());
}

TEST(ShapedWindow, CreateChoosesClassAndStyleAndMakesOneWindowThatGoesWithTheObject) {
  HWND gone = nullptr;
  {
    Final<FaceWindow> own;
    ASSERT_TRUE(own.Create("own", nullptr, 0, WS_BORDER, nullptr));
    EXPECT_EQ(WindowEdges(own.Handle()), Edges(100, 100, 200, 200));
    const LONG style = GetWindowLongW(own.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_EQ(GetClassLongW(own.Handle(), GCL_STYLE), static_cast<DWORD>(CS_SAVEBITS));
    EXPECT_EQ(GetClassLongPtrW(own.Handle(), GCLP_HBRBACKGROUND), 0);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(own.Handle(), GCLP_HCURSOR)),
              LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(WindowText(own.Handle()), "own");
    EXPECT_EQ(own.title, "own");

    // With a parent: the parent's class.
    Final<RecordingParent> parent;
    ASSERT_TRUE(parent.Make(0, 0, 50, 50));
    Final<FaceWindow> child;
    ASSERT_TRUE(child.Create("child", &parent, 0, 0, nullptr));
    EXPECT_EQ(child.className, ClassName(parent.Handle()));
    EXPECT_EQ(child.parent, &parent);

    // An owned popup instead of a child, in a class named by the caller.
    Final<FaceWindow> owned;
    owned.popupWithParent = 1;
    ASSERT_TRUE(owned.Create("owned", &parent, 0, 0, own.className.c_str()));
    EXPECT_EQ(owned.className, own.className);
    const LONG ownedStyle = GetWindowLongW(owned.Handle(), GWL_STYLE);
    EXPECT_TRUE(ownedStyle & WS_POPUP);
    EXPECT_FALSE(ownedStyle & WS_CHILD);
    EXPECT_EQ(GetWindow(owned.Handle(), GW_OWNER), parent.Handle());

    // A window object makes one window, and takes it along when it goes.
    EXPECT_FALSE(own.Create("again", nullptr, 0, 0, nullptr));
    gone = own.Handle();
    ShowWindow(gone, SW_SHOWNA);
    UpdateWindow(gone);
  }
  EXPECT_FALSE(IsWindow(gone));
}

}  // namespace
}  // namespace lexidrop::testing
