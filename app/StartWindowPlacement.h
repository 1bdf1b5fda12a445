// Where the start window goes: one frame's size, centred on the primary
// screen, in signed arithmetic truncating toward zero (a screen narrower
// than the window gives a negative x).
#pragma once

#include "window/DisplayScale.h"
#include "window/Geometry.h"

namespace lexidrop {

// The window's size at 100 %: one frame.
constexpr int kStartWindowWidth = 349;
constexpr int kStartWindowHeight = 202;

// One frame of the set the scale shows, its pixels repeated as it says.
inline Size StartWindowSize(const DisplayScale& scale) {
  return scale.Layout(Point{}, Size{kStartWindowWidth, kStartWindowHeight});
}

inline Point CenteredStartWindow(int screenWidth, int screenHeight,
                                 const DisplayScale& scale = DisplayScale()) {
  const Size size = StartWindowSize(scale);
  return Point{(screenWidth - size.width) / 2, (screenHeight - size.height) / 2};
}

}  // namespace lexidrop
