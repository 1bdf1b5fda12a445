// What a fake host keeps of the calls it gets: each counted, logged as a
// line while keepLog is on (a fuzz target, which makes millions of calls,
// turns it off), and every call that breaks a rule a sound caller keeps
// noted as a fault.
//
// A fuzz target steers by the coverage of the code under test; a fake's own
// branches would only add noise (and lengthen the inputs it keeps), so the
// fakes sit between LEXIDROP_FAKES_BEGIN and LEXIDROP_FAKES_END, which take
// them out of the coverage, as tests/support's library is.
#pragma once

#include <string>
#include <utility>
#include <vector>

#if defined(__clang__)
#define LEXIDROP_FAKES_BEGIN \
  _Pragma("clang attribute push(__attribute__((no_sanitize(\"coverage\"))), apply_to = function)")
#define LEXIDROP_FAKES_END _Pragma("clang attribute pop")
#else
#define LEXIDROP_FAKES_BEGIN
#define LEXIDROP_FAKES_END
#endif

LEXIDROP_FAKES_BEGIN
namespace lexidrop::testing {

class CallRecord {
 public:
  std::vector<std::string> log;
  bool keepLog = true;
  int calls = 0;
  std::vector<std::string> faults;

  // The log since the last call, emptied.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

 protected:
  // `line` makes the log line, only when it is kept.
  template <class Line>
  void Note(Line line) {
    ++calls;
    if (keepLog) {
      log.push_back(line());
    }
  }
  void Expect(bool sound, const char* fault) {
    if (!sound) {
      faults.emplace_back(fault);
    }
  }
};

}  // namespace lexidrop::testing
LEXIDROP_FAKES_END
