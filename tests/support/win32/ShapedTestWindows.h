// Windows for the shaped-window tests: a face drawn by a callback, a
// parent that records the presses it gets, and readers for window regions
// and screen pixels.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "shaped/Region.h"
#include "shaped/RegionData.h"
#include "shaped/win32/ShapedWindow.h"
#include "tests/support/win32/WindowFacts.h"
#include "window/win32/Owners.h"
#include "window/win32/Window.h"

namespace lexidrop::testing {

constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The region the platform holds for `hwnd`, or none when the window has no
// region of its own.
inline OptionalRegion WindowShape(HWND hwnd) {
  const RegionHandle rgn(CreateRectRgn(0, 0, 0, 0));
  if (GetWindowRgn(hwnd, rgn.get()) == ERROR) {
    return {};
  }
  const DWORD size = GetRegionData(rgn.get(), 0, nullptr);
  std::vector<std::uint8_t> data(size);
  if (size == 0 ||
      GetRegionData(rgn.get(), size, reinterpret_cast<RGNDATA*>(data.data())) != size) {
    return {};
  }
  return ReadRegionData(data.data(), data.size());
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

// A plain top-level popup, grey, that notes every message it gets: the
// parent or owner of the windows under test.
class RecordingParent : public Window {
 public:
  struct Got {
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Got> got;  // every message, in order

  bool Make(int x, int y, int width, int height, DWORD exStyle = 0) {
    const std::string cls =
        RegisterClassFor(0, LoadCursorW(nullptr, IDC_ARROW),
                         static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), nullptr);
    return CreateEx(exStyle, cls.c_str(), "parent", WS_POPUP | WS_VISIBLE, x, y, width, height,
                    nullptr, nullptr);
  }

  // The place in `got` of the first message of a kind; got.size() if none.
  std::size_t First(UINT id) const {
    return static_cast<std::size_t>(
        std::find_if(got.begin(), got.end(), [id](const Got& g) { return g.id == id; }) -
        got.begin());
  }

  // The messages of one kind, in order.
  std::vector<Got> Of(UINT id) const {
    std::vector<Got> out;
    for (const Got& g : got) {
      if (g.id == id) {
        out.push_back(g);
      }
    }
    return out;
  }

 protected:
  std::intptr_t DefaultProcessing(Message& m) override {
    got.push_back(Got{m.id, m.wParam, m.lParam});
    return Window::DefaultProcessing(m);
  }
};

// A DIB section of `depth` bits and `width` x `height` pixels, black at
// first, selected into a memory DC compatible with the screen: a face to
// draw on and read back, or stored rows to write straight. A palette holds
// grey steps with magenta at index 7 and black at 253 (where there is one):
// a scan must go by the index, not by the colour.
class DibCanvas {
 public:
  DibCanvas(int depth, int width, int height)
      : depth_(depth),
        width_(width),
        height_(height),
        stride_(static_cast<std::size_t>((depth * width + 31) / 32 * 4)),
        info_(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)) {
    auto* bi = reinterpret_cast<BITMAPINFO*>(info_.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = width;
    bi->bmiHeader.biHeight = height;  // bottom row first, as stored rows are
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = static_cast<WORD>(depth);
    for (int i = 0; depth <= 8 && i < (1 << depth); ++i) {
      bi->bmiColors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), 0, 0};
    }
    if (depth <= 8) {
      bi->bmiColors[7 % (1 << depth)] = RGBQUAD{255, 0, 255, 0};
    }
    if (depth == 8) {
      bi->bmiColors[253] = RGBQUAD{0, 0, 0, 0};
    }
    bitmap_.reset(CreateDIBSection(screen_.get(), bi, DIB_RGB_COLORS, &bits_, nullptr, 0));
    selection_.emplace(dc_.get(), bitmap_.get());
  }

  HDC dc() const { return dc_.get(); }

  // The stored bytes of pixel (x, y) (8 bits or more), `value` little-endian,
  // the way a scan reads them.
  void Set(int x, int y, std::uint32_t value) {
    const int bytes = depth_ / 8;
    for (int i = 0; i < bytes; ++i) {
      Row(y)[x * bytes + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
  }
  void Fill(std::uint8_t byte) {
    GdiFlush();
    std::memset(bits_, byte, stride_ * static_cast<std::size_t>(height_));
  }
  // Pixel (x, y) of a 32-bit canvas, as COLORREF.
  COLORREF At(int x, int y) {
    const std::uint8_t* p = Row(y) + 4 * x;
    return RGB(p[2], p[1], p[0]);
  }

 private:
  std::uint8_t* Row(int y) {
    GdiFlush();
    return static_cast<std::uint8_t*>(bits_) + static_cast<std::size_t>(height_ - 1 - y) * stride_;
  }

  int depth_;
  int width_;
  int height_;
  std::size_t stride_;
  std::vector<unsigned char> info_;
  ScreenDc screen_;
  MemoryDc dc_{screen_.get()};
  BitmapHandle bitmap_;
  std::optional<Selection> selection_;  // put back before the bitmap goes
  void* bits_ = nullptr;
};

// The pixels of `source` in the `w` x `h` rectangle at (x, y), as
// 0x00RRGGBB, row by row.
inline std::vector<std::uint32_t> DcPixels(HDC source, int x, int y, int w, int h) {
  DibCanvas canvas(32, w, h);
  BitBlt(canvas.dc(), 0, 0, w, h, source, x, y, SRCCOPY);
  std::vector<std::uint32_t> out;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      const COLORREF c = canvas.At(column, row);
      out.push_back(static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 |
                    GetBValue(c));
    }
  }
  return out;
}

// The screen's pixels in a rectangle, as 0x00RRGGBB, row by row.
inline std::vector<std::uint32_t> Screen(const RECT& r) {
  const ScreenDc screen;
  return DcPixels(screen.get(), r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A resource bitmap's pixels, `width` x `height` from its top-left corner,
// as the screen shows them; with `factor`, each repeated that often each
// way, as a window doubling its pictures shows them.
inline std::vector<std::uint32_t> ResourcePixels(UINT id, int width, int height, int factor = 1) {
  const BitmapHandle bitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
  EXPECT_TRUE(bitmap) << id;
  const MemoryDc source(nullptr);
  const Selection selected(source.get(), bitmap.get());
  const std::vector<std::uint32_t> own = DcPixels(source.get(), 0, 0, width, height);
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
  const LONG w = area.right - area.left;
  RECT box = {area.right, area.bottom, area.left, area.top};  // inside out: nothing yet
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      const LONG x = area.left + static_cast<LONG>(i) % w;
      const LONG y = area.top + static_cast<LONG>(i) / w;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
             std::max(box.bottom, y + 1)};
    }
  }
  return box.left < box.right ? box : RECT{0, 0, 0, 0};
}

}  // namespace lexidrop::testing
