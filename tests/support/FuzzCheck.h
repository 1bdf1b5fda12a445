// The invariant checks of a generated run, for the fuzz targets and for the
// unit tests that drive the same runs from a seeded generator. A broken
// invariant stops the run with the condition named: in a fuzz target it
// ends the process, so that libFuzzer keeps the input that broke it; after
// ThrowOnBrokenInvariants() (a unit test's) it throws, so that the test can
// name the seed and go on.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace lexidrop::fuzz {

inline bool& InvariantsThrow() {
  static bool throwing = false;
  return throwing;
}

inline void ThrowOnBrokenInvariants() {
  InvariantsThrow() = true;
}

[[noreturn]] inline void InvariantBroken(const char* condition, const char* file, int line) {
  const std::string message =
      std::string(file) + ":" + std::to_string(line) + ": invariant broken: " + condition;
  if (InvariantsThrow()) {
    throw std::logic_error(message);
  }
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

}  // namespace lexidrop::fuzz

#define FUZZ_CHECK(condition)         \
  ((condition) ? static_cast<void>(0) \
               : ::lexidrop::fuzz::InvariantBroken(#condition, __FILE__, __LINE__))

// The faults a fake of tests/support noted: none, or each is named and the
// run stops.
#define FUZZ_CHECK_NO_FAULTS(faults)                      \
  do {                                                    \
    for (const std::string& fault : (faults)) {           \
      std::fprintf(stderr, "fault: %s\n", fault.c_str()); \
    }                                                     \
    FUZZ_CHECK((faults).empty());                         \
  } while (false)
