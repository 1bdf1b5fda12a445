// What a fake host keeps of the calls it gets: each counted, logged as a
// line while keepLog is on (a fuzz target, which makes millions of calls,
// turns it off), and every call that breaks a rule a sound caller keeps
// noted as a fault.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
