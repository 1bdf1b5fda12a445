// Presses, drags and releases of a shaped window without the platform: the
// forwarded press, the prospective position and its clamping, and the XOR
// outline, which must be on the screen exactly once during a drag and fall
// where the release puts the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shaped/ShapedFrame.h"

namespace lexidrop::testing {
namespace {

// Records the platform work and keeps the XOR outlines on a pretend
// screen: drawing at a place where one is shown erases it.
class FakeDragHost : public DragHost {
 public:
  Point windowOrigin;  // screen position of the window's client origin
  Size screen{640, 480};

  std::vector<std::string> calls;
  std::vector<Point> shown;  // outlines now on the screen
  Point placed{-1, -1};
  Size placedSize;
  int timerArms = 0;
  bool captured = false;

  void ArmMovingTimer() override {
    ++timerArms;
    calls.push_back("timer");
  }
  void BeginOutline() override { calls.push_back("outline"); }
  void DrawOutline(std::int32_t x, std::int32_t y) override {
    calls.push_back("draw " + std::to_string(x) + "," + std::to_string(y));
    for (auto it = shown.begin(); it != shown.end(); ++it) {
      if (it->x == x && it->y == y) {
        shown.erase(it);
        return;
      }
    }
    shown.push_back(Point{x, y});
  }
  void CaptureForDrag() override {
    captured = true;
    calls.push_back("capture");
  }
  void ReleaseDragCapture() override {
    captured = false;
    calls.push_back("release");
  }
  Point ClientToScreen(Point client) override {
    return Point{client.x + windowOrigin.x, client.y + windowOrigin.y};
  }
  Size ScreenSize() override { return screen; }
  void PlaceWindow(std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) override {
    placed = Point{x, y};
    placedSize = Size{width, height};
    calls.push_back("place");
  }
};

// A draggable popup at (x, y), width x height, as after its creation.
ShapedFrame Popup(int x, int y, int width, int height) {
  ShapedFrame frame;
  frame.ResetForCreate(1);
  frame.x = x;
  frame.y = y;
  frame.width = width;
  frame.height = height;
  return frame;
}

TEST(ForwardedPress, LandsAtTheSameSpotInTheParentNegativePositionsIncluded) {
  ShapedFrame child;
  child.ResetForCreate(0);
  child.x = 54;
  child.y = 109;
  const Point at = child.ForwardedPress(Point{3, 4});
  EXPECT_EQ(at.x, 57);
  EXPECT_EQ(at.y, 113);
  EXPECT_EQ(PackMousePosition(at.x, at.y), 0x00710039u);

  // A child partly left of and above its parent's client area: the press
  // goes through the mouse word and back.
  child.x = -20;
  child.y = -3;
  const Point left = child.ForwardedPress(UnpackMousePosition(PackMousePosition(5, 1)));
  const std::uint32_t word = PackMousePosition(left.x, left.y);
  EXPECT_EQ(word, 0xFFFEFFF1u);
  EXPECT_EQ(UnpackMousePosition(word).x, -15);
  EXPECT_EQ(UnpackMousePosition(word).y, -2);
  EXPECT_EQ(UnpackMousePosition(PackMousePosition(32767, -32768)).y, -32768);
}

TEST(Drag, NothingHappensToAWindowThatIsNotDraggableOrNotDragging) {
  ShapedFrame child;
  child.ResetForCreate(0);
  FakeDragHost host;
  child.BeginDrag(host, Point{1, 1});
  child.FollowPointer(host, Point{9, 9});
  child.EndDrag(host);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(child.dragging, 0);
  EXPECT_EQ(child.moving, 0);
}

TEST(Drag, OutlineFollowsThePointerAndTheWindowEndsWhereItWas) {
  ShapedFrame popup = Popup(200, 150, 60, 40);
  FakeDragHost host;
  host.windowOrigin = Point{200, 150};

  // The moving indicator, the outline prepared and drawn over the window
  // itself (not shifted by its own position), then the capture.
  popup.BeginDrag(host, Point{10, 5});
  EXPECT_EQ(host.calls, (std::vector<std::string>{"timer", "outline", "draw 200,150", "capture"}));
  EXPECT_EQ(popup.dragging, 1);
  EXPECT_EQ(popup.moving, 1);
  EXPECT_TRUE(host.captured);

  // Each move: the indicator again, the old outline erased, the new one
  // drawn where the grab point stays under the pointer; the window has not
  // moved.
  host.calls.clear();
  popup.MovingTimerExpired();
  popup.FollowPointer(host, Point{40, 25});
  EXPECT_EQ(host.calls, (std::vector<std::string>{"timer", "draw 200,150", "draw 230,170"}));
  EXPECT_EQ(popup.moving, 1);
  popup.FollowPointer(host, Point{-100, 300});
  ASSERT_EQ(host.shown.size(), 1u);
  const Point last = host.shown[0];
  EXPECT_EQ(last.x, 90);
  EXPECT_EQ(last.y, 445);

  popup.EndDrag(host);
  EXPECT_TRUE(host.shown.empty());
  EXPECT_FALSE(host.captured);
  EXPECT_EQ(host.placed.x, last.x);
  EXPECT_EQ(host.placed.y, last.y);
  EXPECT_EQ(host.placedSize.width, 60);
  EXPECT_EQ(host.placedSize.height, 40);
  EXPECT_EQ(popup.dragging, 0);
  EXPECT_EQ(host.timerArms, 3);  // the release leaves the timer to run out
  // The outline is erased before the capture goes and the window moves.
  const std::vector<std::string> tail(host.calls.end() - 3, host.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"draw 90,445", "release", "place"}));
}

TEST(Drag, ReleaseWithoutAMovePutsTheWindowBackRaised) {
  ShapedFrame popup = Popup(33, 44, 10, 10);
  FakeDragHost host;
  host.windowOrigin = Point{33, 44};
  popup.BeginDrag(host, Point{2, 2});
  popup.EndDrag(host);
  EXPECT_EQ(host.placed.x, 33);
  EXPECT_EQ(host.placed.y, 44);
  EXPECT_TRUE(host.shown.empty());
}

TEST(Clamp, ADragStopsAtTheScreenEdgesOnlyWhenSwitchedOn) {
  ShapedFrame popup = Popup(100, 100, 100, 70);
  FakeDragHost host;
  host.windowOrigin = Point{100, 100};
  popup.BeginDrag(host, Point{0, 0});
  popup.FollowPointer(host, Point{5000, -140});
  EXPECT_EQ(popup.x, 5100);
  EXPECT_EQ(popup.y, -40);

  popup.clampToScreen = 1;
  popup.FollowPointer(host, Point{5000, 9000});
  EXPECT_EQ(popup.x, 540);
  EXPECT_EQ(popup.y, 480 - 70);
  popup.FollowPointer(host, Point{-5000, -9000});
  EXPECT_EQ(popup.x, 0);
  EXPECT_EQ(popup.y, 0);
  popup.EndDrag(host);
  EXPECT_EQ(host.placed.x, 0);
  EXPECT_EQ(host.placed.y, 0);
}

TEST(Clamp, TooSmallAScreenPutsTheWindowAtTheFarMargin) {
  // 640 is narrower than 700 + 2 x 10: the upper limit wins, left of the
  // margin.
  const Point p = ClampToScreen(Point{0, 0}, 700, 50, 640, 480, 10, 5);
  EXPECT_EQ(p.x, 640 - 700 - 10);
  EXPECT_EQ(p.y, 5);
  const Point q = ClampToScreen(Point{300, 300}, 100, 100, 640, 480, 10, 20);
  EXPECT_EQ(q.x, 300);
  EXPECT_EQ(q.y, 300);
  const Point r = ClampToScreen(Point{700, 470}, 100, 100, 640, 480, 10, 20);
  EXPECT_EQ(r.x, 530);
  EXPECT_EQ(r.y, 360);
}

}  // namespace
}  // namespace lexidrop::testing
