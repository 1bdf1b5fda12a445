#include "shaped/ShapedFrame.h"

namespace lexidrop {

std::uint32_t PackMousePosition(std::int32_t x, std::int32_t y) {
  return (static_cast<std::uint32_t>(x) & 0xFFFFu) | (static_cast<std::uint32_t>(y) & 0xFFFFu)
                                                         << 16;
}

Point UnpackMousePosition(std::uint32_t packed) {
  const auto half = [](std::uint32_t v) {
    return static_cast<std::int32_t>(v & 0xFFFFu) - (v & 0x8000u ? 0x10000 : 0);
  };
  return Point{half(packed), half(packed >> 16)};
}

Point ClampToScreen(Point p, std::int32_t width, std::int32_t height, std::int32_t screenWidth,
                    std::int32_t screenHeight, std::int32_t marginX, std::int32_t marginY) {
  if (p.x < marginX) {
    p.x = marginX;
  }
  if (p.x > screenWidth - width - marginX) {
    p.x = screenWidth - width - marginX;
  }
  if (p.y < marginY) {
    p.y = marginY;
  }
  if (p.y > screenHeight - height - marginY) {
    p.y = screenHeight - height - marginY;
  }
  return p;
}

void ShapedFrame::ResetForCreate(int isDraggable) {
  focusMark = 0;
  painting = 0;
  draggable = isDraggable;
  dragging = 0;
  moving = 0;
  shapingEnabled = 1;
  clampToScreen = 0;
  marginX = 0;
  marginY = 0;
  useRegionFile = 0;
  regionBuilt = 0;
}

Point ShapedFrame::ForwardedPress(Point client) const {
  return Point{x + client.x, y + client.y};
}

void ShapedFrame::BeginDrag(DragHost& host, Point client) {
  if (!draggable) {
    return;
  }
  dragging = 1;
  moving = 1;
  host.ArmMovingTimer();
  // The outline is held relative to the window and drawn at the window's
  // position, so it shows exactly where a release will put the window.
  host.BeginOutline();
  host.DrawOutline(x, y);
  grabX = client.x;
  grabY = client.y;
  host.CaptureForDrag();
}

void ShapedFrame::FollowPointer(DragHost& host, Point client) {
  if (!dragging) {
    return;
  }
  moving = 1;
  host.ArmMovingTimer();
  host.DrawOutline(x, y);  // erases the one drawn last
  // The window has not moved yet, so its client origin is still where the
  // press found it; the grab point stays under the pointer.
  const Point s = host.ClientToScreen(client);
  Point next{s.x - grabX, s.y - grabY};
  if (clampToScreen) {
    const Size screen = host.ScreenSize();
    next = ClampToScreen(next, width, height, screen.width, screen.height, marginX, marginY);
  }
  x = next.x;
  y = next.y;
  host.DrawOutline(x, y);
}

void ShapedFrame::EndDrag(DragHost& host) {
  if (!dragging) {
    return;
  }
  host.DrawOutline(x, y);
  host.ReleaseDragCapture();
  host.PlaceWindow(x, y, width, height);
  dragging = 0;
}

}  // namespace lexidrop
