// Windows for the shaped-window tests: a face drawn by a callback, a
// parent that records the presses it gets, and readers for window regions
// and screen pixels.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "shaped/Region.h"
#include "shaped/RegionData.h"
#include "shaped/win32/ShapedWindow.h"
#include "window/win32/Window.h"

namespace lexidrop::testing {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Handles every message that is waiting, without blocking.
inline void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline void PumpFor(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    Pump();
    Sleep(5);
  }
  Pump();
}

// The region the platform holds for `hwnd`, or none when the window has no
// region of its own.
inline OptionalRegion WindowShape(HWND hwnd) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  OptionalRegion shape;
  if (GetWindowRgn(hwnd, rgn) != ERROR) {
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    std::vector<std::uint8_t> data(size);
    if (size != 0 && GetRegionData(rgn, size, reinterpret_cast<RGNDATA*>(data.data())) == size) {
      shape = ReadRegionData(data.data(), data.size());
    }
  }
  DeleteObject(rgn);
  return shape;
}

// Which of the width x height pixels are in `region`, row by row.
inline std::vector<bool> Pixels(const Region& region, int width, int height) {
  std::vector<bool> set(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      set[static_cast<std::size_t>(y * width + x)] = region.Contains(x, y);
    }
  }
  return set;
}

// A shaped window whose face is drawn by `face`; counts its paints and
// notes every message that got default processing.
class FaceWindow : public ShapedWindow {
 public:
  std::function<void(FaceWindow&, HDC)> face;
  int draws = 0;
  int timerTicks = 0;
  std::vector<UINT> defaulted;

  void DrawContent(HDC dc) override {
    ++draws;
    if (face) {
      face(*this, dc);
    }
  }

  const MessageTable* GetMessageTable() const override { return &kMessageTable; }

 protected:
  std::intptr_t DefaultProcessing(Message& m) override {
    defaulted.push_back(m.id);
    return ShapedWindow::DefaultProcessing(m);
  }

  // Replaces the base's timer entry and calls it by name, to count ticks.
  std::intptr_t OnCountedTimer(Message& m) {
    ++timerTicks;
    return OnTimer(m);
  }

  static const MessageEntry kEntries[];
  static const MessageTable kMessageTable;
};

inline const MessageEntry FaceWindow::kEntries[] = {
    {WM_TIMER, 0, Handler(&FaceWindow::OnCountedTimer)},
};
inline const MessageTable FaceWindow::kMessageTable =
    MessageTableOf(ShapedWindow::kMessageTable, kEntries);

// Fills the face white with magenta where `magenta` says so.
inline void PaintFace(HDC dc, int width, int height, const std::function<bool(int, int)>& magenta) {
  RECT all = {0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (magenta(x, y)) {
        SetPixel(dc, x, y, kMagenta);
      }
    }
  }
}

// A plain top-level window that records the left presses it receives.
class RecordingParent : public Window {
 public:
  struct Press {
    WPARAM keys;
    LPARAM position;
  };
  std::vector<Press> presses;

  bool Make(int x, int y, int width, int height) {
    const std::string cls =
        RegisterClassFor(0, LoadCursorA(nullptr, IDC_ARROW),
                         static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), nullptr);
    return CreateEx(0, cls.c_str(), "parent", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr,
                    nullptr);
  }

  const MessageTable* GetMessageTable() const override { return &kMessageTable; }

 protected:
  std::intptr_t OnLButtonDown(Message& m) {
    presses.push_back(Press{m.wParam, m.lParam});
    return 0;
  }
  static const MessageEntry kEntries[];
  static const MessageTable kMessageTable;
};

inline const MessageEntry RecordingParent::kEntries[] = {
    {WM_LBUTTONDOWN, 0, Handler(&RecordingParent::OnLButtonDown)},
};
inline const MessageTable RecordingParent::kMessageTable =
    MessageTableOf(Window::kMessageTable, kEntries);

// The pixels of `source` in the `width` x `height` rectangle at (x, y), as
// 0x00RRGGBB, row by row.
inline std::vector<std::uint32_t> DcPixels(HDC source, int x, int y, int w, int h) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
  HDC mem = CreateCompatibleDC(source);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, dib);
  BitBlt(mem, 0, 0, w, h, source, x, y, SRCCOPY);
  GdiFlush();
  const auto* px = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = px[i] & 0xFFFFFF;
  }
  SelectObject(mem, old);
  DeleteObject(dib);
  DeleteDC(mem);
  return out;
}

// The screen's pixels in a rectangle, as 0x00RRGGBB, row by row.
inline std::vector<std::uint32_t> Screen(const RECT& r) {
  HDC screen = GetDC(nullptr);
  std::vector<std::uint32_t> out =
      DcPixels(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
  ReleaseDC(nullptr, screen);
  return out;
}

// A resource bitmap's pixels, `width` x `height` from its top-left corner,
// as the screen shows them; with `factor`, each repeated that often each
// way, as a window doubling its pictures shows them.
inline std::vector<std::uint32_t> ResourcePixels(UINT id, int width, int height, int factor = 1) {
  HBITMAP bitmap = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
  EXPECT_NE(bitmap, nullptr) << id;
  HDC screen = GetDC(nullptr);
  HDC source = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(source, bitmap);
  const std::vector<std::uint32_t> own = DcPixels(source, 0, 0, width, height);
  SelectObject(source, old);
  DeleteObject(bitmap);
  DeleteDC(source);
  ReleaseDC(nullptr, screen);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < height * factor; ++y) {
    for (int x = 0; x < width * factor; ++x) {
      out.push_back(own[static_cast<std::size_t>((y / factor) * width + x / factor)]);
    }
  }
  return out;
}

// The bounding box (in screen coordinates) of the pixels that differ
// between two grabs of `area`; empty when none do.
inline RECT ChangedBox(const RECT& area, const std::vector<std::uint32_t>& a,
                       const std::vector<std::uint32_t>& b) {
  RECT box = {0, 0, 0, 0};
  bool any = false;
  const int w = area.right - area.left;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) {
      continue;
    }
    const int x = area.left + static_cast<int>(i) % w;
    const int y = area.top + static_cast<int>(i) / w;
    if (!any) {
      box = RECT{x, y, x + 1, y + 1};
      any = true;
    }
    box.left = std::min<LONG>(box.left, x);
    box.top = std::min<LONG>(box.top, y);
    box.right = std::max<LONG>(box.right, x + 1);
    box.bottom = std::max<LONG>(box.bottom, y + 1);
  }
  return box;
}

}  // namespace lexidrop::testing
