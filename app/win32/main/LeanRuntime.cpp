// Linked into the programs a user runs (not into the test programs).
//
// These programs are built without exceptions and carry no unwind tables
// (cmake/LexidropLean.cmake): an exception the C++ library throws, such as
// std::bad_alloc, ends the process. What is left of the library's way of
// ending it is the default terminate handler, which names the exception's
// type on stderr (that a GUI process does not have) through a C++ name
// demangler and a printf of its own, about 70 KB of the program. This is the
// same end without the message.
#include <cstdlib>

// The library's own hook, a reserved name; replacing it is the point.
// NOLINTBEGIN(bugprone-reserved-identifier, cert-dcl37-c, cert-dcl51-cpp)
namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx
// NOLINTEND(bugprone-reserved-identifier, cert-dcl37-c, cert-dcl51-cpp)
