// Points and sizes in pixels, shared by every window of the program.
#pragma once

#include <cstdint>

namespace lexidrop {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

}  // namespace lexidrop
