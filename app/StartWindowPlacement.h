// Where the start window goes: one frame's size, centred on the primary
// screen, in signed arithmetic truncating toward zero (a screen narrower
// than the window gives a negative x).
#pragma once

#include "window/Geometry.h"

namespace lexidrop {

constexpr int kStartWindowWidth = 349;
constexpr int kStartWindowHeight = 202;

constexpr Point CenteredStartWindow(int screenWidth, int screenHeight) {
  return Point{(screenWidth - kStartWindowWidth) / 2, (screenHeight - kStartWindowHeight) / 2};
}

}  // namespace lexidrop
