#include <gtest/gtest.h>

#include "app/StartWindowPlacement.h"

namespace lexidrop {
namespace {

TEST(StartWindowPlacement, CentresOnCommonScreensAndTruncatesTowardZero) {
  const struct {
    int w, h, x, y;
  } cases[] = {
      {1024, 768, 337, 283}, {800, 600, 225, 199},
      {640, 480, 145, 139},  {300, 200, -24, -1},  // narrower and lower than the window
      {350, 203, 0, 0},                            // one spare pixel each way
      {348, 201, 0, 0},                            // -1 / 2 truncates to 0, not -1
  };
  for (const auto& c : cases) {
    const Point p = CenteredStartWindow(c.w, c.h);
    EXPECT_EQ(p.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(p.y, c.y) << c.w << "x" << c.h;
  }
  // At 150 % the window is 524 x 303: y = 465 / 2 truncates.
  const Point scaled = CenteredStartWindow(1024, 768, DisplayScale::ForDpi(144));
  EXPECT_EQ(scaled.x, 250);
  EXPECT_EQ(scaled.y, 232);
}

}  // namespace
}  // namespace lexidrop
