// Thousands of hostile settings keys and runs of the store over them, made
// up by a seeded generator as the settings fuzz target makes them up from
// its input (tests/support/SettingsRun.h: random types and sizes, strings
// without NUL, values that change between the size query and the read,
// missing or read-only levels). Under the sanitizers a read beyond a buffer
// fails here; the run's checks catch bytes taken from beyond a value,
// undefined fields and a Save that writes other than it should.
#include <gtest/gtest.h>

#include "tests/support/SeededRuns.h"
#include "tests/support/SettingsRun.h"

namespace lexidrop::testing {
namespace {

TEST(SettingsHostile, SeededRunsKeepEveryInvariantOfTheSettingsFuzzTarget) {
  RunSeeds<SettingsRun>(3000, 4096);
}

}  // namespace
}  // namespace lexidrop::testing
