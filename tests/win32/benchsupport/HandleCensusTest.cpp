// The soak's measure itself: what a loop that releases everything it makes
// leaves (nothing), and what one that loses a bitmap and a window per round
// leaves (one of each per round), counted the way the soak counts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "benchmarks/win32/HandleCensus.h"
#include "window/win32/Owners.h"

namespace lexidrop::bench {
namespace {

constexpr int kRounds = 40;

// Rounds of what a paint and a tooltip do: a window, a memory device
// context with a bitmap and a brush, a font; everything released unless
// told to lose the bitmap or the window.
void Rounds(std::vector<HBITMAP>* lostBitmaps, std::vector<HWND>* lostWindows, int count) {
  for (int i = 0; i < count; ++i) {
    HWND window = CreateWindowExW(0, L"STATIC", L"census", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const ScreenDc screen;
    BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), 8, 8));
    {
      const MemoryDc memory(screen.get());
      const Selection selected(memory.get(), bitmap.get());
      const BrushHandle brush(CreateSolidBrush(RGB(1, 2, 3)));
      const RECT all = {0, 0, 8, 8};
      FillRect(memory.get(), &all, brush.get());
      DeleteObject(
          CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    }
    if (lostBitmaps != nullptr) {
      lostBitmaps->push_back(bitmap.release());
    }
    if (lostWindows != nullptr) {
      lostWindows->push_back(window);
    } else {
      DestroyWindow(window);
    }
  }
}

TEST(HandleCensus, CountsWhatALoopLosesAndNothingOfWhatItReleases) {
  // What the platform makes once, on first use, and what it keeps while a
  // thread has a window at all (the input method's own window under Wine).
  HWND keeper = CreateWindowExW(0, L"STATIC", L"keeper", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  Rounds(nullptr, nullptr, 1);
  const HandleCounts start = CountHandles();
  EXPECT_GT(start.gdi, 0);  // the stock objects at least
  EXPECT_GT(start.user, 0);

  Rounds(nullptr, nullptr, kRounds);
  const HandleCounts clean = CountHandles();
  EXPECT_EQ(clean.gdi - start.gdi, 0);
  EXPECT_EQ(clean.user - start.user, 0);

  std::vector<HBITMAP> bitmaps;
  Rounds(&bitmaps, nullptr, kRounds);
  const HandleCounts lostBitmaps = CountHandles();
  EXPECT_EQ(lostBitmaps.gdi - clean.gdi, kRounds);
  EXPECT_EQ(lostBitmaps.user - clean.user, 0);

  std::vector<HWND> windows;
  Rounds(nullptr, &windows, kRounds);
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
