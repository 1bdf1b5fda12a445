// Thousands of hostile settings keys and runs of the store over them, made
// up by a seeded generator as the settings fuzz target makes them up from
// its input (tests/support/SettingsRun.h: random types and sizes, strings
// without NUL, values that change between the size query and the read,
// missing or read-only levels). Under the sanitizers a read beyond a buffer
// fails here; the run's checks catch bytes taken from beyond a value,
// undefined fields and a Save that writes other than it should.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/SettingsRun.h"

namespace lexidrop::testing {
namespace {

TEST(SettingsHostile, SeededRunsKeepEveryInvariantOfTheSettingsFuzzTarget) {
  fuzz::ThrowOnBrokenInvariants();
  for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
    SeededBytes bytes(seed, 4096);
    try {
      SettingsRun(bytes).Run();
    } catch (const std::logic_error& broken) {
      ADD_FAILURE() << "seed " << seed << ": " << broken.what();
    }
  }
}

}  // namespace
}  // namespace lexidrop::testing
