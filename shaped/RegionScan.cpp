#include "shaped/RegionScan.h"

#include <algorithm>
#include <vector>

namespace lexidrop {
namespace {

// One rule per depth, inlined into the row loop so that the scan stays a
// straight pass over the bytes.
template <int kBytes>
bool IsTransparent(const std::uint8_t* p);

template <>
bool IsTransparent<1>(const std::uint8_t* p) {
  return p[0] == kMagentaIndex;
}

template <>
bool IsTransparent<2>(const std::uint8_t* p) {
  return p[0] == (kMagenta555 & 0xFF) && p[1] == (kMagenta555 >> 8);
}

template <>
bool IsTransparent<3>(const std::uint8_t* p) {
  return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

template <>
bool IsTransparent<4>(const std::uint8_t* p) {
  return IsTransparent<3>(p);
}

// Transparent pixels are merged into runs and the shape is collected as the
// opaque runs between them, row by row from the top. This is the same set
// of pixels as uniting one-pixel regions for every transparent pixel and
// turning the union inside out against the window rectangle, without the
// cost of one region operation per pixel.
template <int kBytes>
OptionalRegion Scan(const PixelRows& pixels, std::int32_t width, std::int32_t height) {
  // What the rows can supply without reading past them.
  std::int32_t columns = std::min(width, pixels.width);
  columns = static_cast<std::int32_t>(std::min<std::size_t>(
      static_cast<std::size_t>(std::max(columns, 0)), pixels.stride / kBytes));
  const std::size_t fitting = pixels.stride == 0 ? 0 : pixels.size / pixels.stride;
  // Clamped before the widening: a negative row count stores no row.
  const std::int32_t stored = std::max(std::min(height, pixels.rows), 0);
  const std::int32_t scanned =
      static_cast<std::int32_t>(std::min<std::size_t>(fitting, static_cast<std::size_t>(stored)));
  // A stride shorter than a row of `columns` pixels cannot happen after the
  // clamp above; a partial last row is never read.
  if (columns <= 0 || scanned <= 0 || pixels.bits == nullptr) {
    return std::nullopt;
  }

  BandedRegionBuilder builder;
  std::vector<BandedRegionBuilder::Run> runs;
  const std::vector<BandedRegionBuilder::Run> fullRow = {{0, width}};
  bool anyTransparent = false;
  for (std::int32_t y = 0; y < height; ++y) {
    // Stored row r is window row height - 1 - r.
    const std::int32_t r = height - 1 - y;
    if (r >= scanned) {
      builder.AddRow(y, fullRow);
      continue;
    }
    runs.clear();
    const std::uint8_t* p = pixels.bits + static_cast<std::size_t>(r) * pixels.stride;
    std::int32_t x = 0;
    while (x < columns) {
      const std::int32_t opaqueStart = x;
      while (x < columns && !IsTransparent<kBytes>(p + static_cast<std::size_t>(x) * kBytes)) {
        ++x;
      }
      if (x == columns) {
        // Pixels past the stored row (a window wider than its face) stay.
        runs.push_back({opaqueStart, width});
        break;
      }
      if (x > opaqueStart) {
        runs.push_back({opaqueStart, x});
      }
      anyTransparent = true;
      while (x < columns && IsTransparent<kBytes>(p + static_cast<std::size_t>(x) * kBytes)) {
        ++x;
      }
      if (x == columns && columns < width) {
        runs.push_back({columns, width});
      }
    }
    builder.AddRow(y, runs);
  }
  if (!anyTransparent) {
    return std::nullopt;
  }
  return builder.Finish();
}

}  // namespace

OptionalRegion RegionFromPixels(const PixelRows& pixels, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) {
    return std::nullopt;
  }
  switch (pixels.bitDepth) {
    case 8:
      return Scan<1>(pixels, width, height);
    case 16:
      return Scan<2>(pixels, width, height);
    case 24:
      return Scan<3>(pixels, width, height);
    case 32:
      return Scan<4>(pixels, width, height);
    default:
      return std::nullopt;
  }
}

OptionalRegion RegionFromBitmap(const BitmapPixels& pixels, std::int32_t width,
                                std::int32_t height) {
  return RegionFromPixels(pixels.Rows(), width, height);
}

}  // namespace lexidrop
