#include "app/win32/IntroWindow.h"

#include "window/win32/Owners.h"

namespace lexidrop {
namespace {

constexpr UINT_PTR kShowTimer = 0;

}  // namespace

const MessageEntry IntroWindow::kEntries[] = {
    {kWmPaint, 0, Handler(&IntroWindow::OnPaint)},
    {kWmLButtonDown, 0, Handler(&IntroWindow::OnLButtonDown)},
    {kWmTimer, 0, Handler(&IntroWindow::OnTimer)},
};

const MessageTable IntroWindow::kMessageTable = {&MessageTarget::kMessageTable, kEntries,
                                                 sizeof kEntries / sizeof kEntries[0]};

IntroWindow::IntroWindow(Registry& registry, Messenger& messenger)
    : animation(), settings(registry, messenger) {}

const MessageTable* IntroWindow::GetMessageTable() const {
  return &kMessageTable;
}

void IntroWindow::StartIntro() {
  HWND hwnd = Handle();
  settings.Load("Start", static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(hwnd)));
  animation.Reset();
  ShowWindow(hwnd, SW_SHOW);
  SetTimer(hwnd, kShowTimer, 0, nullptr);
}

std::intptr_t IntroWindow::OnPaint(Message&) {
  HWND hwnd = Handle();
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);

  // The frame is loaded anew at every paint and released right after the
  // copy: one frame in memory at a time, and never a stale one.
  BitmapHandle frame(animation.nFrame == 0 ? nullptr
                                           : LoadBitmapA(GetModuleHandleA(nullptr),
                                                         MAKEINTRESOURCEA(animation.nFrame)));
  if (frame) {
    MemoryDc memory(dc);
    Selection selected(memory.get(), frame.get());
    BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
  } else {
    // No frame yet (the first paint comes before the first tick) or one that
    // failed to load: plain white, the frames' own background.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  EndPaint(hwnd, &ps);
  return 0;
}

std::intptr_t IntroWindow::OnLButtonDown(Message& m) {
  // A click skips the rest of the phase and starts a drag of the window:
  // the press, posted back as a press on a caption, makes the window follow
  // the mouse until the button is released.
  animation.OnClick(*this);
  Default(m);
  PostMessageA(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, m.lParam);
  return 0;
}

std::intptr_t IntroWindow::OnTimer(Message& m) {
  if (animation.OnTimer(m.wParam, *this)) {
    return Default(m);
  }
  return 0;
}

void IntroWindow::StopTimer() {
  KillTimer(Handle(), kShowTimer);
}

void IntroWindow::ArmTimer(std::int32_t delayMs) {
  SetTimer(Handle(), kShowTimer, static_cast<UINT>(delayMs), nullptr);
}

void IntroWindow::RepaintFrame() {
  InvalidateRect(Handle(), nullptr, TRUE);
  UpdateWindow(Handle());
}

void IntroWindow::CreateButtons() {
  // The gesture choice is laid over frame 137 here; until its buttons exist
  // the show simply ends on that frame.
}

}  // namespace lexidrop
