// The pixel side of a shaped window, over inputs that make up headers,
// pixel blocks and the platform's answers. The first byte picks one of:
//
//   layout   the packed-DIB arithmetic of a header from the input, against
//            the same sums in 128 bits: nothing wraps, and the room before
//            the rows always holds what the platform writes there;
//   scan     the magenta scan over stored rows of any depth, width, row
//            count, stride and readable size, compared pixel by pixel with
//            the long way round (union of transparent pixels, turned inside
//            out) on images of up to 40 x 40;
//   capture  Capture over a fake platform whose answers come from the input
//            (reported image size, colour masks, rows copied, blocks that
//            cannot be had): the codes 301 to 304 where they apply, every
//            write of the platform inside the block, the block released
//            exactly once, and the captured face's shape pixel by pixel.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "shaped/BitmapPixels.h"
#include "shaped/PackedDib.h"
#include "shaped/RegionScan.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FuzzCheck.h"

namespace lexidrop::fuzz {
namespace {

using testing::FakeBitmap;
using testing::FakeBlocks;
using testing::IsBanded;
using testing::PixelSet;
using testing::Rasterize;
using testing::ReferenceShape;
using testing::TestImage;

// Sums that cannot wrap, to hold the library's 64-bit ones against.
__extension__ typedef unsigned __int128 Wide;

constexpr Wide kU64Max = UINT64_MAX;

void CheckLayout(FuzzedDataProvider& in) {
  DibHeader h{};
  const std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(sizeof h);
  if (!bytes.empty()) {
    std::memcpy(&h, bytes.data(), bytes.size());
  }

  // Stride: the row's bits rounded up to whole 32-bit words.
  const Wide bitsPerRow = h.biWidth > 0 ? Wide{h.biBitCount} * static_cast<Wide>(h.biWidth) : 0;
  const Wide stride = (bitsPerRow + 31) / 32 * 4;
  FUZZ_CHECK(Wide{RowStride(h.biBitCount, h.biWidth)} == stride);

  // The whole image, or "too large" (UINT64_MAX) when 64 bits cannot hold it.
  const Wide rows = h.biHeight < 0 ? Wide{0} - static_cast<Wide>(std::int64_t{h.biHeight})
                                   : static_cast<Wide>(h.biHeight);
  const Wide full = stride * rows;
  FUZZ_CHECK(Wide{FullImageSize(h)} == std::min(full, kU64Max));
  FUZZ_CHECK(ImageSize(h) == (h.biSizeImage != 0 ? h.biSizeImage : FullImageSize(h)));

  const std::uint32_t entries = ColorTableEntries(h.biBitCount);
  FUZZ_CHECK(entries == (h.biBitCount >= 1 && h.biBitCount <= 8 ? 1u << h.biBitCount : 0u));

  // Whatever the platform writes after a 40-byte header when it completes
  // it (the colour table, or three masks) fits the room asked for first.
  DibHeader completed = h;
  completed.biSize = kDibHeaderSize;
  const std::uint64_t offset = BitsOffset(completed);
  FUZZ_CHECK(offset <= HeaderRoom(h.biBitCount));
  FUZZ_CHECK(offset >= kDibHeaderSize + 4u * entries);
  FUZZ_CHECK(BitsOffset(h) >= std::max<std::uint64_t>(h.biSize, kDibHeaderSize));
  FUZZ_CHECK(BitsOffset(h) <= std::uint64_t{std::max<std::uint32_t>(h.biSize, 40)} + 1024);

  const auto planes = in.ConsumeIntegral<std::uint16_t>();
  const auto bpp = in.ConsumeIntegral<std::uint16_t>();
  const DibHeader asked = MakeDibHeader(h.biWidth, h.biHeight, planes, bpp);
  FUZZ_CHECK(asked.biSize == 40 && asked.biPlanes == 1 && asked.biCompression == kBiRgb);
  FUZZ_CHECK(asked.biWidth == h.biWidth && asked.biHeight == h.biHeight);
  FUZZ_CHECK(asked.biBitCount == static_cast<std::uint16_t>(unsigned{planes} * bpp));
  FUZZ_CHECK(asked.biSizeImage == 0 && asked.biClrUsed == 0 && asked.biClrImportant == 0);
  FUZZ_CHECK(asked.biXPelsPerMeter == 0 && asked.biYPelsPerMeter == 0);
}

void CheckShape(const OptionalRegion& region, const PixelRows& rows, std::int32_t width,
                std::int32_t height) {
  const std::optional<PixelSet> expected = ReferenceShape(rows, width, height);
  FUZZ_CHECK(region.has_value() == expected.has_value());
  if (region) {
    FUZZ_CHECK(IsBanded(*region, width, height));
    FUZZ_CHECK(Rasterize(*region, width, height) == *expected);
  }
}

// Some pixels of a row-depth picture made magenta, so that shapes have
// holes, runs and whole transparent rows.
void Paint(FuzzedDataProvider& in, std::vector<std::uint8_t>& bytes, std::size_t stride,
           int bitDepth) {
  const std::size_t step = static_cast<std::size_t>(std::max(bitDepth / 8, 1));
  const std::uint8_t magenta[4][4] = {
      {253}, {0x1F, 0x7C}, {0xFF, 0x00, 0xFF}, {0xFF, 0x00, 0xFF, 0x00}};
  if (bitDepth % 8 != 0 || bitDepth < 8 || bitDepth > 32 || stride == 0) {
    return;
  }
  const std::uint8_t* colour = magenta[step - 1];
  const auto every = in.ConsumeIntegralInRange<std::size_t>(0, 5);
  for (std::size_t at = 0; every != 0 && at + step <= bytes.size(); at += step) {
    if (at % stride + step <= stride && bytes[at] % every == 0) {
      std::memcpy(&bytes[at], colour, step);
    }
  }
}

void CheckScan(FuzzedDataProvider& in) {
  static constexpr int kDepths[] = {8, 16, 24, 32, 1, 4, 15, 0};
  PixelRows rows;
  rows.bitDepth = in.PickValueInArray(kDepths);
  rows.width = in.ConsumeIntegralInRange(-2, 40);
  rows.rows = in.ConsumeIntegralInRange(-2, 40);
  const std::size_t natural = RowStride(static_cast<unsigned>(rows.bitDepth), rows.width);
  rows.stride = in.ConsumeBool() ? natural : in.ConsumeIntegralInRange<std::size_t>(0, 170);
  const std::size_t whole = rows.stride * static_cast<std::size_t>(std::max(rows.rows, 0));
  rows.size = in.ConsumeBool() ? whole : in.ConsumeIntegralInRange<std::size_t>(0, whole + 64);
  const std::int32_t width = in.ConsumeIntegralInRange(-1, 40);
  const std::int32_t height = in.ConsumeIntegralInRange(-1, 40);

  // Exactly the readable bytes: a read past them is caught.
  std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(rows.size);
  bytes.resize(rows.size, 0xFF);
  Paint(in, bytes, rows.stride, rows.bitDepth);
  rows.bits = bytes.empty() ? nullptr : bytes.data();
  CheckShape(RegionFromPixels(rows, width, height), rows, width, height);
}

// Blocks as FakeBlocks gives them, but none larger than a face could ever
// need: the platform's refusal to enlarge a block, at a size the fuzzer
// can afford.
class SmallBlocks : public FakeBlocks {
 public:
  static constexpr std::size_t kLargest = 1u << 20;

  void* Reallocate(void* block, std::size_t bytes) override {
    if (bytes > kLargest) {
      reallocated.push_back(bytes);
      return nullptr;
    }
    return FakeBlocks::Reallocate(block, bytes);
  }
};

void CheckCapture(FuzzedDataProvider& in) {
  static constexpr int kDepths[] = {8, 16, 24, 32, 1, 4, 2, 0};
  const int depth = in.PickValueInArray(kDepths);
  TestImage image(depth, in.ConsumeIntegralInRange(0, 24), in.ConsumeIntegralInRange(0, 24));
  std::vector<std::uint8_t> pixels = in.ConsumeBytes<std::uint8_t>(image.bytes().size());
  pixels.resize(image.bytes().size(), 0);
  Paint(in, pixels, image.stride(), depth);
  image.bytes() = pixels;

  FakeBitmap bitmap(image, depth);
  // The bitmap's bits may come as planes x bits per pixel.
  if (depth >= 2 && in.ConsumeBool()) {
    bitmap.record.planes = 2;
    bitmap.record.bitsPerPixel = static_cast<unsigned>(depth / 2);
  }
  const std::uint32_t full = static_cast<std::uint32_t>(image.bytes().size());
  const std::uint32_t sizes[] = {0,
                                 full,
                                 full > 0 ? full - 1 : 0,
                                 full + 1,
                                 static_cast<std::uint32_t>(image.stride()),
                                 in.ConsumeIntegralInRange<std::uint32_t>(0, 2 * full + 8),
                                 in.ConsumeIntegral<std::uint32_t>()};
  bitmap.reportedImageSize = in.PickValueInArray(sizes);
  bitmap.answerBitfields = in.ConsumeBool();
  const int copied[] = {-1, -1, 0, 1, in.ConsumeIntegralInRange(-3, 30)};
  bitmap.rowsCopied = in.PickValueInArray(copied);

  SmallBlocks blocks;
  blocks.failAllocate = in.ConsumeIntegralInRange(0, 7) == 0;
  blocks.failReallocate = in.ConsumeIntegralInRange(0, 7) == 0;
  const std::int32_t width = in.ConsumeBool() ? image.width() : in.ConsumeIntegralInRange(0, 26);
  const std::int32_t height = in.ConsumeBool() ? image.height() : in.ConsumeIntegralInRange(0, 26);
  {
    BitmapPixels holder(blocks);
    const int rc = holder.Capture(bitmap);
    FUZZ_CHECK(rc == kCaptureOk || rc == kCaptureNoHeaderBlock || rc == kCaptureNoPixelBlock ||
               rc == kCaptureNoRows);
    FUZZ_CHECK((rc == kCaptureNoHeaderBlock) == blocks.failAllocate);
    FUZZ_CHECK(holder.BitDepth() == static_cast<int>(bitmap.record.bitsPerPixel));
    if (!blocks.failAllocate && blocks.failReallocate) {
      FUZZ_CHECK(rc == kCaptureNoPixelBlock);
    }
    // The block for the rows is asked for once, and only for a size that
    // holds the header, its table or masks, and every row the platform
    // writes; a size beyond any face is refused without asking.
    const std::uint64_t rowBytes = std::max<std::uint64_t>(full, bitmap.reportedImageSize);
    if (rc == kCaptureNoPixelBlock && blocks.reallocated.empty()) {
      FUZZ_CHECK(rowBytes > (std::uint64_t{256} << 20) - 2048);
    }
    if (rc == kCaptureOk || rc == kCaptureNoRows) {
      FUZZ_CHECK(blocks.reallocated.size() == 1);
      FUZZ_CHECK(blocks.reallocated[0] >= 40 + 4 * ColorTableEntries(unsigned(depth)) + rowBytes);
      const int claimed = bitmap.rowsCopied >= 0 ? bitmap.rowsCopied : image.height();
      FUZZ_CHECK((rc == kCaptureNoRows) == (claimed <= 0));
    }
    FUZZ_CHECK((holder.Header() == nullptr) == (rc == kCaptureNoHeaderBlock));
    FUZZ_CHECK((holder.Bits() == nullptr) ==
               (rc == kCaptureNoHeaderBlock || rc == kCaptureNoPixelBlock));

    const PixelRows rows = holder.Rows();
    if (rc != kCaptureOk) {
      FUZZ_CHECK(rows.bits == nullptr && rows.size == 0);
      FUZZ_CHECK(!RegionFromBitmap(holder, width, height).has_value());
    } else {
      // The rows as the platform laid them out and reported them, all of
      // them inside the block.
      FUZZ_CHECK(rows.stride == image.stride());
      FUZZ_CHECK(rows.width == image.width() && rows.rows == image.height());
      FUZZ_CHECK(rows.size == (bitmap.reportedImageSize != 0 ? bitmap.reportedImageSize : full));
      const auto* block = reinterpret_cast<const std::uint8_t*>(holder.Header());
      FUZZ_CHECK(rows.bits >= block);
      const auto offset = static_cast<std::size_t>(rows.bits - block);
      FUZZ_CHECK(offset + rows.size <= blocks.live.at(const_cast<std::uint8_t*>(block)));
      FUZZ_CHECK(image.bytes().empty() ||
                 std::memcmp(rows.bits, image.bytes().data(), image.bytes().size()) == 0);

      PixelRows platform;  // what the platform wrote, as it wrote it
      platform.bits = image.bytes().empty() ? nullptr : image.bytes().data();
      platform.size = std::min<std::size_t>(rows.size, image.bytes().size());
      platform.stride = image.stride();
      platform.bitDepth = static_cast<int>(bitmap.record.bitsPerPixel);
      platform.width = image.width();
      platform.rows = image.height();
      CheckShape(RegionFromBitmap(holder, width, height), platform, width, height);

      // A holder takes one image: the second capture reads nothing.
      const DibHeader* header = holder.Header();
      const int reads = bitmap.reads;
      FUZZ_CHECK(holder.Capture(bitmap) == kCaptureAlreadyHeld);
      FUZZ_CHECK(bitmap.reads == reads && holder.Header() == header);
    }
  }
  // One block, released once, whatever happened.
  FUZZ_CHECK(blocks.live.empty());
  FUZZ_CHECK(blocks.frees == (blocks.failAllocate ? 0 : 1));
}

}  // namespace
}  // namespace lexidrop::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      lexidrop::fuzz::CheckLayout(in);
      break;
    case 1:
      lexidrop::fuzz::CheckScan(in);
      break;
    default:
      lexidrop::fuzz::CheckCapture(in);
      break;
  }
  return 0;
}
