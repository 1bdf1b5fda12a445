// Region files: a valid record gives exactly its rectangles; anything the
// platform could not take as it is gives no region, never a read past the
// bytes (the sanitizer build holds every record in a buffer of exactly its
// size).
#include <gtest/gtest.h>

#include <vector>

#include "shaped/RegionData.h"
#include "tests/support/RegionRecordCheck.h"
#include "tests/support/SeededRuns.h"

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

// Records made from a seed, then mangled: bytes changed, the end cut or
// garbage added. Each is checked as the region_data fuzz target checks its
// inputs (tests/support/RegionRecordCheck.h), in a buffer of exactly its
// size.
class MangledRecord {
 public:
  explicit MangledRecord(ByteSource& in) : in_(in) {}

  void Run() {
    std::vector<Rect> rects(in_.Range(0, 5));
    for (Rect& r : rects) {
      r = Rect{Coordinate() - 10, Coordinate() - 10, Coordinate(), Coordinate()};
    }
    std::vector<std::uint8_t> bytes = Record(rects, static_cast<std::uint32_t>(rects.size()));
    for (std::uint64_t n = in_.Range(0, 3); n > 0; --n) {
      bytes[in_.Range(0, bytes.size() - 1)] = static_cast<std::uint8_t>(in_.Range(0, 255));
    }
    if (in_.Range(0, 2) == 0) {
      bytes.resize(in_.Range(0, bytes.size()));
    } else if (in_.Range(0, 2) == 0) {
      bytes.resize(bytes.size() + in_.Range(0, 19), 0xEE);
    }
    CheckRegionRecord(std::vector<std::uint8_t>(bytes));
  }

 private:
  std::int32_t Coordinate() { return static_cast<std::int32_t>(in_.Range(0, 39)); }

  ByteSource& in_;
};

TEST(RegionData, MangledRecordsKeepEveryInvariantOfTheRegionDataFuzzTarget) {
  RunSeeds<MangledRecord>(3000, 256);
}

}  // namespace
}  // namespace lexidrop::testing
