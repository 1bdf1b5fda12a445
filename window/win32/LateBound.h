// Functions of system libraries looked up when first needed instead of
// imported. An import loads its library, and every library that one
// imports, when the process starts; for a function that runs late or not at
// all (the common controls at the last phase of the show, the shell at
// "Ok!") that is start-up time spent for nothing. A library once loaded
// stays for the process.
#pragma once

#include <windows.h>

namespace lexidrop {

// The function `name` of system library `library`, or null when either is
// missing (GetProcAddress knows names only as single-byte text). `Function` is its pointer type, as
// the library defines it.
template <class Function>
Function LateBound(const wchar_t* library, const char* name) {
  HMODULE module = LoadLibraryW(library);
  if (module == nullptr) {
    return nullptr;
  }
  // Through void (*)(): the one function type any other converts from
  // without a cast-function-type warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace lexidrop
