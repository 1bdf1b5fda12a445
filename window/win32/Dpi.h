// What the system says of display scaling, and drawing at a scale. The
// functions of newer systems (GetDpiForSystem, GetDpiForWindow: Windows 10)
// are looked up when called, never imported, so the program still starts on
// Windows 7, where the system's one DPI is the answer.
#pragma once

#include <windows.h>

#include <cstdint>

#include "window/win32/Owners.h"

namespace lexidrop {

// Sent by Windows 10 before WM_DPICHANGED (0x02E0) to ask the size a
// window wants at the new DPI; the headers for Windows 7 lack it.
constexpr UINT kWmGetDpiScaledSize = 0x02E4;

// The DPI the system draws its own fonts for (on Windows 10, the primary
// monitor's when the user signed in).
std::int32_t SystemDpi();

// The DPI of the monitor the window is on, as far as the system tells this
// process; the system DPI where it cannot say.
std::int32_t WindowDpi(HWND hwnd);

// The system's default font, the one a control draws with when it is given
// none, made for `dpi`; null when `dpi` is the system DPI, where that
// default is already the right one, or when it cannot be made.
GdiObject<HFONT> SystemFontForDpi(std::int32_t dpi);

// Copies `source` from its origin onto `dest`, `width` x `height` there,
// each source pixel repeated `factor` times each way: never smoothed.
void CopyScaled(HDC dest, int width, int height, HDC source, int factor);

}  // namespace lexidrop
