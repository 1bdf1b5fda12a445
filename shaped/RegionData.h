// A region file: one region-data record in the platform's RGNDATA layout,
// a 32-byte RGNDATAHEADER followed by its rectangles, all little-endian.
// Every field is checked here, before the platform sees anything: the
// platform's own region call trusts the record's count and coordinates.
// Never switched on by the start screen: its windows take their shapes from their faces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shaped/Region.h"

namespace lexidrop {

constexpr std::uint32_t kRegionHeaderSize = 32;
constexpr std::uint32_t kRegionRectangles = 1;  // RDH_RECTANGLES, the only type there is
constexpr std::size_t kRegionRectSize = 16;

// Larger files are not read at all. Even a checkerboard face as large as a
// 2048 x 2048 screen needs fewer rectangles than this holds.
constexpr std::size_t kMaxRegionFileBytes = std::size_t{32} << 20;

// Coordinates the platform's regions can hold (27-bit signed).
constexpr std::int32_t kMinRegionCoordinate = -(1 << 27);
constexpr std::int32_t kMaxRegionCoordinate = (1 << 27) - 1;

// The region the record describes, or no region when the record is not one
// the platform could take as it is: shorter than its header, larger than
// kMaxRegionFileBytes, a header size other than 32, a type other than
// rectangles, more rectangles than the bytes hold, or a coordinate outside
// the platform's range. Rectangles with no area are dropped, as the
// platform drops them; bytes after the last rectangle are ignored.
OptionalRegion ReadRegionData(const std::uint8_t* data, std::size_t size);

}  // namespace lexidrop
