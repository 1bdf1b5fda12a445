// Where an attached window goes, and where the slices of a skinned face are
// painted.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shaped/Attachment.h"
#include "shaped/SliceLayout.h"

namespace lexidrop::testing {
namespace {

bool Same(const Placement& a, const Placement& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST(Attachment, EachModePlacesTheWindowAndUnnamedModesLeaveItAlone) {
  // Reference at (50, 40), 300 x 200; the window at (7, 8), 20 x 15.
  const Placement self{7, 8, 20, 15};
  const Placement reference{50, 40, 300, 200};
  const std::pair<std::int32_t, Placement> cases[] = {
      {AttachTop, {0, 0, 300, 15}},
      {AttachLeft, {0, 0, 20, 200}},
      {AttachRight, {280, 0, 20, 200}},
      {AttachBottom, {0, 185, 300, 15}},
      {AttachTopRight, {280, 0, 20, 15}},
      {AttachBottomLeft, {0, 185, 20, 15}},
      {AttachBottomRight, {280, 185, 20, 15}},
      {AttachOutsideLeft, {30, 40, 20, 15}},
      {AttachFill, {0, 0, 300, 200}},
      {0, self},
      {5, self},
      {10, self},
      {665, self},
      {667, self},
      {-1, self},
  };
  for (const auto& [mode, expected] : cases) {
    EXPECT_TRUE(Same(AttachedPlacement(mode, self, reference), expected)) << mode;
  }
}

// Which slice paints each pixel of a width x height face; -1 for none, -2
// for more than one.
std::vector<int> Coverage(const std::vector<SliceDraw>& draws, int width, int height) {
  std::vector<int> owner(static_cast<std::size_t>(width * height), -1);
  for (const SliceDraw& d : draws) {
    for (int y = d.y; y < d.y + d.height; ++y) {
      for (int x = d.x; x < d.x + d.width; ++x) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
          int& o = owner[static_cast<std::size_t>(y * width + x)];
          o = o == -1 ? d.index : -2;
        }
      }
    }
  }
  return owner;
}

TEST(SliceLayout, NineSlicesTileTheFaceOnceWithCornersAtNaturalSize) {
  // Corners 6 x 5 on top, 4 x 3 at the bottom; edges as thick as their
  // corners.
  std::array<SliceSize, kSliceCount> s;
  s[3] = {6, 5};
  s[5] = {6, 5};
  s[0] = {4, 3};
  s[2] = {4, 3};
  s[4] = {1, 5};
  s[1] = {1, 3};
  s[6] = {6, 1};
  s[7] = {6, 1};
  s[8] = {2, 2};
  const int W = 31;
  const int H = 17;
  const std::vector<SliceDraw> draws = SliceLayout(true, s, W, H);
  std::vector<int> order;
  for (const SliceDraw& d : draws) {
    order.push_back(d.index);
    EXPECT_EQ(d.stretch, !(d.index == 0 || d.index == 2 || d.index == 3 || d.index == 5))
        << d.index;
  }
  EXPECT_EQ(order, (std::vector<int>{3, 4, 5, 6, 8, 7, 0, 1, 2}));
  const std::vector<int> owner = Coverage(draws, W, H);
  const auto at = [&](int x, int y) { return owner[static_cast<std::size_t>(y * W + x)]; };
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      ASSERT_GE(at(x, y), 0) << x << "," << y;
    }
  }
  EXPECT_EQ(at(0, 0), 3);
  EXPECT_EQ(at(5, 4), 3);
  EXPECT_EQ(at(6, 0), 4);
  EXPECT_EQ(at(W - 1, 0), 5);
  EXPECT_EQ(at(0, 5), 6);
  EXPECT_EQ(at(15, 8), 8);
  EXPECT_EQ(at(W - 1, 5), 7);
  EXPECT_EQ(at(0, H - 1), 0);
  EXPECT_EQ(at(4, H - 1), 1);
  EXPECT_EQ(at(W - 1, H - 1), 2);
}

TEST(SliceLayout, EachPieceTakesTheSizesOfItsOwnNeighbours) {
  // Every slice of its own size, so that a piece measured against the
  // wrong corner lands somewhere else.
  std::array<SliceSize, kSliceCount> s;
  for (int i = 0; i < kSliceCount; ++i) {
    s[static_cast<std::size_t>(i)] = {10 + i, 20 + 2 * i};
  }
  const int W = 100;
  const int H = 90;
  const auto w = [&s](int i) { return s[static_cast<std::size_t>(i)].width; };
  const auto h = [&s](int i) { return s[static_cast<std::size_t>(i)].height; };
  // Each piece as {index, x, y, width, height, stretched}.
  const auto expectPieces = [](const std::vector<SliceDraw>& drawn,
                               const std::vector<std::vector<int>>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const SliceDraw& d = drawn[i];
      EXPECT_EQ((std::vector<int>{d.index, d.x, d.y, d.width, d.height, d.stretch ? 1 : 0}),
                expected[i])
          << "piece " << i;
    }
  };
  expectPieces(SliceLayout(true, s, W, H), {{3, 0, 0, w(3), h(3), 0},
                                            {4, w(3), 0, W - w(3) - w(5), h(4), 1},
                                            {5, W - w(5), 0, w(5), h(5), 0},
                                            {6, 0, h(3), w(6), H - h(3) - h(0), 1},
                                            {8, w(3), h(3), W - w(3) - w(5), H - h(3) - h(0), 1},
                                            {7, W - w(7), h(5), w(7), H - h(5) - h(2), 1},
                                            {0, 0, H - h(0), w(0), h(0), 0},
                                            {1, w(0), H - h(1), W - w(0) - w(2), h(1), 1},
                                            {2, W - w(2), H - h(2), w(2), h(2), 0}});
  // Three slices: the ends and the middle, each stretched to the full height.
  expectPieces(
      SliceLayout(false, s, W, H),
      {{6, 0, 0, w(6), H, 1}, {8, w(6), 0, W - w(6) - w(7), H, 1}, {7, W - w(7), 0, w(7), H, 1}});
}

TEST(SliceLayout, WindowNarrowerThanItsCornersPassesNegativeSizesOn) {
  std::array<SliceSize, kSliceCount> s;
  s[3] = {30, 10};
  s[5] = {25, 10};
  s[0] = {30, 10};
  s[2] = {25, 10};
  s[4] = {8, 10};
  const std::vector<SliceDraw> draws = SliceLayout(true, s, 40, 15);
  ASSERT_EQ(draws[1].index, 4);
  EXPECT_EQ(draws[1].x, 30);
  EXPECT_EQ(draws[1].width, 40 - 30 - 25);
  EXPECT_EQ(draws[2].x, 15);  // top-right corner over the top-left one
  EXPECT_EQ(draws[4].height, 15 - 10 - 10);
}

}  // namespace
}  // namespace lexidrop::testing
