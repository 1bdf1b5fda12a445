// Built as the programs a user runs are. It ends the way the C++ library
// ends such a program: an allocation it cannot make (a throw that nothing
// can catch), or with an argument std::terminate (as a pure virtual call
// does). The test expects the end at once with exit code 3 both ways, and
// never through abort(), which in a GUI program may show the C runtime's
// "abnormal program termination" box first (Wine's shows none, so abort is
// told apart by the signal it raises).
#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <vector>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  std::signal(SIGABRT, [](int) { std::_Exit(99); });
  if (__argc > 1) {
    std::terminate();
  }
  std::vector<char> whole;
  volatile std::size_t wanted = whole.max_size();
  whole.reserve(wanted);
  return whole.empty() ? 0 : 1;
}
