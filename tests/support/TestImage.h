// Faces for the scan tests: stored rows in the packed layout (bottom row
// first, rows padded to 4 bytes), written by window coordinates, and the
// shape a face must get, worked out pixel by pixel the long way.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "shaped/BitmapPixels.h"
#include "shaped/Region.h"

namespace lexidrop::testing {

class TestImage {
 public:
  TestImage(int bitDepth, int width, int height)
      : bitDepth_(bitDepth),
        width_(width),
        height_(height),
        stride_(static_cast<std::size_t>((bitDepth * width + 31) / 32 * 4)),
        bytes_(stride_ * static_cast<std::size_t>(height), 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t stride() const { return stride_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  // The pixel's bytes as stored, for window pixel (x, y).
  std::uint8_t* At(int x, int y) {
    const std::size_t row = static_cast<std::size_t>(height_ - 1 - y);
    return bytes_.data() + row * stride_ + static_cast<std::size_t>(x * bitDepth_ / 8);
  }

  // 8 bits: the index; 16 bits: the 16-bit value; 24 and 32 bits: 0xRRGGBB
  // (the fourth byte of a 32-bit pixel is `extra`).
  void Set(int x, int y, std::uint32_t value, std::uint8_t extra = 0) {
    std::uint8_t* p = At(x, y);
    switch (bitDepth_) {
      case 8:
        p[0] = static_cast<std::uint8_t>(value);
        break;
      case 16:
        p[0] = static_cast<std::uint8_t>(value);
        p[1] = static_cast<std::uint8_t>(value >> 8);
        break;
      default:
        p[0] = static_cast<std::uint8_t>(value);        // blue
        p[1] = static_cast<std::uint8_t>(value >> 8);   // green
        p[2] = static_cast<std::uint8_t>(value >> 16);  // red
        if (bitDepth_ == 32) {
          p[3] = extra;
        }
        break;
    }
  }

  void SetMagenta(int x, int y) { Set(x, y, MagentaValue()); }

  std::uint32_t MagentaValue() const {
    return bitDepth_ == 8 ? 253u : bitDepth_ == 16 ? 0x7C1Fu : 0xFF00FFu;
  }

  PixelRows Rows() const {
    PixelRows rows;
    rows.bits = bytes_.data();
    rows.size = bytes_.size();
    rows.stride = stride_;
    rows.bitDepth = bitDepth_;
    rows.width = width_;
    rows.rows = height_;
    return rows;
  }

 private:
  int bitDepth_;
  int width_;
  int height_;
  std::size_t stride_;
  std::vector<std::uint8_t> bytes_;
};

// A shape as one flag per window pixel, row by row.
using PixelSet = std::vector<bool>;

inline PixelSet Rasterize(const Region& region, int width, int height) {
  PixelSet set(static_cast<std::size_t>(width * height), false);
  for (const Rect& r : region.rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (x >= 0 && x < width && y >= 0 && y < height) {
          set[static_cast<std::size_t>(y * width + x)] = true;
        }
      }
    }
  }
  return set;
}

// The shape the long way round, pixel by pixel: a window pixel is cut out
// when its stored row lies wholly inside the readable bytes, the pixel lies
// inside that row and it has the transparent colour of its depth. None when
// nothing is cut or the depth has no rule.
inline std::optional<PixelSet> ReferenceShape(const PixelRows& p, std::int32_t width,
                                              std::int32_t height) {
  int bytes = 0;
  switch (p.bitDepth) {
    case 8:
      bytes = 1;
      break;
    case 16:
      bytes = 2;
      break;
    case 24:
      bytes = 3;
      break;
    case 32:
      bytes = 4;
      break;
    default:
      return std::nullopt;
  }
  if (width <= 0 || height <= 0 || p.stride == 0 || p.bits == nullptr) {
    return std::nullopt;
  }
  PixelSet shape(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), true);
  bool cut = false;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::size_t r = static_cast<std::size_t>(height - 1 - y);
    if (static_cast<std::int64_t>(r) >= p.rows || (r + 1) * p.stride > p.size) {
      continue;
    }
    for (std::int32_t x = 0; x < width && x < p.width; ++x) {
      const std::size_t at = static_cast<std::size_t>(x) * static_cast<std::size_t>(bytes);
      if (at + static_cast<std::size_t>(bytes) > p.stride) {
        break;
      }
      const std::uint8_t* px = p.bits + r * p.stride + at;
      const bool magenta = bytes == 1   ? px[0] == 253
                           : bytes == 2 ? (px[0] | px[1] << 8) == 0x7C1F
                                        : px[0] == 0xFF && px[1] == 0 && px[2] == 0xFF;
      if (magenta) {
        shape[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(x)] = false;
        cut = true;
      }
    }
  }
  if (!cut) {
    return std::nullopt;
  }
  return shape;
}

inline std::optional<PixelSet> ReferenceShape(const TestImage& image) {
  return ReferenceShape(image.Rows(), image.width(), image.height());
}

// Whether the rectangles are what the platform can take without sorting:
// non-empty, inside the window, in bands from the top, sorted and disjoint
// within a band, and bands not overlapping.
inline bool IsBanded(const Region& region, int width, int height) {
  const Rect* prev = nullptr;
  for (const Rect& r : region.rects) {
    if (r.IsEmpty() || r.left < 0 || r.top < 0 || r.right > width || r.bottom > height) {
      return false;
    }
    if (prev != nullptr) {
      const bool sameBand = r.top == prev->top && r.bottom == prev->bottom;
      // Runs of one band are separated by at least one pixel: touching runs
      // would have been one.
      if (sameBand ? r.left <= prev->right : r.top < prev->bottom) {
        return false;
      }
    }
    prev = &r;
  }
  return true;
}

}  // namespace lexidrop::testing
