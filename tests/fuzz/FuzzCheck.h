// What every fuzz target shares: an invariant check that stops the run with
// the broken condition named, so that libFuzzer saves the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace lexidrop::fuzz {

[[noreturn]] inline void InvariantBroken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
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
