// The shape of a face: every pixel of the transparent colour, magenta, is
// cut out of the window's rectangle.
#pragma once

#include <cstdint>

#include "shaped/BitmapPixels.h"
#include "shaped/Region.h"

namespace lexidrop {

// The transparent colour's 8-bit palette index: where the standard system
// palette keeps magenta, and where every 8-bit picture of the program has it.
constexpr std::uint8_t kMagentaIndex = 253;
// Magenta in the 16-bit 5-5-5 format, top bit clear.
constexpr std::uint16_t kMagenta555 = 0x7C1F;

// The window's shape for a face of `width` x `height` pixels whose rows are
// `pixels`: the window rectangle minus every transparent pixel, in window
// coordinates. The first stored row is the window's bottom row.
//
// A pixel is transparent when, exactly:
//   8 bits   its value is 253 (the colour table is not consulted);
//   16 bits  its little-endian value is 0x7C1F;
//   24, 32   its first three bytes are 255, 0, 255 (any fourth byte).
// Other depths examine nothing.
//
// Gives no region when no pixel is transparent (or the depth has no rule),
// and an empty region when every pixel is. Only rows that lie wholly inside
// the readable bytes are scanned, and only pixels that lie inside a stored
// row; anything the rows do not cover stays opaque.
OptionalRegion RegionFromPixels(const PixelRows& pixels, std::int32_t width, std::int32_t height);

// The same over a holder after a successful Capture.
OptionalRegion RegionFromBitmap(const BitmapPixels& pixels, std::int32_t width,
                                std::int32_t height);

}  // namespace lexidrop
