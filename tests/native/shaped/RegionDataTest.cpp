// Region files: a valid record gives exactly its rectangles; anything the
// platform could not take as it is gives no region, never a read past the
// bytes (the sanitizer build holds every record in a buffer of exactly its
// size).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "shaped/RegionData.h"

namespace lexidrop::testing {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
}

std::vector<std::uint8_t> Record(const std::vector<Rect>& rects, std::uint32_t count,
                                 std::uint32_t headerSize = 32, std::uint32_t type = 1) {
  std::vector<std::uint8_t> out;
  PutU32(out, headerSize);
  PutU32(out, type);
  PutU32(out, count);
  PutU32(out, static_cast<std::uint32_t>(rects.size() * 16));
  for (int i = 0; i < 4; ++i) {
    PutU32(out, 0);  // bounds: informative only, as for the platform
  }
  for (const Rect& r : rects) {
    PutU32(out, static_cast<std::uint32_t>(r.left));
    PutU32(out, static_cast<std::uint32_t>(r.top));
    PutU32(out, static_cast<std::uint32_t>(r.right));
    PutU32(out, static_cast<std::uint32_t>(r.bottom));
  }
  return out;
}

OptionalRegion Read(const std::vector<std::uint8_t>& bytes) {
  // A copy of exactly this size, so that nothing lies beyond it.
  std::vector<std::uint8_t> exact(bytes);
  exact.shrink_to_fit();
  return ReadRegionData(exact.empty() ? nullptr : exact.data(), exact.size());
}

TEST(RegionData, RecordGivesExactlyItsRectangles) {
  const std::vector<Rect> rects = {{0, 0, 10, 10}};
  const OptionalRegion region = Read(Record(rects, 1));
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(region->rects, rects);

  // Overlapping and negative rectangles are kept as they are; ones without
  // area are dropped; bytes after the last rectangle are ignored.
  std::vector<std::uint8_t> bytes =
      Record({{-5, -5, 3, 3}, {0, 0, 10, 10}, {4, 4, 4, 9}, {7, 8, 2, 9}}, 4);
  bytes.push_back(0xAB);
  const OptionalRegion mixed = Read(bytes);
  ASSERT_TRUE(mixed.has_value());
  EXPECT_EQ(mixed->rects, (std::vector<Rect>{{-5, -5, 3, 3}, {0, 0, 10, 10}}));

  // No rectangles: a valid, empty region.
  const OptionalRegion none = Read(Record({}, 0));
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->IsEmpty());
}

TEST(RegionData, HeaderMustBeWholeAndOfTheOneKnownType) {
  EXPECT_FALSE(Read({}).has_value());
  std::vector<std::uint8_t> valid = Record({{0, 0, 1, 1}}, 1);
  EXPECT_FALSE(Read(std::vector<std::uint8_t>(valid.begin(), valid.begin() + 31)).has_value());
  EXPECT_FALSE(Read(Record({{0, 0, 1, 1}}, 1, 40)).has_value());
  EXPECT_FALSE(Read(Record({{0, 0, 1, 1}}, 1, 0)).has_value());
  EXPECT_FALSE(Read(Record({{0, 0, 1, 1}}, 1, 32, 0)).has_value());
  EXPECT_FALSE(Read(Record({{0, 0, 1, 1}}, 1, 32, 2)).has_value());
}

TEST(RegionData, CountMustFitTheBytesWithoutOverflow) {
  const std::vector<Rect> two = {{0, 0, 1, 1}, {2, 2, 3, 3}};
  EXPECT_TRUE(Read(Record(two, 2)).has_value());
  EXPECT_FALSE(Read(Record(two, 3)).has_value());
  // One rectangle short by one byte.
  std::vector<std::uint8_t> cut = Record(two, 2);
  cut.pop_back();
  EXPECT_FALSE(Read(cut).has_value());
  // Counts whose size in bytes wraps around in 32 bits to something small.
  EXPECT_FALSE(Read(Record(two, 0x10000001u)).has_value());
  EXPECT_FALSE(Read(Record(two, 0x10000002u)).has_value());
  EXPECT_FALSE(Read(Record(two, 0xFFFFFFFFu)).has_value());
}

TEST(RegionData, CoordinatesMustLieInThePlatformsRange) {
  const std::int32_t lo = kMinRegionCoordinate;
  const std::int32_t hi = kMaxRegionCoordinate;
  EXPECT_TRUE(Read(Record({{lo, lo, hi, hi}}, 1)).has_value());
  EXPECT_FALSE(Read(Record({{lo - 1, 0, 1, 1}}, 1)).has_value());
  EXPECT_FALSE(Read(Record({{0, 0, hi + 1, 1}}, 1)).has_value());
  EXPECT_FALSE(Read(Record({{0, 0, 1, INT32_MAX}}, 1)).has_value());
  EXPECT_FALSE(Read(Record({{0, INT32_MIN, 1, 1}}, 1)).has_value());
  // Out of range even though it has no area: the whole record is refused.
  EXPECT_FALSE(Read(Record({{0, 0, 1, 1}, {hi + 5, 0, 0, 0}}, 2)).has_value());
}

TEST(RegionData, OversizedFileIsNotRead) {
  std::vector<std::uint8_t> big = Record({{0, 0, 1, 1}}, 1);
  big.resize(kMaxRegionFileBytes + 1);
  EXPECT_FALSE(ReadRegionData(big.data(), big.size()).has_value());
  big.resize(kMaxRegionFileBytes);
  EXPECT_TRUE(ReadRegionData(big.data(), big.size()).has_value());
}

TEST(RegionData, MangledRecordsNeverReadPastTheirBytes) {
  std::mt19937 rng(5);
  const auto below = [&rng](std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng);
  };
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<Rect> rects(below(6));
    for (Rect& r : rects) {
      r = Rect{static_cast<std::int32_t>(below(40)) - 10, static_cast<std::int32_t>(below(40)) - 10,
               static_cast<std::int32_t>(below(40)), static_cast<std::int32_t>(below(40))};
    }
    std::vector<std::uint8_t> bytes = Record(rects, static_cast<std::uint32_t>(rects.size()));
    // Flip bytes, cut the end or add garbage.
    for (std::uint32_t n = below(4); n > 0; --n) {
      bytes[below(static_cast<std::uint32_t>(bytes.size()))] =
          static_cast<std::uint8_t>(below(256));
    }
    if (below(3) == 0) {
      bytes.resize(below(static_cast<std::uint32_t>(bytes.size()) + 1));
    } else if (below(3) == 0) {
      bytes.resize(bytes.size() + below(20), 0xEE);
    }
    const OptionalRegion region = Read(bytes);
    if (region) {
      ASSERT_LE(32 + region->rects.size() * 16, bytes.size()) << trial;
      for (const Rect& r : region->rects) {
        ASSERT_FALSE(r.IsEmpty()) << trial;
        ASSERT_GE(r.left, kMinRegionCoordinate) << trial;
        ASSERT_LE(r.bottom, kMaxRegionCoordinate) << trial;
      }
    }
  }
}

}  // namespace
}  // namespace lexidrop::testing
