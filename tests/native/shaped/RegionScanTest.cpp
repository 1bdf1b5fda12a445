// The scan that turns a face into a window shape: the pixel rule of each
// depth at its edges, the bottom-up rows and padded strides, and the merged
// runs against the pixel-by-pixel union on many random faces.
#include <gtest/gtest.h>

#include <random>

#include "shaped/RegionScan.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/TestImage.h"

namespace lexidrop::testing {
namespace {

// Whether window pixel (x, y) is left in the shape.
bool Keeps(const OptionalRegion& shape, int x, int y) {
  return shape.has_value() && shape->Contains(x, y);
}

// One row of pixels with the given values; gives the shape of that row.
OptionalRegion ScanRow(int depth, const std::vector<std::uint32_t>& values,
                       std::uint8_t extra = 0) {
  TestImage image(depth, static_cast<int>(values.size()), 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    image.Set(static_cast<int>(i), 0, values[i], extra);
  }
  return RegionFromPixels(image.Rows(), image.width(), 1);
}

TEST(PixelRule, EightBitsIsIndex253WhateverTheColourTableSays) {
  // Index 253 holds black here and index 7 holds magenta: the table is not
  // consulted, only the index.
  TestImage image(8, 4, 1);
  image.Set(0, 0, 253);
  image.Set(1, 0, 7);
  image.Set(2, 0, 252);
  image.Set(3, 0, 254);
  FakeBitmap bitmap(image, 8);
  bitmap.colorTable.assign(256, 0x00FFFFFF);
  bitmap.colorTable[253] = 0x00000000;
  bitmap.colorTable[7] = 0x00FF00FF;
  BitmapPixels pixels;
  ASSERT_EQ(pixels.Capture(bitmap), kCaptureOk);
  const OptionalRegion shape = RegionFromBitmap(pixels, 4, 1);
  ASSERT_TRUE(shape.has_value());
  EXPECT_FALSE(Keeps(shape, 0, 0));
  EXPECT_TRUE(Keeps(shape, 1, 0));
  EXPECT_TRUE(Keeps(shape, 2, 0));
  EXPECT_TRUE(Keeps(shape, 3, 0));
}

TEST(PixelRule, SixteenBitsIsExactly7C1F) {
  // Magenta in 5-6-5 (0xF81F), with the top bit set, or off by one bit in
  // any channel is not transparent.
  const OptionalRegion shape =
      ScanRow(16, {0x7C1F, 0xFC1F, 0xF81F, 0x7C1E, 0x7C3F, 0x781F, 0x1F7C, 0x7C1F});
  ASSERT_TRUE(shape.has_value());
  for (int x = 1; x <= 6; ++x) {
    EXPECT_TRUE(Keeps(shape, x, 0)) << x;
  }
  EXPECT_FALSE(Keeps(shape, 0, 0));
  EXPECT_FALSE(Keeps(shape, 7, 0));
}

TEST(PixelRule, TwentyFourBitsIsExactlyFF00FF) {
  const OptionalRegion shape = ScanRow(24, {0xFF00FF, 0xFE00FF, 0xFF01FF, 0xFF00FE, 0x00FF00});
  ASSERT_TRUE(shape.has_value());
  EXPECT_FALSE(Keeps(shape, 0, 0));
  for (int x = 1; x <= 4; ++x) {
    EXPECT_TRUE(Keeps(shape, x, 0)) << x;
  }
}

TEST(PixelRule, ThirtyTwoBitsIgnoresTheFourthByte) {
  for (std::uint8_t extra : {0x00, 0x80, 0xFF}) {
    const OptionalRegion shape = ScanRow(32, {0xFF00FF, 0xFE00FF, 0xFF01FF}, extra);
    ASSERT_TRUE(shape.has_value()) << int{extra};
    EXPECT_FALSE(Keeps(shape, 0, 0)) << int{extra};
    EXPECT_TRUE(Keeps(shape, 1, 0)) << int{extra};
    EXPECT_TRUE(Keeps(shape, 2, 0)) << int{extra};
  }
}

TEST(PixelRule, DepthsWithoutARuleGiveNoRegion) {
  for (int depth : {1, 4, 15, 0}) {
    PixelRows rows;
    std::vector<std::uint8_t> bytes(64, 0xFF);  // every bit set: magenta under any reading
    rows.bits = bytes.data();
    rows.size = bytes.size();
    rows.stride = 4;
    rows.bitDepth = depth;
    rows.width = 8;
    rows.rows = 16;
    EXPECT_FALSE(RegionFromPixels(rows, 8, 16).has_value()) << depth;
  }
}

TEST(ScanShape, NoTransparentPixelGivesNoRegionAndAllTransparentGivesAnEmptyOne) {
  for (int depth : {8, 16, 24, 32}) {
    TestImage image(depth, 5, 3);
    EXPECT_FALSE(RegionFromPixels(image.Rows(), 5, 3).has_value()) << depth;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        image.SetMagenta(x, y);
      }
    }
    const OptionalRegion shape = RegionFromPixels(image.Rows(), 5, 3);
    ASSERT_TRUE(shape.has_value()) << depth;
    EXPECT_TRUE(shape->IsEmpty()) << depth;
  }
}

TEST(ScanShape, FirstStoredPixelIsTheBottomLeftWindowPixel) {
  for (int depth : {8, 16, 24, 32}) {
    TestImage image(depth, 3, 4);
    // The very first bytes of the stored rows.
    const std::uint32_t m = image.MagentaValue();
    std::uint8_t* first = image.bytes().data();
    first[0] = static_cast<std::uint8_t>(m);
    if (depth >= 16) {
      first[1] = static_cast<std::uint8_t>(m >> 8);
    }
    if (depth >= 24) {
      first[2] = static_cast<std::uint8_t>(m >> 16);
    }
    const OptionalRegion shape = RegionFromPixels(image.Rows(), 3, 4);
    ASSERT_TRUE(shape.has_value()) << depth;
    EXPECT_FALSE(Keeps(shape, 0, 3)) << depth;
    EXPECT_TRUE(Keeps(shape, 0, 0)) << depth;
    EXPECT_EQ(Rasterize(*shape, 3, 4), *ReferenceShape(image)) << depth;
  }
}

TEST(ScanShape, OddWidthsAreScannedAtThePaddedStride) {
  // Padding bytes hold the transparent value: read as pixels, they would
  // cut holes, and a wrong stride shears the diagonal.
  for (int depth : {8, 16, 24, 32}) {
    for (int width = 1; width <= 9; ++width) {
      const int height = 6;
      TestImage image(depth, width, height);
      std::fill(image.bytes().begin(), image.bytes().end(), 0xFF);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          image.Set(x, y, depth == 8 ? 1 : 0x000001);
        }
        image.SetMagenta((y * 2) % width, y);
      }
      const OptionalRegion shape = RegionFromPixels(image.Rows(), width, height);
      ASSERT_TRUE(shape.has_value()) << depth << " bits, width " << width;
      EXPECT_EQ(Rasterize(*shape, width, height), *ReferenceShape(image))
          << depth << " bits, width " << width;
    }
  }
}

TEST(ScanShape, OnlyStoredRowsInsideTheReportedImageSizeAreRead) {
  // The platform reported room for two rows and a bit; the buffer ends
  // there, so a read of a third row fails under the sanitizers.
  TestImage image(24, 5, 4);
  for (int y = 0; y < 4; ++y) {
    image.SetMagenta(1, y);
  }
  PixelRows rows = image.Rows();
  rows.size = image.stride() * 2 + 3;
  std::vector<std::uint8_t> exact(image.bytes().begin(),
                                  image.bytes().begin() + static_cast<std::ptrdiff_t>(rows.size));
  rows.bits = exact.data();
  const OptionalRegion shape = RegionFromPixels(rows, 5, 4);
  ASSERT_TRUE(shape.has_value());
  // Stored rows 0 and 1 are window rows 3 and 2; rows 0 and 1 stay whole.
  EXPECT_FALSE(Keeps(shape, 1, 3));
  EXPECT_FALSE(Keeps(shape, 1, 2));
  EXPECT_TRUE(Keeps(shape, 1, 1));
  EXPECT_TRUE(Keeps(shape, 1, 0));

  // A negative count stores no row, however many bytes there are.
  rows = image.Rows();
  rows.rows = -2;
  EXPECT_FALSE(RegionFromPixels(rows, 5, 4).has_value());
}

TEST(ScanShape, AWindowLargerThanItsFaceKeepsWhatTheFaceDoesNotCover) {
  TestImage image(8, 3, 2);
  image.SetMagenta(2, 0);
  image.SetMagenta(0, 1);
  // Window 6 x 4: stored row r is still window row 3 - r.
  const OptionalRegion shape = RegionFromPixels(image.Rows(), 6, 4);
  ASSERT_TRUE(shape.has_value());
  PixelSet expected(24, true);
  expected[2 * 6 + 2] = false;  // stored row 1, x 2
  expected[3 * 6 + 0] = false;  // stored row 0, x 0
  EXPECT_EQ(Rasterize(*shape, 6, 4), expected);
}

TEST(ScanShape, StraightSidesCostAHandfulOfRectangles) {
  // The benchmark's face: all magenta but a one-pixel border. Rows with the
  // same runs share one band, so the platform gets four rectangles, not
  // two per row.
  TestImage image(32, 349, 202);
  for (int y = 1; y < 201; ++y) {
    for (int x = 1; x < 348; ++x) {
      image.SetMagenta(x, y);
    }
  }
  const OptionalRegion shape = RegionFromPixels(image.Rows(), 349, 202);
  ASSERT_TRUE(shape.has_value());
  const std::vector<Rect> expected = {
      {0, 0, 349, 1}, {0, 1, 1, 201}, {348, 1, 349, 201}, {0, 201, 349, 202}};
  EXPECT_EQ(shape->rects, expected);
}

TEST(ScanShape, MergedRunsGiveExactlyThePixelByPixelUnion) {
  std::mt19937 rng(20261207);
  const auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int trial = 0; trial < 600; ++trial) {
    const int depth = std::vector<int>{8, 16, 24, 32}[static_cast<std::size_t>(below(4))];
    const int width = 1 + below(trial % 10 == 0 ? 120 : 24);
    const int height = 1 + below(trial % 10 == 0 ? 60 : 16);
    TestImage image(depth, width, height);
    // Noise in every byte, padding included, then magenta at one of several
    // densities, partly in runs and in repeated rows so that bands merge.
    for (auto& b : image.bytes()) {
      b = static_cast<std::uint8_t>(below(256));
    }
    const int density = std::vector<int>{0, 5, 30, 60, 95, 100}[static_cast<std::size_t>(below(6))];
    for (int y = 0; y < height; ++y) {
      if (y > 0 && below(3) == 0) {
        for (int x = 0; x < width; ++x) {
          std::memcpy(image.At(x, y), image.At(x, y - 1), static_cast<std::size_t>(depth / 8));
        }
        continue;
      }
      for (int x = 0; x < width; ++x) {
        if (below(100) < density) {
          const int run = 1 + below(4);
          for (int i = 0; i < run && x < width; ++i, ++x) {
            image.SetMagenta(x, y);
          }
        }
      }
    }
    const auto reference = ReferenceShape(image);
    const OptionalRegion shape = RegionFromPixels(image.Rows(), width, height);
    ASSERT_EQ(shape.has_value(), reference.has_value()) << "trial " << trial;
    if (shape) {
      ASSERT_EQ(Rasterize(*shape, width, height), *reference) << "trial " << trial;
      ASSERT_TRUE(IsBanded(*shape, width, height)) << "trial " << trial;
    }
  }
}

}  // namespace
}  // namespace lexidrop::testing
