// The capture into one packed block: what is asked of the platform, how the
// block is laid out and sized, and the codes 301 to 304, against a fake
// platform whose every write lands in the block (the sanitizer build
// catches one that does not). The pixels fuzz target's seeded runs
// (RegionScanTest) hold the codes, the depth and a second capture against
// any answer of the platform.
#include <gtest/gtest.h>

#include "shaped/BitmapPixels.h"
#include "shaped/PackedDib.h"
#include "shaped/RegionScan.h"
#include "tests/support/FakePlatform.h"

namespace lexidrop::testing {
namespace {

std::size_t Offset(const BitmapPixels& p) {
  return static_cast<std::size_t>(p.Bits() - reinterpret_cast<const std::uint8_t*>(p.Header()));
}

TEST(DibLayout, StrideRoundsEachRowUpToWholeWords) {
  EXPECT_EQ(RowStride(8, 5), 8u);
  EXPECT_EQ(RowStride(8, 8), 8u);
  EXPECT_EQ(RowStride(24, 3), 12u);
  EXPECT_EQ(RowStride(24, 1), 4u);
  EXPECT_EQ(RowStride(16, 3), 8u);
  EXPECT_EQ(RowStride(1, 33), 8u);
  EXPECT_EQ(RowStride(4, 9), 8u);
  EXPECT_EQ(RowStride(32, 7), 28u);
  EXPECT_EQ(RowStride(32, 0x7FFFFFFF), 0x1FFFFFFFCull);  // no 32-bit wrap
}

TEST(DibLayout, ImageSizeIsTheReportedOneOrStrideTimesHeight) {
  DibHeader h = MakeDibHeader(5, 3, 1, 24);
  EXPECT_EQ(ImageSize(h), 16u * 3);
  h.biSizeImage = 20;
  EXPECT_EQ(ImageSize(h), 20u);
  EXPECT_EQ(FullImageSize(h), 48u);
  h = MakeDibHeader(0x7FFFFFFF, 0x7FFFFFFF, 1, 32);
  EXPECT_EQ(FullImageSize(h), 0x1FFFFFFFCull * 0x7FFFFFFF);
  h.biBitCount = 0xFFFF;
  h.biWidth = 0x7FFFFFFF;
  EXPECT_EQ(FullImageSize(h), UINT64_MAX);  // saturates instead of wrapping
}

TEST(DibLayout, ColourTableAndMasksComeBeforeTheRows) {
  EXPECT_EQ(ColorTableEntries(1), 2u);
  EXPECT_EQ(ColorTableEntries(4), 16u);
  EXPECT_EQ(ColorTableEntries(8), 256u);
  EXPECT_EQ(ColorTableEntries(16), 0u);
  EXPECT_EQ(ColorTableEntries(32), 0u);
  EXPECT_EQ(BitsOffset(MakeDibHeader(4, 4, 1, 8)), 40u + 1024);
  EXPECT_EQ(BitsOffset(MakeDibHeader(4, 4, 1, 24)), 40u);
  DibHeader masks = MakeDibHeader(4, 4, 1, 16);
  masks.biCompression = kBiBitfields;
  EXPECT_EQ(BitsOffset(masks), 52u);
  // Room before the rows for whatever the platform writes after the header.
  EXPECT_EQ(HeaderRoom(8), 40u + 1024);
  EXPECT_EQ(HeaderRoom(1), 40u + 12);
  EXPECT_EQ(HeaderRoom(32), 40u + 12);
}

TEST(Capture, AsksForBottomUpUncompressedRowsOfTheBitmapsOwnFormat) {
  TestImage image(24, 7, 5);
  FakeBitmap bitmap(image, 24);
  FakeBlocks blocks;
  BitmapPixels pixels(blocks);
  ASSERT_EQ(pixels.Capture(bitmap), kCaptureOk);
  ASSERT_EQ(bitmap.headersSeen.size(), 2u);
  const DibHeader& asked = bitmap.headersSeen[0];
  EXPECT_EQ(asked.biSize, 40u);
  EXPECT_EQ(asked.biWidth, 7);
  EXPECT_EQ(asked.biHeight, 5);
  EXPECT_EQ(asked.biPlanes, 1);
  EXPECT_EQ(asked.biBitCount, 24);
  EXPECT_EQ(asked.biCompression, kBiRgb);
  EXPECT_EQ(asked.biSizeImage, 0u);
  EXPECT_EQ(asked.biXPelsPerMeter, 0);
  EXPECT_EQ(asked.biClrUsed, 0u);
  EXPECT_EQ(pixels.BitDepth(), 24);
  // Reported size 0: stride x height; one enlargement to header + rows.
  EXPECT_EQ(Offset(pixels), 40u);
  ASSERT_EQ(blocks.reallocated.size(), 1u);
  EXPECT_EQ(blocks.reallocated[0], 40u + 24 * 5);
  EXPECT_EQ(pixels.Rows().size, 24u * 5);
}

TEST(Capture, BlockHasRoomForTheFullColourTableOrThreeMasks) {
  {
    TestImage image(8, 5, 3);
    image.SetMagenta(4, 0);
    FakeBitmap bitmap(image, 8);
    FakeBlocks blocks;
    BitmapPixels pixels(blocks);
    ASSERT_EQ(pixels.Capture(bitmap), kCaptureOk);
    EXPECT_EQ(blocks.allocated[0], 40u + 1024);
    EXPECT_EQ(Offset(pixels), 40u + 1024);
    const OptionalRegion shape = RegionFromBitmap(pixels, 5, 3);
    ASSERT_TRUE(shape.has_value());
    EXPECT_FALSE(shape->Contains(4, 0));
  }
  for (int depth : {16, 32}) {
    // The platform answers with BI_BITFIELDS and writes three masks after
    // the header: the first block has room, and the rows start after them.
    TestImage image(depth, 3, 2);
    image.SetMagenta(0, 1);
    FakeBitmap bitmap(image, depth);
    bitmap.answerBitfields = true;
    FakeBlocks blocks;
    BitmapPixels pixels(blocks);
    ASSERT_EQ(pixels.Capture(bitmap), kCaptureOk) << depth;
    EXPECT_GE(blocks.allocated[0], 52u) << depth;
    EXPECT_EQ(Offset(pixels), 52u) << depth;
    const OptionalRegion shape = RegionFromBitmap(pixels, 3, 2);
    ASSERT_TRUE(shape.has_value()) << depth;
    EXPECT_FALSE(shape->Contains(0, 1)) << depth;
    EXPECT_TRUE(shape->Contains(0, 0)) << depth;
  }
}

TEST(Capture, ShortReportedSizeStillTakesWholeRowsButScansOnlyWhatItReported) {
  TestImage image(8, 6, 4);
  for (int y = 0; y < 4; ++y) {
    image.SetMagenta(0, y);
  }
  FakeBitmap bitmap(image, 8);
  bitmap.reportedImageSize = 8 * 2;  // two of four rows
  FakeBlocks blocks;
  BitmapPixels pixels(blocks);
  ASSERT_EQ(pixels.Capture(bitmap), kCaptureOk);
  // The fake writes all four rows: the block must hold them.
  EXPECT_EQ(blocks.reallocated[0], 40u + 1024 + 8 * 4);
  const OptionalRegion shape = RegionFromBitmap(pixels, 6, 4);
  ASSERT_TRUE(shape.has_value());
  EXPECT_FALSE(shape->Contains(0, 3));
  EXPECT_FALSE(shape->Contains(0, 2));
  EXPECT_TRUE(shape->Contains(0, 1));
  EXPECT_TRUE(shape->Contains(0, 0));
}

TEST(Capture, ABlockThatCannotBeHadEndsTheCaptureAndKeepsOnlyWhatItHolds) {
  TestImage image(24, 2, 2);
  FakeBitmap bitmap(image, 24);
  FakeBlocks blocks;
  blocks.failAllocate = true;
  {
    // No header block: nothing read and the holder empty, so it may try
    // again.
    BitmapPixels pixels(blocks);
    EXPECT_EQ(pixels.Capture(bitmap), kCaptureNoHeaderBlock);
    EXPECT_EQ(pixels.Header(), nullptr);
    EXPECT_EQ(bitmap.reads, 0);
    // No pixel block: the header block stays until the holder goes.
    blocks.failAllocate = false;
    blocks.failReallocate = true;
    EXPECT_EQ(pixels.Capture(bitmap), kCaptureNoPixelBlock);
    EXPECT_NE(pixels.Header(), nullptr);
    EXPECT_EQ(pixels.Bits(), nullptr);
    EXPECT_EQ(pixels.Rows().bits, nullptr);
    EXPECT_EQ(pixels.Capture(bitmap), kCaptureAlreadyHeld);
    EXPECT_EQ(blocks.live.size(), 1u);
  }
  EXPECT_EQ(blocks.frees, 1);
  EXPECT_TRUE(blocks.live.empty());
}

TEST(Capture, AbsurdHeaderIsRefusedWithoutAskingForTheMemory) {
  TestImage image(32, 1, 1);
  FakeBitmap bitmap(image, 32);
  bitmap.record.width = 0x7FFFFFFF;
  bitmap.record.height = 0x7FFFFFFF;
  FakeBlocks blocks;
  BitmapPixels pixels(blocks);
  EXPECT_EQ(pixels.Capture(bitmap), kCaptureNoPixelBlock);
  EXPECT_TRUE(blocks.reallocated.empty());
}

}  // namespace
}  // namespace lexidrop::testing
