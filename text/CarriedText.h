// Text as the program carries it: UTF-8, with the usual extension for UTF-16
// code units that belong to no pair (a lone surrogate is written as the three
// bytes its code point would take). The registry and the window system hold
// text as UTF-16, and not always well-formed UTF-16: a value the resident
// program or the user stored may hold any sequence of code units. Carried
// this way, every such sequence comes back exactly, unit for unit.
//
// Every string of the program is carried text: settings values, window
// titles and class names, file paths. text/win32/WideText.h hands it to the
// wide functions and back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lexidrop {

// Any UTF-16: a pair becomes one four-byte sequence, a code unit of no pair
// its own three bytes.
std::string Wtf8FromUtf16(std::u16string_view units);

// The code units of carried text. Text that is not carried text (bytes that
// form no sequence, overlong forms, code points beyond U+10FFFF) gives
// U+FFFD for each byte that cannot start a sequence, so every input has a
// defined reading.
std::u16string Utf16FromWtf8(std::string_view text);

}  // namespace lexidrop
