#include <gtest/gtest.h>

#include "window/DisplayScale.h"

namespace lexidrop {
namespace {

// The screens users have, from 100 % to 400 %, and DPIs between them: the
// set shown, its pixel factor, and the start window's frame (349 x 202 at
// 100 %) and gesture row (x 54 to 280, buttons meeting at 115 and 216) laid
// out by the one rule.
TEST(DisplayScale, ChoosesASetAndLaysOutTheWindowAtEveryDpi) {
  const struct {
    std::int32_t dpi, percent, factor, width, height;
  } cases[] = {
      {96, 100, 1, 349, 202},        {120, 125, 1, 436, 253},
      {144, 150, 1, 524, 303},       {168, 175, 1, 611, 354},
      {192, 200, 1, 698, 404},       {240, 125, 2, 872, 506},
      {288, 150, 2, 1048, 606},      {336, 175, 2, 1222, 708},
      {384, 200, 2, 1396, 808},      {100, 100, 1, 349, 202},
      {107, 100, 1, 349, 202},       {108, 125, 1, 436, 253},  // a tie: larger
      {131, 125, 1, 436, 253},       {133, 150, 1, 524, 303},
      {200, 200, 1, 698, 404},       {215, 200, 1, 698, 404},
      {216, 125, 2, 872, 506},       {264, 150, 2, 1048, 606},
      {480, 125, 4, 1744, 1012},     {72, 100, 1, 349, 202},
      {0, 100, 1, 349, 202},         {-144, 100, 1, 349, 202},
      {1000000, 200, 8, 5584, 3232},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    const DisplayScale scale = DisplayScale::ForDpi(c.dpi);
    EXPECT_EQ(scale.Dpi(), c.dpi > 0 ? c.dpi : kBaseDpi);
    EXPECT_EQ(scale.SetPercent(), c.percent);
    EXPECT_EQ(scale.PixelFactor(), c.factor);
    EXPECT_EQ(scale.BitmapId(137), 137 + kPictureSetIdStep * scale.SetIndex());
    EXPECT_EQ(kPictureSetPercents[scale.SetIndex()], c.percent);
    const Size frame = scale.Layout(Point{}, Size{349, 202});
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.height, c.height);
    // Neighbours still meet, whatever each edge's rounding.
    const Size right = scale.Layout(Point{54, 109}, Size{61, 16});
    const Size shift = scale.Layout(Point{115, 109}, Size{101, 16});
    const Size middle = scale.Layout(Point{216, 109}, Size{64, 16});
    EXPECT_EQ(scale.Layout(54) + right.width, scale.Layout(115));
    EXPECT_EQ(scale.Layout(115) + shift.width, scale.Layout(216));
    EXPECT_EQ(scale.Layout(216) + middle.width, scale.Layout(280));
    EXPECT_EQ(right.height, scale.Layout(125) - scale.Layout(109));
  }
  // Half up, below zero too: at 150 %, 4.5 -> 5, -4.5 -> -4, -7.5 -> -7.
  const DisplayScale half = DisplayScale::ForDpi(144);
  EXPECT_EQ(half.Layout(3), 5);
  EXPECT_EQ(half.Layout(-3), -4);
  EXPECT_EQ(half.Layout(-5), -7);
  EXPECT_EQ(DisplayScale(), DisplayScale::ForDpi(kBaseDpi));
  EXPECT_NE(DisplayScale::ForDpi(144), DisplayScale::ForDpi(145));  // another DPI, same set
}

}  // namespace
}  // namespace lexidrop
