// soak-bench.exe [CYCLES]: every path of the start screen that makes GDI or
// USER objects, a thousand times or more in one process, and what the
// process holds afterwards against what it held before. A process gets
// 10,000 of each; one object lost per paint or per tooltip ends, after some
// minutes of mouse moves, in a start screen that no longer draws. A lost
// object per cycle shows after 1,000 as well as after 10,000, so 1,000 is
// the default (half a minute to two); CYCLES, or else the environment's
// LEXIDROP_SOAK_CYCLES, asks for more: the full soak of 10,000 takes from
// 4 to over 17 minutes, as busy as the machine is.
//
// One cycle, all through the window classes' own interfaces (Create and
// the messages the platform would send; timers are sent as their WM_TIMER
// instead of waited for):
//  - the start window made as the program makes it, every frame of the show
//    painted (ticks of timer 0 through each phase, a click on to the next),
//    the choice made with its three gesture buttons and "Ok!";
//  - on each gesture button: the mouse in (its tooltip armed), a press (the
//    button selected, the one selected before repainted), the release (the
//    gesture command), the mouse out; the tooltip meanwhile shown, painted
//    and timed out, or hidden by the press before it showed, or hidden by
//    the press while shown, each button's in turn;
//  - the start window torn down with all of it;
//  - a draggable shaped window: the first paint, which builds its shape from
//    the face, a second paint, a drag with its outline and moving timer;
//  - a skinned window painting nine slices (one replaced, one handed from
//    one slice to another), and one attached to the shaped window painting
//    a three-slice strip; all of them torn down.
//
// Figures (stdout):
//   soak_cycles        cycles between the two counts
//   soak_gdi_growth    GDI objects held after them less before them
//   soak_user_growth   USER objects likewise
//   soak_cycle_ms      time per cycle
// Counts along the way go to stderr. The counts are taken after a few
// cycles of warming up: what the platform makes once (a class, its brush,
// the common controls, caches) is made by then.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/win32/IntroApp.h"
#include "benchmarks/win32/HandleCensus.h"
#include "controls/TooltipLogic.h"
#include "shaped/win32/ShapedWindow.h"
#include "shaped/win32/SkinnedWindow.h"

namespace lexidrop::bench {
namespace {

constexpr long kDefaultCycles = 1000;
constexpr int kWarmUpCycles = 20;
constexpr long kReportEvery = 1000;

LPARAM At(int x, int y) {
  return static_cast<LPARAM>(PackMousePosition(x, y));
}

// Paints whatever of the window and its children is invalid, now.
void PaintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A click on the show: on to the next phase. The drag the click starts
// (posted back as a press on a caption) is taken off the queue: the
// platform's move loop would wait for a real release.
void ClickTheShow(HWND start) {
  SendMessageW(start, WM_LBUTTONDOWN, MK_LBUTTON, At(40, 60));
  MSG drag;
  PeekMessageW(&drag, start, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
}

void Tick(HWND start) {
  SendMessageW(start, WM_TIMER, 0, 0);
}

void TooltipTimer(BitmapRadioButton& button, std::uintptr_t timer) {
  HWND tip = button.tooltip.Handle();
  if (tip != nullptr) {
    SendMessageW(tip, WM_TIMER, timer, 0);
    PaintNow(tip);
  }
}

// The mouse in, the button pressed and released, the mouse out, with one of
// the tooltip's three lives: shown and timed out, hidden by the press before
// it showed, or hidden by the press while shown.
void VisitButton(BitmapRadioButton& button, HWND start, int life) {
  HWND b = button.Handle();
  const LPARAM inside = At(5, 5);
  SendMessageW(b, WM_MOUSEMOVE, 0, inside);  // armed
  if (life != 1) {
    TooltipTimer(button, kShowDelayTimer);  // shown and painted
  }
  if (life == 0) {
    TooltipTimer(button, kDisplayTimer);  // timed out
  }
  SendMessageW(b, WM_LBUTTONDOWN, MK_LBUTTON, inside);  // selected; the others unselected
  PaintNow(start);
  SendMessageW(b, WM_LBUTTONUP, 0, inside);  // the gesture command
  if (life == 1) {
    SendMessageW(b, WM_MOUSEMOVE, 0, At(button.width + 20, 5));
  } else {
    SendMessageW(b, WM_MOUSELEAVE, 0, 0);
  }
  PaintNow(start);
}

bool StartScreenCycle(long cycle) {
  IntroApp app;
  if (!app.InitInstance()) {
    return false;
  }
  HWND start = app.window.Handle();
  PaintNow(start);
  // Phase 1 shows four frames, phase 2 five, phase 3 two; the tick after
  // the last click shows frame 137 and makes the choice.
  for (int frames : {4, 5, 2}) {
    for (int i = 0; i < frames; ++i) {
      Tick(start);
    }
    ClickTheShow(start);
  }
  Tick(start);
  if (app.window.btnOk.Handle() == nullptr) {
    return false;
  }
  PaintNow(start);
  // Each button's tooltip has another of its lives in each of three cycles
  // running.
  BitmapRadioButton* buttons[] = {&app.window.btnRight, &app.window.btnShiftRight,
                                  &app.window.btnMiddle};
  for (int i = 0; i < 3; ++i) {
    VisitButton(*buttons[i], start, static_cast<int>((cycle + i) % 3));
  }
  return true;
}

// Magenta but for a one-pixel border: a shape with a hole.
class RingFace : public ShapedWindow {
 public:
  void DrawContent(HDC dc) override {
    RECT all = {0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    RECT inner = {1, 1, width - 1, height - 1};
    FillRect(dc, &inner, magenta);
    DeleteObject(magenta);
  }
};

HBITMAP Label(int id) {
  return LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

bool ShapedAndSkinnedCycle() {
  Final<RingFace> shaped;
  if (!shaped.Create("soak shaped", nullptr, 1, 0, nullptr)) {
    return false;
  }
  HWND s = shaped.Handle();
  SetWindowPos(s, HWND_TOPMOST, 20, 20, 120, 80, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  PaintNow(s);  // the first paint: the shape
  InvalidateRect(s, nullptr, TRUE);
  PaintNow(s);
  SendMessageW(s, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessageW(s, WM_MOUSEMOVE, MK_LBUTTON, At(30, 20));
  SendMessageW(s, WM_LBUTTONUP, 0, At(30, 20));
  SendMessageW(s, WM_TIMER, kMovingTimer, 0);

  Final<SkinnedWindow> skin;
  HBITMAP corner = Label(141);
  skin.SetSlice(0, corner);
  for (int i = 1; i < 9; ++i) {
    skin.SetSlice(i, Label(141 + i % 6));
  }
  skin.SetSlice(4, Label(143));  // replaces the centre's bitmap
  skin.SetSlice(8, corner);      // moves from the first slice to the last
  if (!skin.Create("soak skin", nullptr, 0, AttachNone, nullptr, 0, nullptr)) {
    return false;
  }
  SetWindowPos(skin.Handle(), HWND_TOPMOST, 200, 20, 260, 90, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  PaintNow(skin.Handle());

  Final<SkinnedWindow> strip;
  for (int i = 0; i < 3; ++i) {
    strip.SetSlice(i, Label(144 + i));
  }
  if (!strip.Create("soak strip", &shaped, 0, AttachTop, &shaped, 0, nullptr)) {
    return false;
  }
  SetWindowPos(strip.Handle(), nullptr, strip.x, strip.y, strip.width, 16,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  PaintNow(strip.Handle());
  return true;
}

bool Cycle(long cycle) {
  const bool done = StartScreenCycle(cycle) && ShapedAndSkinnedCycle();
  Pump();  // what the windows left queued, now that they are gone
  return done;
}

double NowMs() {
  LARGE_INTEGER t;
  LARGE_INTEGER f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// The cycles asked for (see the top); 0 when that is no whole number above
// zero.
long CyclesWanted(int argc, char** argv) {
  const char* given = argc > 1 ? argv[1] : std::getenv("LEXIDROP_SOAK_CYCLES");
  if (given == nullptr || *given == '\0') {
    return kDefaultCycles;
  }
  char* end = nullptr;
  errno = 0;
  const long cycles = std::strtol(given, &end, 10);
  return *end == '\0' && errno == 0 && cycles > 0 ? cycles : 0;
}

}  // namespace
}  // namespace lexidrop::bench

int main(int argc, char** argv) {
  using namespace lexidrop::bench;
  const long cycles = CyclesWanted(argc, argv);
  if (cycles == 0) {
    std::fprintf(stderr, "soak: CYCLES and LEXIDROP_SOAK_CYCLES take a whole number above 0\n");
    return 2;
  }
  for (int i = 0; i < kWarmUpCycles; ++i) {
    if (!Cycle(i)) {
      std::fprintf(stderr, "soak: a cycle failed while warming up\n");
      return 1;
    }
  }
  const HandleCounts before = CountHandles();
  std::fprintf(stderr, "soak: %ld GDI and %ld USER objects after warming up\n", before.gdi,
               before.user);
  const double start = NowMs();
  for (long done = 1; done <= cycles; ++done) {
    if (!Cycle(done)) {
      std::fprintf(stderr, "soak: cycle %ld failed\n", done);
      return 1;
    }
    if (done % kReportEvery == 0) {
      std::fprintf(stderr, "soak: %ld cycles, %ld GDI objects\n", done, CountHandles().gdi);
    }
  }
  const double elapsed = NowMs() - start;
  const HandleCounts after = CountHandles();
  std::printf("soak_cycles: %ld cycles\n", cycles);
  std::printf("soak_gdi_growth: %ld objects\n", after.gdi - before.gdi);
  std::printf("soak_user_growth: %ld objects\n", after.user - before.user);
  std::printf("soak_cycle_ms: %.3f ms\n", cycles > 0 ? elapsed / static_cast<double>(cycles) : 0.0);
  return 0;
}
