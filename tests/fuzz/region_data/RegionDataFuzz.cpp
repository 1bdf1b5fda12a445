// The reading of a region file's record from arbitrary bytes. The input is
// the record itself. Whatever the reader accepts must be exactly what the
// record says and within every limit the platform's region call relies on;
// whatever it refuses must break one of them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "shaped/RegionData.h"
#include "tests/support/FuzzCheck.h"

namespace lexidrop::fuzz {
namespace {

std::int32_t Int32At(const std::uint8_t* p) {
  std::uint32_t u = 0;
  for (int i = 3; i >= 0; --i) {
    u = u << 8 | p[i];
  }
  std::int32_t v = 0;
  std::memcpy(&v, &u, sizeof v);
  return v;
}

// The record as the platform reads it, field by field: whether the platform
// could take it as it is, and its rectangles with an area.
struct Decoded {
  bool acceptable = false;
  std::vector<Rect> rects;
};

Decoded Decode(const std::uint8_t* data, std::size_t size) {
  Decoded d;
  if (size < kRegionHeaderSize || size > kMaxRegionFileBytes) {
    return d;
  }
  const auto headerSize = static_cast<std::uint32_t>(Int32At(data));
  const auto type = static_cast<std::uint32_t>(Int32At(data + 4));
  const auto count = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Int32At(data + 8)));
  if (headerSize != 32 || type != 1 || kRegionHeaderSize + 16 * count > size) {
    return d;
  }
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* p = data + kRegionHeaderSize + 16 * i;
    const Rect r{Int32At(p), Int32At(p + 4), Int32At(p + 8), Int32At(p + 12)};
    for (std::int32_t v : {r.left, r.top, r.right, r.bottom}) {
      if (v < -(1 << 27) || v >= (1 << 27)) {
        return d;
      }
    }
    if (r.left < r.right && r.top < r.bottom) {
      d.rects.push_back(r);
    }
  }
  d.acceptable = true;
  return d;
}

}  // namespace
}  // namespace lexidrop::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexidrop;
  using namespace lexidrop::fuzz;
  // A copy of exactly the input's size: a read past the record is caught.
  const std::vector<std::uint8_t> record(data, data + size);
  const OptionalRegion region = ReadRegionData(record.data(), record.size());
  const Decoded expected = Decode(record.data(), record.size());

  FUZZ_CHECK(region.has_value() == expected.acceptable);
  if (!region) {
    return 0;
  }
  FUZZ_CHECK(region->rects == expected.rects);
  // The shape and its bounds agree: every rectangle lies inside the bounds,
  // and the bounds' corners belong to the shape's outermost pixels.
  const Rect bounds = region->Bounds();
  for (const Rect& r : region->rects) {
    FUZZ_CHECK(!r.IsEmpty());
    FUZZ_CHECK(r.left >= bounds.left && r.right <= bounds.right);
    FUZZ_CHECK(r.top >= bounds.top && r.bottom <= bounds.bottom);
    FUZZ_CHECK(region->Contains(r.left, r.top));
    FUZZ_CHECK(region->Contains(r.right - 1, r.bottom - 1));
  }
  FUZZ_CHECK(region->IsEmpty() == region->rects.empty());
  if (!region->rects.empty()) {
    FUZZ_CHECK(!region->Contains(bounds.right, bounds.top));
    FUZZ_CHECK(!region->Contains(bounds.left, bounds.bottom));
  }
  return 0;
}
