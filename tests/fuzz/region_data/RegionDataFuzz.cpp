// The reading of a region file's record from arbitrary bytes: the input is
// the record itself, checked as tests/support/RegionRecordCheck.h says.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/RegionRecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size: a read past the record is caught.
  lexidrop::testing::CheckRegionRecord(std::vector<std::uint8_t>(data, data + size));
  return 0;
}
