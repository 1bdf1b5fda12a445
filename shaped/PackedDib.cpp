/*
 * Derives the sizes and offsets of a packed bitmap block from header fields. A caller can
 * therefore size the block before the platform completes the header, using HeaderRoom. After
 * completion, BitsOffset locates the rows and ImageSize or FullImageSize measures them. Sizes are
 * computed in 64 bits.
 */
#include "shaped/PackedDib.h"

#include <algorithm>

namespace lexidrop {

DibHeader MakeDibHeader(std::int32_t width, std::int32_t height, unsigned planes,
                        unsigned bitsPerPixel) {
  DibHeader h{};
  h.biSize = kDibHeaderSize;
  h.biWidth = width;
  h.biHeight = height;
  // Planes are folded into the bit count: a 4-plane, 1-bit bitmap asks for 4 bits per pixel in one
  // plane.
  h.biPlanes = 1;
  h.biBitCount = static_cast<std::uint16_t>(planes * bitsPerPixel);
  h.biCompression = kBiRgb;
  return h;
}

std::uint32_t ColorTableEntries(unsigned bitCount) {
  if (bitCount >= 1 && bitCount <= 8) {
    return 1u << bitCount;
  }
  return 0;
}

std::uint64_t RowStride(unsigned bitCount, std::int32_t width) {
  if (width <= 0) {
    return 0;
  }
  const std::uint64_t bitsPerRow = std::uint64_t{bitCount} * static_cast<std::uint64_t>(width);
  // Bits are rounded up to whole 32-bit words, then given in bytes: width 5 at 24 bits is 120
  // bits, which is 4 words and a stride of 16.
  return (bitsPerRow + 31) / 32 * 4;
}

std::uint64_t FullImageSize(const DibHeader& header) {
  const std::int64_t height = header.biHeight;
  // A negative height marks top-down rows, so only its magnitude counts; widening to 64 bits keeps
  // negating INT32_MIN defined.
  const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
  const std::uint64_t stride = RowStride(header.biBitCount, header.biWidth);
  if (stride != 0 && rows > UINT64_MAX / stride) {
    return UINT64_MAX;  // no block can hold it; callers refuse such sizes
  }
  return stride * rows;
}

std::uint64_t ImageSize(const DibHeader& header) {
  return header.biSizeImage != 0 ? header.biSizeImage : FullImageSize(header);
}

std::uint64_t HeaderRoom(unsigned bitCount) {
  return kDibHeaderSize +
         4 * std::uint64_t{std::max<std::uint32_t>(ColorTableEntries(bitCount), 3)};
}

std::uint64_t BitsOffset(const DibHeader& header) {
  // A header claiming fewer than 40 bytes is treated as 40.
  const std::uint64_t headerBytes = std::max<std::uint32_t>(header.biSize, kDibHeaderSize);
  std::uint64_t tableEntries = ColorTableEntries(header.biBitCount);
  if (tableEntries == 0 && header.biCompression == kBiBitfields) {
    tableEntries = 3;
  }
  return headerBytes + 4 * tableEntries;
}

}  // namespace lexidrop
