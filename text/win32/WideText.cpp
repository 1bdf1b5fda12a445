/*
 * Passes carried text to the wide Windows functions and back, relying on a wchar_t being one
 * UTF-16 unit; bytes in the system code page are widened with MultiByteToWideChar.
 */
#include "text/win32/WideText.h"

#include <windows.h>

namespace lexidrop {

std::wstring WideFromCarried(std::string_view text) {
  const std::u16string units = Utf16FromWtf8(text);
  return std::wstring(reinterpret_cast<const wchar_t*>(units.data()), units.size());
}

std::wstring WideFromCarried(const char* text) {
  return text != nullptr ? WideFromCarried(std::string_view(text)) : std::wstring();
}

std::string CarriedFromWide(std::wstring_view text) {
  return Wtf8FromUtf16(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
}

std::u16string Utf16FromCodePage(const char* bytes, std::size_t size) {
  const int length = static_cast<int>(size);
  if (length <= 0) {
    return std::u16string();
  }
  // The first call, without a buffer, gives the unit count; zero means failure and yields empty
  // text.
  const int units = MultiByteToWideChar(CP_ACP, 0, bytes, length, nullptr, 0);
  if (units <= 0) {
    return std::u16string();
  }
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes, length, &wide[0], units);
  return Utf16FromWide(wide);
}

}  // namespace lexidrop
