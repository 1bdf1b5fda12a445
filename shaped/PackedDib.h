// The arithmetic of a packed device-independent bitmap: a 40-byte header,
// then a colour table of 4-byte entries (or three 4-byte colour masks), then
// the pixel rows, bottom row first, each row padded to a multiple of 4
// bytes. The header mirrors the platform's BITMAPINFOHEADER byte for byte,
// so the block can be handed to the platform as it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexidrop {

struct DibHeader {
  std::uint32_t biSize;
  std::int32_t biWidth;
  std::int32_t biHeight;
  std::uint16_t biPlanes;
  std::uint16_t biBitCount;
  std::uint32_t biCompression;
  std::uint32_t biSizeImage;
  std::int32_t biXPelsPerMeter;
  std::int32_t biYPelsPerMeter;
  std::uint32_t biClrUsed;
  std::uint32_t biClrImportant;
};
static_assert(sizeof(DibHeader) == 40, "DibHeader must match the platform's header");

constexpr std::uint32_t kDibHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

// The header asked of the platform for a bitmap of this size and format:
// bottom-up rows (positive height), uncompressed, everything else 0.
DibHeader MakeDibHeader(std::int32_t width, std::int32_t height, unsigned planes,
                        unsigned bitsPerPixel);

// Colour-table entries that follow the header: 2, 4, ..., 256 for 1 to 8
// bits per pixel, none above.
std::uint32_t ColorTableEntries(unsigned bitCount);

// Bytes from the start of one stored row to the next: the row's bits
// rounded up to whole 32-bit words. 64-bit, so absurd sizes cannot wrap.
std::uint64_t RowStride(unsigned bitCount, std::int32_t width);

// Bytes of all pixel rows as the layout has them: stride x height, or
// UINT64_MAX when that does not fit 64 bits.
std::uint64_t FullImageSize(const DibHeader& header);

// Bytes of all pixel rows as the platform reports them: the header's
// biSizeImage, or FullImageSize when it left that 0 (as it may for
// uncompressed images).
std::uint64_t ImageSize(const DibHeader& header);

// Bytes the block needs before the pixel rows, whatever the platform writes
// after the header when it completes it: a full colour table, or three
// colour masks when it answers with BI_BITFIELDS.
std::uint64_t HeaderRoom(unsigned bitCount);

// Offset of the first pixel row, after what the platform actually wrote:
// the header as long as it says it is, then its colour table, or the three
// masks of a BI_BITFIELDS answer.
std::uint64_t BitsOffset(const DibHeader& header);

}  // namespace lexidrop
