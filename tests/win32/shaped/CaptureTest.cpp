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

// A DIB section of `depth` bits selected into a memory DC, with pixels
// written straight into its bottom-up rows.
class TestBitmap {
 public:
  TestBitmap(int depth, int width, int height) : depth_(depth), width_(width), height_(height) {
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* bi = reinterpret_cast<BITMAPINFO*>(info.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = width;
    bi->bmiHeader.biHeight = height;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(depth);
    if (depth <= 8) {
      // Magenta sits at index 7; index 253 (when there is one) holds
      // black: the scan must go by the index, not the colour.
      for (int i = 0; i < (1 << depth); ++i) {
        bi->bmiColors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), 0, 0};
      }
      bi->bmiColors[7 % (1 << depth)] = RGBQUAD{255, 0, 255, 0};
      if (depth == 8) {
        bi->bmiColors[253] = RGBQUAD{0, 0, 0, 0};
      }
    }
    screen_ = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen_);
    bitmap_ = CreateDIBSection(screen_, bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    stride_ = static_cast<std::size_t>((depth * width + 31) / 32 * 4);
  }
  ~TestBitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    ReleaseDC(nullptr, screen_);
  }

  HDC dc() const { return dc_; }

  // Writes the pixel's bytes (8 bits or more) as `value` in little-endian
  // order, the way the scan reads them.
  void Set(int x, int y, std::uint32_t value) {
    GdiFlush();
    auto* row =
        static_cast<std::uint8_t*>(bits_) + static_cast<std::size_t>(height_ - 1 - y) * stride_;
    const int bytes = depth_ / 8;
    for (int i = 0; i < bytes; ++i) {
      row[x * bytes + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
  }

  void Fill(std::uint8_t byte) {
    GdiFlush();
    std::memset(bits_, byte, stride_ * static_cast<std::size_t>(height_));
  }

 private:
  int depth_;
  int width_;
  int height_;
  std::size_t stride_ = 0;
  HDC screen_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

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
    TestBitmap bitmap(c.depth, c.width, height);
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
    TestBitmap bitmap(depth, 9, 3);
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
