// The image buttons and their tooltips under any sequence of what the
// platform and the owner can do, as tests/support/ControlsRun.h makes it up
// from the input and checks it after every event.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "tests/support/ByteSource.h"
#include "tests/support/ControlsRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  lexidrop::testing::FuzzedBytes bytes(in);
  lexidrop::testing::ControlsRun(bytes).Run();
  return 0;
}
