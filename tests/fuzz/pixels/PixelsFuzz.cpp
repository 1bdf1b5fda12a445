// The pixel side of a shaped window over inputs that make up headers, pixel
// blocks and the platform's answers, as tests/support/PixelsRun.h makes
// them up from the input and checks them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "tests/support/ByteSource.h"
#include "tests/support/PixelsRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  lexidrop::testing::FuzzedBytes bytes(in);
  lexidrop::testing::PixelsRun(bytes).Run();
  return 0;
}
