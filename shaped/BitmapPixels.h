// BitmapPixels: a copy of the bitmap selected into a device context, as one
// packed device-independent bitmap block, so that its pixels can be read
// byte by byte. The platform is reached only through the two narrow
// interfaces below; the Win32 edge implements them on GDI and on the global
// heap, the tests on plain memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shaped/PackedDib.h"

namespace lexidrop {

// Results of Capture.
constexpr int kCaptureOk = 0;
constexpr int kCaptureAlreadyHeld = 301;
constexpr int kCaptureNoHeaderBlock = 302;
constexpr int kCaptureNoPixelBlock = 303;
constexpr int kCaptureNoRows = 304;

// Where the block comes from. Allocate gives a fixed block; Reallocate may
// move it and, when it fails, leaves the old block as it was.
class BlockAllocator {
 public:
  virtual ~BlockAllocator() = default;
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void* Reallocate(void* block, std::size_t bytes) = 0;
  virtual void Free(void* block) = 0;
};

// The process heap; what the native build and its tests use.
BlockAllocator& HeapBlocks();

// What the platform says about the bitmap in the device context.
struct BitmapRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
  unsigned planes = 0;
  unsigned bitsPerPixel = 0;
};

class PixelSource {
 public:
  virtual ~PixelSource() = default;
  // The selected bitmap's record; all zero when there is none.
  virtual BitmapRecord SelectedBitmap() = 0;
  // Rows 0 to rows - 1 of that bitmap in the format `header` asks for, with
  // the colour table (or masks) written after it. With `bits` null only
  // header and table are completed. Returns the rows copied.
  virtual int ReadRows(DibHeader* header, void* bits, std::uint32_t rows) = 0;
};

// Stored pixel rows as the scan reads them. Every byte in [bits, bits +
// size) may be read; nothing beyond.
struct PixelRows {
  const std::uint8_t* bits = nullptr;  // the first stored row: the picture's bottom row
  std::size_t size = 0;
  std::size_t stride = 0;  // bytes from one stored row to the next
  int bitDepth = 0;        // bits per pixel; selects the pixel rule
  std::int32_t width = 0;  // pixels in each stored row
  std::int32_t rows = 0;   // rows stored
};

class BitmapPixels {
 public:
  // An empty holder whose block, once there is one, comes from `blocks`.
  explicit BitmapPixels(BlockAllocator& blocks = HeapBlocks());
  BitmapPixels(const BitmapPixels&) = delete;
  BitmapPixels& operator=(const BitmapPixels&) = delete;
  virtual ~BitmapPixels();

  // Copies the source's bitmap into the block. Returns kCaptureOk or one of
  // the codes 301 to 304; a holder takes one image, every later call
  // returns kCaptureAlreadyHeld and changes nothing.
  int Capture(PixelSource& source);

  // Bits per pixel as the captured bitmap reported them.
  int BitDepth() const { return bitDepth_; }
  // The header at the start of the block; null while the holder is empty.
  const DibHeader* Header() const { return header_; }
  // Where the first stored pixel row goes; null until the block has room
  // for the rows (so after 302 and 303). After 304 it is set, but what it
  // points at is not a valid image: read the rows through Rows().
  const std::uint8_t* Bits() const { return bits_; }
  // The rows as far as the block holds them; empty unless Capture succeeded.
  PixelRows Rows() const;

 private:
  BlockAllocator& blocks_;
  int bitDepth_ = 0;
  DibHeader* header_ = nullptr;
  std::uint8_t* bits_ = nullptr;
  void* block_ = nullptr;
  std::size_t imageBytes_ = 0;  // pixel bytes the platform reported, all inside the block
  bool rowsValid_ = false;
};

}  // namespace lexidrop
