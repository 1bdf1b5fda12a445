// shaped-paint-bench.exe: the first paint of a 349 x 202 shaped window
// whose face is magenta but for a one-pixel border, the face that froze a
// window when its shape was built one pixel at a time. The paint includes
// drawing the face, the capture, the scan, handing the shape to the window
// and the copy to the screen. Each run uses a fresh window; the median is
// the figure.
//
// Figure (stdout):
//   first_paint_magenta_ms  median time of UpdateWindow on a new window
// Every run goes to stderr.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shaped/win32/ShapedWindow.h"

namespace {

constexpr int kRuns = 15;
constexpr int kWidth = 349;
constexpr int kHeight = 202;

class MagentaFace : public lexidrop::ShapedWindow {
 public:
  void DrawContent(HDC dc) override {
    RECT all = {0, 0, width, height};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    FrameRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
};

double Now(const LARGE_INTEGER& frequency) {
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    lexidrop::Final<MagentaFace> window;
    if (!window.Create("paint-bench", nullptr, 0, 0, nullptr)) {
      std::fprintf(stderr, "no window\n");
      return 1;
    }
    SetWindowPos(window.Handle(), HWND_TOPMOST, 100, 100, kWidth, kHeight,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // Whatever showing the window queued comes first, but the paint: that
    // is left for UpdateWindow (a paint stays pending until it is done).
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
           PeekMessageW(&msg, nullptr, WM_PAINT + 1, 0xFFFF, PM_REMOVE)) {
      DispatchMessageW(&msg);
    }
    const double start = Now(frequency);
    UpdateWindow(window.Handle());
    const double elapsed = Now(frequency) - start;
    if (window.WindowRegion() == nullptr) {
      std::fprintf(stderr, "run %d: no shape was built\n", run);
    }
    times.push_back(elapsed);
    std::fprintf(stderr, "run %d: %.3f ms\n", run, elapsed);
  }
  std::sort(times.begin(), times.end());
  std::printf("first_paint_magenta_ms: %.3f ms\n", times[times.size() / 2]);
  return 0;
}
