// Captures of real bitmaps through GetDIBits, at every depth the scan knows
// and two it does not, and the shapes the scan makes of them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "shaped/RegionScan.h"
#include "shaped/win32/DcBitmapPixels.h"
#include "shaped/win32/PlatformRegion.h"
#include "tests/support/win32/ShapedTestWindows.h"
#include "window/win32/Owners.h"

namespace lexidrop::testing {
namespace {

struct DepthCase {
  int depth;
  int width;  // odd where the rows get padding
  std::uint32_t magenta;
  std::uint32_t nearMagenta;
};

TEST(DcCapture, EveryDepthFromEightBitsGivesTheShapeOfItsMagentaPixels) {
  const DepthCase cases[] = {
      {1, 9, 0, 0},  // no shape below eight bits
      {4, 9, 0, 0},
      {8, 5, 253, 7},               // index 7 shows magenta but is not index 253
      {16, 3, 0x7C1F, 0xFC1F},      // the top bit set
      {24, 3, 0xFF00FF, 0xFE00FF},  // red 254
      {32, 5, 0xFF00FF, 0xFF01FF},  // green 1
  };
  for (const DepthCase& c : cases) {
    const int height = 4;
    DibCanvas bitmap(c.depth, c.width, height);
    bitmap.Fill(c.depth < 8 ? 0xFF : 0);
    bitmap.Set(0, height - 1, c.magenta);  // the first stored pixel
    bitmap.Set(c.width - 1, 0, c.magenta);
    bitmap.Set(1, 1, c.nearMagenta);
    bitmap.Set(2, 2, c.magenta);

    DcBitmapPixels pixels;
    ASSERT_EQ(pixels.Capture(bitmap.dc()), kCaptureOk) << c.depth;
    EXPECT_EQ(pixels.BitDepth(), c.depth);
    ASSERT_NE(pixels.Header(), nullptr);
    EXPECT_EQ(pixels.Header()->biWidth, c.width);
    EXPECT_EQ(pixels.Header()->biHeight, height);

    const OptionalRegion shape = RegionFromBitmap(pixels, c.width, height);
    ASSERT_EQ(shape.has_value(), c.depth >= 8) << c.depth;
    for (int y = 0; y < height && c.depth >= 8; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool hole =
            (x == 0 && y == height - 1) || (x == c.width - 1 && y == 0) || (x == 2 && y == 2);
        EXPECT_EQ(shape->Contains(x, y), !hole) << c.depth << " bits at " << x << "," << y;
      }
    }

    // A second capture changes nothing.
    const DibHeader* header = pixels.Header();
    const std::uint8_t* bits = pixels.Bits();
    EXPECT_EQ(pixels.Capture(bitmap.dc()), kCaptureAlreadyHeld);
    EXPECT_EQ(pixels.Header(), header);
    EXPECT_EQ(pixels.Bits(), bits);
  }
}

TEST(DcCapture, ScreenCompatibleFaceIsReadAtTheScreensDepth) {
  // What the paint path captures: a bitmap compatible with the screen.
  const ScreenDc screen;
  const MemoryDc mem(screen.get());
  const BitmapHandle face(CreateCompatibleBitmap(screen.get(), 7, 3));
  const Selection selected(mem.get(), face.get());
  const RECT all = {0, 0, 7, 3};
  FillRect(mem.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(mem.get(), 6, 2, kMagenta);
  DcBitmapPixels pixels;
  ASSERT_EQ(pixels.Capture(mem.get()), kCaptureOk);
  EXPECT_EQ(pixels.BitDepth(), GetDeviceCaps(screen.get(), BITSPIXEL));
  const OptionalRegion shape = RegionFromBitmap(pixels, 7, 3);
  ASSERT_TRUE(shape.has_value());
  EXPECT_FALSE(shape->Contains(6, 2));
  EXPECT_TRUE(shape->Contains(0, 0));
}

TEST(PlatformRegion, HoldsExactlyTheRectanglesGiven) {
  Region region;
  region.rects = {{0, 0, 10, 1}, {0, 1, 3, 5}, {7, 1, 10, 5}, {2, 5, 9, 6}};
  const RegionHandle rgn(CreatePlatformRegion(region));
  ASSERT_TRUE(rgn);
  for (int y = -1; y < 8; ++y) {
    for (int x = -1; x < 12; ++x) {
      EXPECT_EQ(PtInRegion(rgn.get(), x, y) != FALSE, region.Contains(x, y)) << x << "," << y;
    }
  }
  const RegionHandle empty(CreatePlatformRegion(Region{}));
  ASSERT_TRUE(empty);
  RECT box;
  EXPECT_EQ(GetRgnBox(empty.get(), &box), NULLREGION);
}

}  // namespace
}  // namespace lexidrop::testing
