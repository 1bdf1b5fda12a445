// Frame identification on synthetic images: what counts as a frame, what
// counts as none, and that two close frames never get confused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "benchmarks/FrameMatch.h"

namespace lexidrop::bench {
namespace {

constexpr std::size_t kPixels = 1000;

// A white image with pixels [from, to) in `colour`.
std::vector<std::uint32_t> Image(std::size_t from, std::size_t to,
                                 std::uint32_t colour = 0x000000) {
  std::vector<std::uint32_t> pixels(kPixels, 0xFFFFFF);
  for (std::size_t i = from; i < to; ++i) {
    pixels[i] = colour;
  }
  return pixels;
}

// Frames 1 and 2 differ in 40 pixels (like two blink frames), frame 3 is
// far from both.
std::vector<FrameImage> ThreeFrames() {
  return {{1, Image(0, 100)}, {2, Image(0, 140)}, {3, Image(500, 900, 0x00FF00)}};
}

TEST(PixelDistance, CountsDifferingPixelsAndIgnoresTheTopByte) {
  std::vector<std::uint32_t> a = Image(0, 10);
  std::vector<std::uint32_t> b = Image(0, 13);
  EXPECT_EQ(PixelDistance(a.data(), b.data(), kPixels, kPixels), 3u);
  // A DIB section may leave anything in the top byte.
  std::vector<std::uint32_t> c = a;
  for (std::uint32_t& p : c) {
    p |= 0xFF000000u;
  }
  EXPECT_EQ(PixelDistance(a.data(), c.data(), kPixels, kPixels), 0u);
}

TEST(PixelDistance, StopsCountingJustPastTheLimit) {
  std::vector<std::uint32_t> a = Image(0, 0);
  std::vector<std::uint32_t> b = Image(0, 500);
  EXPECT_EQ(PixelDistance(a.data(), b.data(), kPixels, 20), 21u);
  EXPECT_EQ(PixelDistance(a.data(), b.data(), kPixels, 499), 500u);
}

TEST(FrameMatcher, ToleranceIsAQuarterOfTheClosestPair) {
  FrameMatcher matcher(ThreeFrames());
  ASSERT_TRUE(matcher.Usable());
  EXPECT_EQ(matcher.ClosestDistance(), 40u);
  EXPECT_EQ(matcher.ClosestFirst(), 1);
  EXPECT_EQ(matcher.ClosestSecond(), 2);
  EXPECT_EQ(matcher.Tolerance(), 10u);
}

TEST(FrameMatcher, IdentifiesExactCopies) {
  FrameMatcher matcher(ThreeFrames());
  for (const FrameImage& frame : ThreeFrames()) {
    EXPECT_EQ(matcher.Identify(frame.pixels.data()), frame.id);
    // With a wrong hint the right frame is still found.
    EXPECT_EQ(matcher.Identify(frame.pixels.data(), frame.id == 3 ? 1 : 3), frame.id);
  }
}

TEST(FrameMatcher, PixelsLeftOutOfTheComparisonNeitherSeparateNorSpoil) {
  // Pixels 900 to 999 are covered by windows laid over the frames.
  std::vector<std::uint8_t> compared(kPixels, 1);
  std::fill(compared.begin() + 900, compared.end(), 0);
  FrameMatcher matcher(ThreeFrames(), compared);
  ASSERT_TRUE(matcher.Usable());
  EXPECT_EQ(matcher.Tolerance(), 10u);
  std::vector<std::uint32_t> covered = Image(0, 100);
  std::fill(covered.begin() + 900, covered.end(), 0x808080u);  // a button, say
  EXPECT_EQ(matcher.Identify(covered.data()), 1);
  EXPECT_EQ(FrameMatcher(ThreeFrames()).Identify(covered.data()), 0);

  // Frames that differ only where nothing is compared cannot be told apart,
  // and a mask of another size is no mask at all.
  EXPECT_FALSE(FrameMatcher({{1, Image(0, 0)}, {2, Image(950, 960)}}, compared).Usable());
  EXPECT_FALSE(FrameMatcher(ThreeFrames(), std::vector<std::uint8_t>(10, 1)).Usable());
}

TEST(FrameMatcher, ToleratesStrayPixelsUpToTheTolerance) {
  FrameMatcher matcher(ThreeFrames());
  std::vector<std::uint32_t> noisy = Image(0, 100);
  for (std::size_t i = 990; i < 1000; ++i) {
    noisy[i] = 0x123456;  // 10 stray pixels: still frame 1
  }
  EXPECT_EQ(matcher.Identify(noisy.data()), 1);
  noisy[989] = 0x123456;  // 11: too far from everything
  EXPECT_EQ(matcher.Identify(noisy.data()), 0);
  EXPECT_EQ(matcher.Identify(noisy.data(), 1), 0);
}

TEST(FrameMatcher, AnImageHalfWayBetweenTwoCloseFramesIsNeither) {
  FrameMatcher matcher(ThreeFrames());
  // 20 pixels from frame 1 and 20 from frame 2.
  std::vector<std::uint32_t> between = Image(0, 120);
  EXPECT_EQ(matcher.Identify(between.data()), 0);
  EXPECT_EQ(matcher.Identify(between.data(), 2), 0);
  // Closer to frame 2 than the tolerance: frame 2, whatever the hint.
  std::vector<std::uint32_t> nearTwo = Image(0, 135);
  EXPECT_EQ(matcher.Identify(nearTwo.data(), 1), 2);
}

TEST(FrameMatcher, ABlankWindowIsNoFrame) {
  FrameMatcher matcher(ThreeFrames());
  std::vector<std::uint32_t> white = Image(0, 0);
  std::vector<std::uint32_t> black = Image(0, kPixels);
  EXPECT_EQ(matcher.Identify(white.data()), 0);
  EXPECT_EQ(matcher.Identify(black.data(), 3), 0);
}

TEST(FrameMatcher, IdenticalReferencesCannotBeToldApart) {
  FrameMatcher matcher({{1, Image(0, 100)}, {2, Image(500, 600)}, {3, Image(0, 100)}});
  EXPECT_FALSE(matcher.Usable());
  EXPECT_EQ(matcher.ClosestDistance(), 0u);
  std::vector<std::uint32_t> one = Image(0, 100);
  EXPECT_EQ(matcher.Identify(one.data()), 0);
}

TEST(FrameMatcher, ReferencesOfDifferentSizesAreRefused) {
  FrameMatcher matcher({{1, Image(0, 100)}, {2, std::vector<std::uint32_t>(999, 0)}});
  EXPECT_FALSE(matcher.Usable());
}

TEST(FrameMatcher, NoReferencesIdentifyNothing) {
  FrameMatcher matcher({});
  EXPECT_FALSE(matcher.Usable());
  std::vector<std::uint32_t> any = Image(0, 100);
  EXPECT_EQ(matcher.Identify(any.data(), 1), 0);
}

}  // namespace
}  // namespace lexidrop::bench
