#include "shaped/BitmapPixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace lexidrop {
namespace {

// No face of a window comes near this; a header that asks for more is not
// believed, and the capture ends as if the block could not grow.
constexpr std::uint64_t kMaxBlockBytes = std::uint64_t{256} << 20;

class Heap : public BlockAllocator {
 public:
  void* Allocate(std::size_t bytes) override { return std::malloc(bytes); }
  void* Reallocate(void* block, std::size_t bytes) override { return std::realloc(block, bytes); }
  void Free(void* block) override { std::free(block); }
};

}  // namespace

BlockAllocator& HeapBlocks() {
  static Heap heap;
  return heap;
}

BitmapPixels::BitmapPixels(BlockAllocator& blocks) : blocks_(blocks) {}

BitmapPixels::~BitmapPixels() {
  if (block_ != nullptr) {
    blocks_.Free(block_);
  }
}

int BitmapPixels::Capture(PixelSource& source) {
  if (header_ != nullptr) {
    return kCaptureAlreadyHeld;
  }
  const BitmapRecord record = source.SelectedBitmap();
  const DibHeader asked =
      MakeDibHeader(record.width, record.height, record.planes, record.bitsPerPixel);
  bitDepth_ = static_cast<int>(record.bitsPerPixel);

  // Room for the header and whatever the platform may write after it, so
  // that completing the header can never run past the block.
  const std::uint64_t headerRoom = HeaderRoom(asked.biBitCount);
  block_ = blocks_.Allocate(static_cast<std::size_t>(headerRoom));
  if (block_ == nullptr) {
    return kCaptureNoHeaderBlock;
  }
  header_ = static_cast<DibHeader*>(block_);
  std::memcpy(header_, &asked, sizeof asked);

  const std::uint32_t rows = record.height > 0 ? static_cast<std::uint32_t>(record.height) : 0;
  source.ReadRows(header_, nullptr, rows);

  DibHeader completed{};
  std::memcpy(&completed, header_, sizeof completed);
  const std::uint64_t reported = ImageSize(completed);
  // The platform writes whole rows whatever size it reports, so the block
  // takes at least stride x height; the scan later reads only `reported`.
  const std::uint64_t stored = std::max(reported, FullImageSize(completed));
  const std::uint64_t offset = BitsOffset(completed);
  void* grown = nullptr;
  if (offset <= kMaxBlockBytes && stored <= kMaxBlockBytes && offset + stored <= kMaxBlockBytes) {
    const std::uint64_t total = std::max(headerRoom, offset + stored);
    grown = blocks_.Reallocate(block_, static_cast<std::size_t>(total));
  }
  if (grown == nullptr) {
    return kCaptureNoPixelBlock;
  }
  block_ = grown;
  header_ = static_cast<DibHeader*>(block_);
  bits_ = static_cast<std::uint8_t*>(block_) + offset;
  imageBytes_ = static_cast<std::size_t>(reported);

  const std::int32_t height = header_->biHeight;
  const std::uint32_t wanted = height > 0 ? static_cast<std::uint32_t>(height) : 0;
  if (source.ReadRows(header_, bits_, wanted) <= 0) {
    return kCaptureNoRows;
  }
  rowsValid_ = true;
  return kCaptureOk;
}

PixelRows BitmapPixels::Rows() const {
  PixelRows rows;
  if (!rowsValid_) {
    return rows;
  }
  const std::uint64_t stride = RowStride(header_->biBitCount, header_->biWidth);
  rows.bits = bits_;
  rows.size = imageBytes_;
  rows.stride = static_cast<std::size_t>(stride);
  rows.bitDepth = bitDepth_;
  rows.width = header_->biWidth;
  rows.rows = header_->biHeight > 0 ? header_->biHeight : 0;
  return rows;
}

}  // namespace lexidrop
