// The platform side of a capture, in plain memory: a bitmap whose rows are
// a TestImage, answering the way GetDIBits does, and a block allocator that
// moves every block it enlarges and can be told to fail.
#pragma once

#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "shaped/BitmapPixels.h"
#include "tests/support/TestImage.h"

namespace lexidrop::testing {

class FakeBitmap : public PixelSource {
 public:
  FakeBitmap(TestImage& image, int bitDepth) : image_(image) {
    record.width = image.width();
    record.height = image.height();
    record.planes = 1;
    record.bitsPerPixel = static_cast<unsigned>(bitDepth);
  }

  BitmapRecord record;
  // What the platform puts into biSizeImage when it completes the header.
  std::uint32_t reportedImageSize = 0;
  // Answer 16- and 32-bit requests with BI_BITFIELDS and three masks.
  bool answerBitfields = false;
  // The colour table written for 8 bits or less.
  std::vector<std::uint32_t> colorTable;
  // Rows the second read claims to have copied; -1 for all.
  int rowsCopied = -1;

  std::vector<DibHeader> headersSeen;
  int reads = 0;

  BitmapRecord SelectedBitmap() override { return record; }

  int ReadRows(DibHeader* header, void* bits, std::uint32_t rows) override {
    ++reads;
    headersSeen.push_back(*header);
    auto* after = reinterpret_cast<std::uint8_t*>(header) + header->biSize;
    if (header->biBitCount <= 8) {
      // Every entry, as DIB_RGB_COLORS asks: a write past a short block
      // fails under the sanitizers.
      const std::size_t entries = std::size_t{1} << header->biBitCount;
      for (std::size_t i = 0; i < entries; ++i) {
        const std::uint32_t c = i < colorTable.size() ? colorTable[i] : 0;
        std::memcpy(after + 4 * i, &c, 4);
      }
    } else if (answerBitfields) {
      header->biCompression = kBiBitfields;
      const std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
      std::memcpy(after, masks, sizeof masks);
    }
    header->biSizeImage = reportedImageSize;
    if (bits == nullptr) {
      return static_cast<int>(rows);
    }
    // Whole rows, whatever biSizeImage says.
    const std::size_t n = std::min<std::size_t>(rows, static_cast<std::size_t>(image_.height()));
    if (n * image_.stride() > 0) {  // an empty image has no bytes to copy from
      std::memcpy(bits, image_.bytes().data(), n * image_.stride());
    }
    return rowsCopied >= 0 ? rowsCopied : static_cast<int>(n);
  }

 private:
  TestImage& image_;
};

class FakeBlocks : public BlockAllocator {
 public:
  bool failAllocate = false;
  bool failReallocate = false;
  std::vector<std::size_t> allocated;    // sizes asked of Allocate
  std::vector<std::size_t> reallocated;  // sizes asked of Reallocate
  std::map<void*, std::size_t> live;
  int frees = 0;

  ~FakeBlocks() override {
    for (auto& [block, size] : live) {
      std::free(block);
    }
  }

  void* Allocate(std::size_t bytes) override {
    allocated.push_back(bytes);
    if (failAllocate) {
      return nullptr;
    }
    void* p = std::malloc(bytes);
    live[p] = bytes;
    return p;
  }

  void* Reallocate(void* block, std::size_t bytes) override {
    reallocated.push_back(bytes);
    if (failReallocate) {
      return nullptr;
    }
    // Always somewhere else: a holder that keeps a pointer into the old
    // block reads freed memory.
    void* p = std::malloc(bytes);
    std::memcpy(p, block, std::min(bytes, live.at(block)));
    Free(block);
    --frees;
    live[p] = bytes;
    return p;
  }

  void Free(void* block) override {
    ++frees;
    live.erase(block);
    std::free(block);
  }
};

}  // namespace lexidrop::testing
