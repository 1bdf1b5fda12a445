// What every fuzz target shares: an invariant check that stops the run with
// the broken condition named, so that libFuzzer saves the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace lexidrop::fuzz {

[[noreturn]] inline void InvariantBroken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

}  // namespace lexidrop::fuzz

#define FUZZ_CHECK(condition)         \
  ((condition) ? static_cast<void>(0) \
               : ::lexidrop::fuzz::InvariantBroken(#condition, __FILE__, __LINE__))
