// The platform-free half of a shaped window: its cached geometry, its flags,
// and what a left-button press, a move and a release do to them. The window
// class on the Win32 side is built on this and supplies the drag's platform
// work through DragHost. The drag is never switched on by the start screen:
// none of its shaped windows is draggable.
#pragma once

#include <cstdint>

#include "window/Geometry.h"

namespace lexidrop {

// A mouse message's position word: x in the low 16 bits, y in the high 16,
// each as a 16-bit two's complement value.
std::uint32_t PackMousePosition(std::int32_t x, std::int32_t y);
// The position a mouse message carries; both halves are signed, as a window
// left or above its parent's client area gets negative ones.
Point UnpackMousePosition(std::uint32_t packed);

// Keeps a window of `width` x `height` at `marginX`, `marginY` from the
// edges of a `screenWidth` x `screenHeight` screen. The lower limit is
// applied first and the upper one last, so on a screen too small for the
// window and its margins the window sits at the far margin, past the near
// one.
Point ClampToScreen(Point position, std::int32_t width, std::int32_t height,
                    std::int32_t screenWidth, std::int32_t screenHeight, std::int32_t marginX,
                    std::int32_t marginY);

// The platform work of a drag, in the order the drag asks for it.
class DragHost {
 public:
  virtual ~DragHost() = default;
  // Starts (or restarts) the 300 ms moving indicator.
  virtual void ArmMovingTimer() = 0;
  // Prepares the outline: a fresh brush and a copy of the window's shape.
  virtual void BeginOutline() = 0;
  // XOR-frames the outline with the window's top-left corner at (x, y), in
  // the coordinates the window's position is given in. Drawing twice at the
  // same place erases it.
  virtual void DrawOutline(std::int32_t x, std::int32_t y) = 0;
  // Named for the drag: a window class built on this one may well have a
  // capture of its own to take and give back.
  virtual void CaptureForDrag() = 0;
  virtual void ReleaseDragCapture() = 0;
  virtual Point ClientToScreen(Point client) = 0;
  virtual Size ScreenSize() = 0;
  // Moves the window to (x, y) at this size, raised and shown.
  virtual void PlaceWindow(std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height) = 0;
};

// Where a shaped window's face sits and what is drawn over it: all that the
// classes built on a shaped window (the image buttons) read of it.
struct WindowFace {
  int focusMark = 0;  // set by derived windows once they have had the focus
  // Position (parent-client coordinates for a child, screen coordinates for
  // a popup; during a drag, where the window is about to go) and size, as
  // the last WM_WINDOWPOSCHANGED said.
  std::int32_t y = 0;
  std::int32_t x = 0;
  std::int32_t height = 0;
  std::int32_t width = 0;
};

class ShapedFrame : public WindowFace {
 public:
  // Flags are 0 or 1; integers are pixels.
  int painting = 0;         // a paint is in progress
  int popupWithParent = 0;  // create as an owned popup even when given a parent
  int moving = 0;           // during a drag: pressed or moved less than 300 ms ago
  int regionBuilt = 0;      // the shape was built, or given up, for this window
  int shapingEnabled = 1;   // build the shape at the first paint
  int clampToScreen = 0;    // keep a dragged window inside the screen
  std::int32_t marginX = 0;
  std::int32_t marginY = 0;
  int draggable = 0;  // left-button drags move the window; else presses go to the parent
  int dragging = 0;
  std::int32_t grabX = 0;  // where in the window (client coordinates) the drag began
  std::int32_t grabY = 0;
  int useRegionFile = 0;  // take the shape from a region file instead of the face

  // The flags as a freshly created window has them.
  void ResetForCreate(int isDraggable);

  // Where a press at `client` lands in the parent of a window that is not
  // draggable.
  Point ForwardedPress(Point client) const;

  // The three steps of a drag; each does nothing unless it applies (begin
  // on a draggable window, follow and end while dragging).
  void BeginDrag(DragHost& host, Point client);
  void FollowPointer(DragHost& host, Point client);
  void EndDrag(DragHost& host);

  // The moving indicator's timer ran out.
  void MovingTimerExpired() { moving = 0; }
};

}  // namespace lexidrop
