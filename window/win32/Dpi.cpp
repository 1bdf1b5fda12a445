/*
 * Asks the system for DPIs, preferring the newer functions looked up at call time and falling back
 * to the screen's device caps. It also builds the default font for a given DPI and copies bitmaps
 * at whole-pixel scale.
 */
#include "window/win32/Dpi.h"

#include "window/DisplayScale.h"
#include "window/win32/LateBound.h"

namespace lexidrop {

std::int32_t SystemDpi() {
  using SystemDpiFunction = UINT(WINAPI*)();
  if (auto systemDpi = LateBound<SystemDpiFunction>(L"user32.dll", "GetDpiForSystem")) {
    return static_cast<std::int32_t>(systemDpi());
  }
  ScreenDc screen;
  // GetDeviceCaps gives 0 when the screen context could not be had, and 96 is used then.
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
  return dpi > 0 ? dpi : kBaseDpi;
}

std::int32_t WindowDpi(HWND hwnd) {
  using WindowDpiFunction = UINT(WINAPI*)(HWND);
  if (auto windowDpi = LateBound<WindowDpiFunction>(L"user32.dll", "GetDpiForWindow")) {
    const UINT dpi = windowDpi(hwnd);
    // GetDpiForWindow returns 0 for an invalid window, which falls through to the system DPI.
    if (dpi != 0) {
      return static_cast<std::int32_t>(dpi);
    }
  }
  return SystemDpi();
}

GdiObject<HFONT> SystemFontForDpi(std::int32_t dpi) {
  const std::int32_t system = SystemDpi();
  LOGFONTW font = {};
  if (dpi == system || GetObjectW(GetStockObject(SYSTEM_FONT), sizeof font, &font) == 0) {
    return GdiObject<HFONT>();
  }
  // Scaled from the system DPI to the requested one: a height of 16 at 96 becomes 16 * 144 / 96 =
  // 24 at 144.
  font.lfHeight = MulDiv(font.lfHeight, dpi, system);
  font.lfWidth = MulDiv(font.lfWidth, dpi, system);
  return GdiObject<HFONT>(CreateFontIndirectW(&font));
}

void CopyScaled(HDC dest, int width, int height, HDC source, int factor) {
  if (factor <= 1) {
    BitBlt(dest, 0, 0, width, height, source, 0, 0, SRCCOPY);
    return;
  }
  // Whole pixels only: each source pixel becomes a square of them.
  const int previous = SetStretchBltMode(dest, COLORONCOLOR);
  // Reads width / factor source pixels across and stretches them to width: 300 wide at factor 2
  // reads 150.
  StretchBlt(dest, 0, 0, width, height, source, 0, 0, width / factor, height / factor, SRCCOPY);
  // Restored so that later stretches on dest keep the mode they had before.
  SetStretchBltMode(dest, previous);
}

}  // namespace lexidrop
