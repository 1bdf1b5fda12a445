// The soak's measure itself: what a loop that releases everything it makes
// leaves (nothing), and what one that loses a bitmap and a window per round
// leaves (one of each per round), counted the way the soak counts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "benchmarks/win32/HandleCensus.h"

namespace lexidrop::bench {
namespace {

constexpr int kRounds = 40;

// One round of what a paint and a tooltip do: a window, a memory device
// context with a bitmap and a brush, a font; everything released unless
// told to lose the bitmap or the window.
void Round(std::vector<HBITMAP>* lostBitmaps, std::vector<HWND>* lostWindows) {
  HWND window = CreateWindowExW(0, L"STATIC", L"census", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  RECT all = {0, 0, 8, 8};
  FillRect(memory, &all, brush);
  DeleteObject(brush);
  HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  DeleteObject(font);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (lostBitmaps != nullptr) {
    lostBitmaps->push_back(bitmap);
  } else {
    DeleteObject(bitmap);
  }
  if (lostWindows != nullptr) {
    lostWindows->push_back(window);
  } else {
    DestroyWindow(window);
  }
}

TEST(HandleCensus, CountsWhatALoopLosesAndNothingOfWhatItReleases) {
  // What the platform makes once, on first use, and what it keeps while a
  // thread has a window at all (the input method's own window under Wine).
  HWND keeper = CreateWindowExW(0, L"STATIC", L"keeper", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  Round(nullptr, nullptr);
  const HandleCounts start = CountHandles();
  EXPECT_GT(start.gdi, 0);  // the stock objects at least
  EXPECT_GT(start.user, 0);

  for (int i = 0; i < kRounds; ++i) {
    Round(nullptr, nullptr);
  }
  const HandleCounts clean = CountHandles();
  EXPECT_EQ(clean.gdi - start.gdi, 0);
  EXPECT_EQ(clean.user - start.user, 0);

  std::vector<HBITMAP> bitmaps;
  for (int i = 0; i < kRounds; ++i) {
    Round(&bitmaps, nullptr);
  }
  const HandleCounts lostBitmaps = CountHandles();
  EXPECT_EQ(lostBitmaps.gdi - clean.gdi, kRounds);
  EXPECT_EQ(lostBitmaps.user - clean.user, 0);

  std::vector<HWND> windows;
  for (int i = 0; i < kRounds; ++i) {
    Round(nullptr, &windows);
  }
  const HandleCounts lostWindows = CountHandles();
  EXPECT_EQ(lostWindows.user - lostBitmaps.user, kRounds);

  for (HBITMAP bitmap : bitmaps) {
    DeleteObject(bitmap);
  }
  for (HWND window : windows) {
    DestroyWindow(window);
  }
  const HandleCounts released = CountHandles();
  EXPECT_EQ(released.gdi, clean.gdi);
  EXPECT_EQ(released.user, clean.user);
  DestroyWindow(keeper);
}

}  // namespace
}  // namespace lexidrop::bench
