// Carried text (settings/Wtf8.h) for the wide functions, and back: on
// Windows a wchar_t is one UTF-16 code unit.
#pragma once

#include <string>

#include "settings/Wtf8.h"

namespace lexidrop {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide text is UTF-16 on Windows");

inline std::wstring WideFromCarried(const std::string& text) {
  const std::u16string units = Utf16FromWtf8(text);
  return std::wstring(units.begin(), units.end());
}

inline std::string CarriedFromWide(const std::wstring& text) {
  return Wtf8FromUtf16(std::u16string(text.begin(), text.end()));
}

}  // namespace lexidrop
