/*
 * Parses a region file's little-endian bytes into a Region. Each field is assembled byte by byte,
 * so the host's byte order and alignment do not matter. The size, header and count checks all run
 * before any rectangle is read. A single coordinate out of range rejects the whole file rather
 * than just that rectangle.
 */
#include "shaped/RegionData.h"

namespace lexidrop {
namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

std::int32_t ReadI32(const std::uint8_t* p) {
  // For 0xFFFFFFFE, ~u is 1, so the result is -1 - 1 = -2.
  const std::uint32_t u = ReadU32(p);
  // Two's complement without relying on the conversion of large values.
  return u <= 0x7FFFFFFFu ? static_cast<std::int32_t>(u) : -static_cast<std::int32_t>(~u) - 1;
}

bool InRange(std::int32_t v) {
  return v >= kMinRegionCoordinate && v <= kMaxRegionCoordinate;
}

}  // namespace

OptionalRegion ReadRegionData(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < kRegionHeaderSize || size > kMaxRegionFileBytes) {
    return std::nullopt;
  }
  const std::uint32_t headerSize = ReadU32(data);
  const std::uint32_t type = ReadU32(data + 4);
  const std::uint32_t count = ReadU32(data + 8);
  if (headerSize != kRegionHeaderSize || type != kRegionRectangles) {
    return std::nullopt;
  }
  // Compared by division: count x 16 may not fit in 32 bits.
  if (count > (size - kRegionHeaderSize) / kRegionRectSize) {
    return std::nullopt;
  }
  Region region;
  // The count has already been bounded by the file size, so this reserves at most about two
  // million rectangles.
  region.rects.reserve(count);
  const std::uint8_t* p = data + kRegionHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i, p += kRegionRectSize) {
    const Rect r{ReadI32(p), ReadI32(p + 4), ReadI32(p + 8), ReadI32(p + 12)};
    if (!InRange(r.left) || !InRange(r.top) || !InRange(r.right) || !InRange(r.bottom)) {
      return std::nullopt;
    }
    // The range check comes first, so an out-of-range rectangle with no area still rejects the
    // file.
    if (!r.IsEmpty()) {
      region.rects.push_back(r);
    }
  }
  return region;
}

}  // namespace lexidrop
