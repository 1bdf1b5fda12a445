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

namespace lexidrop::testing {
namespace {

struct DepthCase {
  int depth;
  int width;  // odd where the rows get padding
  std::uint32_t magenta;
  std::uint32_t nearMagenta;
};

TEST(DcCapture, EveryDepthGivesTheShapeOfItsMagentaPixels) {
  const DepthCase cases[] = {
      {8, 5, 253, 7},               // index 7 shows magenta but is not index 253
      {16, 3, 0x7C1F, 0xFC1F},      // the top bit set
      {24, 3, 0xFF00FF, 0xFE00FF},  // red 254
      {32, 5, 0xFF00FF, 0xFF01FF},  // green 1
  };
  for (const DepthCase& c : cases) {
    const int height = 4;
    DibCanvas bitmap(c.depth, c.width, height);
    bitmap.Fill(0);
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
    ASSERT_TRUE(shape.has_value()) << c.depth;
    for (int y = 0; y < height; ++y) {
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

TEST(DcCapture, OneAndFourBitBitmapsGiveNoRegion) {
  for (int depth : {1, 4}) {
    DibCanvas bitmap(depth, 9, 3);
    bitmap.Fill(0xFF);
    DcBitmapPixels pixels;
    ASSERT_EQ(pixels.Capture(bitmap.dc()), kCaptureOk) << depth;
    EXPECT_EQ(pixels.BitDepth(), depth);
    EXPECT_FALSE(RegionFromBitmap(pixels, 9, 3).has_value()) << depth;
  }
}

TEST(DcCapture, ScreenCompatibleFaceIsReadAtTheScreensDepth) {
  // What the paint path captures: a bitmap compatible with the screen.
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP face = CreateCompatibleBitmap(screen, 7, 3);
  HGDIOBJ old = SelectObject(mem, face);
  RECT all = {0, 0, 7, 3};
  FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetPixel(mem, 6, 2, kMagenta);
  {
    DcBitmapPixels pixels;
    ASSERT_EQ(pixels.Capture(mem), kCaptureOk);
    EXPECT_EQ(pixels.BitDepth(), GetDeviceCaps(screen, BITSPIXEL));
    const OptionalRegion shape = RegionFromBitmap(pixels, 7, 3);
    ASSERT_TRUE(shape.has_value());
    EXPECT_FALSE(shape->Contains(6, 2));
    EXPECT_TRUE(shape->Contains(0, 0));
  }
  SelectObject(mem, old);
  DeleteObject(face);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
}

TEST(PlatformRegion, HoldsExactlyTheRectanglesGiven) {
  Region region;
  region.rects = {{0, 0, 10, 1}, {0, 1, 3, 5}, {7, 1, 10, 5}, {2, 5, 9, 6}};
  HRGN rgn = CreatePlatformRegion(region);
  ASSERT_NE(rgn, nullptr);
  for (int y = -1; y < 8; ++y) {
    for (int x = -1; x < 12; ++x) {
      EXPECT_EQ(PtInRegion(rgn, x, y) != FALSE, region.Contains(x, y)) << x << "," << y;
    }
  }
  DeleteObject(rgn);
  HRGN empty = CreatePlatformRegion(Region{});
  ASSERT_NE(empty, nullptr);
  RECT box;
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  DeleteObject(empty);
}

}  // namespace
}  // namespace lexidrop::testing
