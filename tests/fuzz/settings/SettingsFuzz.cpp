// The settings store under any key and any sequence of what the store, its
// owner and the other program do, as tests/support/SettingsRun.h makes them
// up from the input and checks them after every step.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "tests/support/ByteSource.h"
#include "tests/support/SettingsRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  lexidrop::testing::FuzzedBytes bytes(in);
  lexidrop::testing::SettingsRun(bytes).Run();
  return 0;
}
