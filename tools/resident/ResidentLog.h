// The stand-in's log: one line per event, in UTF-8, appended to a file next
// to the program, so a test (or a curious user) can see what reached it and
// what it found in the settings key at that moment.
#pragma once

#include <string>

namespace lexidrop::resident {

class ResidentLog {
 public:
  // The program's own path with its extension replaced by ".log".
  ResidentLog();

  // Appends `line` (UTF-8) and a CRLF. The file is opened for each line and
  // shared, so a second copy of the program can add its line too.
  void Append(const std::string& line) const;

 private:
  std::wstring path_;
};

}  // namespace lexidrop::resident
