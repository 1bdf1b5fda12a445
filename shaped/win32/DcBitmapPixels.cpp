/*
 * Backs BitmapPixels with the platform. A PixelSource reads whatever bitmap a device context has
 * selected, and an allocator works over the global heap; DcBitmapPixels::Capture(HDC) joins the
 * two.
 */
#include "shaped/win32/DcBitmapPixels.h"

namespace lexidrop {
namespace {

class GlobalHeap : public BlockAllocator {
 public:
  void* Allocate(std::size_t bytes) override { return GlobalAlloc(GMEM_FIXED, bytes); }
  // A fixed block's handle is its address, before and after it moves.
  void* Reallocate(void* block, std::size_t bytes) override {
    return GlobalReAlloc(static_cast<HGLOBAL>(block), bytes, GMEM_MOVEABLE);
  }
  void Free(void* block) override { GlobalFree(static_cast<HGLOBAL>(block)); }
};

}  // namespace

BlockAllocator& GlobalBlocks() {
  // One allocator for the whole process, made at first use and shared by reference.
  static GlobalHeap heap;
  return heap;
}

BitmapRecord DcPixelSource::SelectedBitmap() {
  BitmapRecord record;
  // Kept for ReadRows, so SelectedBitmap must run first. A failed lookup nulls it, and ReadRows
  // then returns 0.
  bitmap_ = static_cast<HBITMAP>(GetCurrentObject(dc_, OBJ_BITMAP));
  BITMAP bm = {};
  if (bitmap_ == nullptr || GetObjectW(bitmap_, sizeof bm, &bm) == 0) {
    bitmap_ = nullptr;
    // The record stays as default-constructed when no bitmap is selected or it cannot be
    // described.
    return record;
  }
  record.width = bm.bmWidth;
  record.height = bm.bmHeight;
  record.planes = bm.bmPlanes;
  record.bitsPerPixel = bm.bmBitsPixel;
  return record;
}

int DcPixelSource::ReadRows(DibHeader* header, void* bits, std::uint32_t rows) {
  if (bitmap_ == nullptr) {
    return 0;
  }
  // Returns the count of rows copied, 0 on failure; `header` names the pixel format wanted.
  return GetDIBits(dc_, bitmap_, 0, rows, bits, reinterpret_cast<BITMAPINFO*>(header),
                   DIB_RGB_COLORS);
}

int DcBitmapPixels::Capture(HDC dc) {
  DcPixelSource source(dc);
  return Capture(source);
}

}  // namespace lexidrop
