// Linked into the programs a user runs (not into the test programs).
//
// These programs are built without exceptions and carry no unwind tables
// (cmake/LexidropLean.cmake): no code of ours throws or catches, and an
// exception the C++ library throws, such as std::bad_alloc, can only end
// the process. Both of the library's ways to that end are replaced here.
//
// A throw would unwind through tables the program does not carry, and the
// unwinder, finding none, calls abort() at once. The default terminate handler
// names the exception's type on stderr (that a GUI process does not have)
// through a C++ name demangler and a printf of its own, about 70 KB of the
// program, then calls abort() too. And abort() is not the end it should be:
// the C runtime's abort in a GUI program may show an "abnormal program
// termination" box first, and a program that shows no message box must not
// leave the user one at its very end. So both end the process at once, with
// abort's own exit code and nothing on the screen.
#include <windows.h>

namespace {

constexpr UINT kAbortExitCode = 3;

[[noreturn]] void EndNow() {
  TerminateProcess(GetCurrentProcess(), kAbortExitCode);
  // Terminating the own process does not return; should it, this does not
  // either.
  ExitProcess(kAbortExitCode);
}

}  // namespace

// The linker's and the library's hooks, reserved names; replacing them is
// the point.
// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl37-c, cert-dcl51-cpp)

// Every call of abort() in the program's static code, the unwinder's
// included, comes here (cmake/LexidropLean.cmake links with --wrap=abort).
extern "C" [[noreturn]] void __wrap_abort() {
  EndNow();
}

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  EndNow();
}

}  // namespace __gnu_cxx
// NOLINTEND(bugprone-reserved-identifier, cert-dcl37-c, cert-dcl51-cpp)
