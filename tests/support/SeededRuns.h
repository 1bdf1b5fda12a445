// A unit test's way through a generated run (SettingsRun, ControlsRun, ...):
// seeds 1 to `seeds`, each a SeededBytes of `budget` bytes' worth of
// choices, so every test run tries the same runs. A broken invariant fails
// the test with the seed that broke it, and the other seeds still run.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "tests/support/ByteSource.h"
#include "tests/support/FuzzCheck.h"

namespace lexidrop::testing {

template <class GeneratedRun>
void RunSeeds(std::uint32_t seeds, std::size_t budget) {
  fuzz::ThrowOnBrokenInvariants();
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    SeededBytes bytes(seed, budget);
    try {
      GeneratedRun(bytes).Run();
    } catch (const std::logic_error& broken) {
      ADD_FAILURE() << "seed " << seed << ": " << broken.what();
    }
  }
}

}  // namespace lexidrop::testing
