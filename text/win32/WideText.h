// Carried text (text/CarriedText.h) for the wide functions, and back. On
// Windows a wchar_t is one UTF-16 code unit: wide text and char16_t text are
// the same units, so they pass between the two without conversion.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/CarriedText.h"

namespace lexidrop {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide text is UTF-16 on Windows");

// The UTF-16 of carried text, for a wide function; empty for null.
std::wstring WideFromCarried(std::string_view text);
std::wstring WideFromCarried(const char* text);
// Wide text as the program carries it, every code unit kept.
std::string CarriedFromWide(std::wstring_view text);

// UTF-16 units as wide text, and back.
inline const wchar_t* WideChars(const std::u16string& units) {
  return reinterpret_cast<const wchar_t*>(units.c_str());
}
inline std::u16string Utf16FromWide(std::wstring_view text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

// `size` bytes of text in the system code page, as the single-byte
// functions read them, in UTF-16.
std::u16string Utf16FromCodePage(const char* bytes, std::size_t size);

}  // namespace lexidrop
