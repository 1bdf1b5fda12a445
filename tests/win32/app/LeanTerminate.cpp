// Linked as the products are, it ends as the C++ library ends them: by a
// throw nothing can catch, or (given an argument) std::terminate. Both must
// give code 3 at once, never abort() (told apart by its SIGABRT: Wine's
// abort shows no box).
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
