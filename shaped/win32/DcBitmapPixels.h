// BitmapPixels on the platform: the bitmap selected into a device context,
// read with GetDIBits into a block of the global heap.
#pragma once

#include <windows.h>

#include "shaped/BitmapPixels.h"

namespace lexidrop {

// GlobalAlloc (GMEM_FIXED), GlobalReAlloc (GMEM_MOVEABLE, so the block may
// move as it grows) and GlobalFree.
BlockAllocator& GlobalBlocks();

// The bitmap currently selected into a device context (GetCurrentObject,
// GetObject, GetDIBits with DIB_RGB_COLORS from row 0).
class DcPixelSource : public PixelSource {
 public:
  explicit DcPixelSource(HDC dc) : dc_(dc) {}
  BitmapRecord SelectedBitmap() override;
  int ReadRows(DibHeader* header, void* bits, std::uint32_t rows) override;

 private:
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
};

class DcBitmapPixels : public BitmapPixels {
 public:
  DcBitmapPixels() : BitmapPixels(GlobalBlocks()) {}
  using BitmapPixels::Capture;
  // Copies the bitmap selected into `dc`: kCaptureOk, or 301 to 304.
  int Capture(HDC dc);
};

}  // namespace lexidrop
