// Checks of a log of platform calls or events, one entry a line. A case says
// what it relies on instead of restating every call: an entry is matched by
// a line that equals it or starts with it and a space ("CONFIGCHANGE" matches
// "CONFIGCHANGE nMaustaste=3 bMausshift=0").
//
//   InOrder(log, {...})  the entries occur in this order (others may come
//                        between them): for where the order is the contract
//   Has(log, {...})      each entry occurs, in any order
//   Lacks(log, {...})    none of them occurs
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace lexidrop::testing {

using Log = std::vector<std::string>;

inline bool LineMatches(const std::string& line, const std::string& entry) {
  return line.compare(0, entry.size(), entry) == 0 &&
         (line.size() == entry.size() || line[entry.size()] == ' ');
}

inline std::string LogText(const Log& log) {
  std::string text;
  for (const std::string& line : log) {
    text += "\n  " + line;
  }
  return log.empty() ? " (empty)" : text;
}

inline ::testing::AssertionResult InOrder(const Log& log,
                                          std::initializer_list<std::string> entries) {
  auto next = log.begin();
  for (const std::string& entry : entries) {
    next =
        std::find_if(next, log.end(), [&](const std::string& l) { return LineMatches(l, entry); });
    if (next == log.end()) {
      return ::testing::AssertionFailure()
             << "no \"" << entry << "\" where expected in" << LogText(log);
    }
    ++next;
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Has(const Log& log, std::initializer_list<std::string> entries) {
  for (const std::string& entry : entries) {
    if (std::none_of(log.begin(), log.end(),
                     [&](const std::string& l) { return LineMatches(l, entry); })) {
      return ::testing::AssertionFailure() << "no \"" << entry << "\" in" << LogText(log);
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Lacks(const Log& log,
                                        std::initializer_list<std::string> entries) {
  for (const std::string& entry : entries) {
    if (std::any_of(log.begin(), log.end(),
                    [&](const std::string& l) { return LineMatches(l, entry); })) {
      return ::testing::AssertionFailure() << "\"" << entry << "\" in" << LogText(log);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace lexidrop::testing
