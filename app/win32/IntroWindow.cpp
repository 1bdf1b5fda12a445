#include "app/win32/IntroWindow.h"

#include <shellapi.h>

#include <optional>
#include <string>
#include <utility>

#include "app/GestureChoice.h"
#include "app/StartCommand.h"
#include "app/StartWindowPlacement.h"
#include "text/win32/WideText.h"
#include "window/win32/Application.h"
#include "window/win32/Dpi.h"
#include "window/win32/LateBound.h"
#include "window/win32/Owners.h"

namespace lexidrop {
namespace {

constexpr UINT_PTR kShowTimer = 0;

}  // namespace

const MessageEntry IntroWindow::kEntries[] = {
    {kWmPaint, 0, Handler(&IntroWindow::OnPaint)},
    {kWmLButtonDown, 0, Handler(&IntroWindow::OnLButtonDown)},
    {kWmTimer, 0, Handler(&IntroWindow::OnTimer)},
    {kWmCommand, ID_MOUSE_RIGHT, Handler(&IntroWindow::OnMouseRight)},
    {kWmCommand, ID_MOUSE_SHIFTRIGHT, Handler(&IntroWindow::OnMouseShiftRight)},
    {kWmCommand, ID_MOUSE_MIDDLE, Handler(&IntroWindow::OnMouseMiddle)},
    {kWmCommand, kOkCommandId, Handler(&IntroWindow::OnOK)},
    {kWmGetDpiScaledSize, 0, Handler(&IntroWindow::OnGetDpiScaledSize)},
    {WM_DPICHANGED, 0, Handler(&IntroWindow::OnDpiChanged)},
};

const MessageTable IntroWindow::kMessageTable =
    MessageTableOf(MessageTarget::kMessageTable, kEntries);

IntroWindow::IntroWindow(Registry& registry, Messenger& messenger)
    : animation(), settings(registry, messenger), messenger_(messenger) {}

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
  // copy: one frame in memory at a time, and never a stale one. The paint
  // that comes with the window, before the first tick, shows the frame that
  // tick is about to show, so the picture is up as soon as the window is.
  const std::uint32_t frameId =
      scale.BitmapId(static_cast<std::uint32_t>(animation.FrameToPaint()));
  BitmapHandle frame(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(frameId)));
  if (frame) {
    MemoryDc memory(dc);
    Selection selected(memory.get(), frame.get());
    CopyScaled(dc, client.right, client.bottom, memory.get(), scale.PixelFactor());
  } else {
    // A frame that failed to load: plain white, the frames' own background.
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
  PostMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, m.lParam);
  return 0;
}

std::intptr_t IntroWindow::OnTimer(Message& m) {
  if (animation.OnTimer(m.wParam, *this)) {
    return Default(m);
  }
  return 0;
}

// Each gesture is written at once, so nothing is pending whenever the
// window goes; the buttons have already shown the new selection.
std::intptr_t IntroWindow::OnMouseRight(Message&) {
  ChooseGesture(settings, Gesture::Right);
  return 0;
}

std::intptr_t IntroWindow::OnMouseShiftRight(Message&) {
  ChooseGesture(settings, Gesture::ShiftRight);
  return 0;
}

std::intptr_t IntroWindow::OnMouseMiddle(Message&) {
  ChooseGesture(settings, Gesture::Middle);
  return 0;
}

std::intptr_t IntroWindow::OnOK(Message&) {
  // Asked as ever; then nothing is started when the key names no program.
  const bool mustStart = ResidentMustStart(settings, messenger_);
  const std::optional<ResidentLaunch> launch = ResidentLaunchOf(settings);
  if (mustStart && launch) {
    // Wide, with the path exactly as stored: a folder named in a script
    // outside the system's code page would not survive the single-byte
    // function.
    using ShellExecuteFunction = decltype(&ShellExecuteW);
    if (auto shellExecute = LateBound<ShellExecuteFunction>(L"shell32.dll", "ShellExecuteW")) {
      shellExecute(nullptr, L"open", WideChars(launch->file), L"", WideChars(launch->directory),
                   SW_SHOWNORMAL);
    }
  }
  // The loop ends while the window still exists; it goes with the
  // application object.
  PostQuitMessage(0);
  return 0;
}

std::intptr_t IntroWindow::OnGetDpiScaledSize(Message& m) {
  // Exactly one frame of the new set, not the system's proportional guess.
  const Size size = StartWindowSize(DisplayScale::ForDpi(static_cast<std::int32_t>(m.wParam)));
  auto* proposed = reinterpret_cast<SIZE*>(m.lParam);
  proposed->cx = size.width;
  proposed->cy = size.height;
  return TRUE;
}

std::intptr_t IntroWindow::OnDpiChanged(Message& m) {
  // The place the system suggests, as it is: one of our own could put the
  // window back onto the other screen and start the move over.
  const auto* suggested = reinterpret_cast<const RECT*>(m.lParam);
  ApplyScale(DisplayScale::ForDpi(LOWORD(m.wParam)), Point{suggested->left, suggested->top});
  return 0;
}

void IntroWindow::ApplyScale(const DisplayScale& newScale, Point origin) {
  scale = newScale;
  const Size size = StartWindowSize(scale);
  SetWindowPos(Handle(), nullptr, origin.x, origin.y, size.width, size.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (BitmapRadioButton* button : {&btnRight, &btnShiftRight, &btnMiddle}) {
    button->SetScale(scale);
  }
  if (btnOk.Handle() != nullptr) {
    const Point at = scale.Layout(kOkButtonAt);
    const Size okSize = scale.Layout(kOkButtonAt, kOkButtonSize);
    SetWindowPos(btnOk.Handle(), nullptr, at.x, at.y, okSize.width, okSize.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ApplyOkFont();
  }
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void IntroWindow::ApplyOkFont() {
  // None assigned where the system's default already suits the window's
  // DPI; elsewhere the same face made for it. The old font goes only once
  // the button has let go of it.
  GdiObject<HFONT> font = SystemFontForDpi(scale.Dpi());
  if (font || okFont_) {
    SendMessageW(btnOk.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    okFont_ = std::move(font);
  }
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
  BitmapRadioButton* buttons[3] = {&btnRight, &btnShiftRight, &btnMiddle};
  for (int i = 0; i < 3; ++i) {
    const GestureButton& g = kGestureButtons[i];
    buttons[i]->SetScale(scale);
    buttons[i]->Create(g.commandId, g.commandId, g.pressedBitmapId, g.caption, g.x, g.y,
                       g.tooltipTextId, AttachNone, nullptr, this, 0);
  }
  // Each lists the other two, in the order they were made.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (j != i) {
        buttons[i]->AddToGroup(*buttons[j]);
      }
    }
  }
  // The stored choice, as the show's start loaded it: no command can have
  // come before the buttons existed.
  const Gesture stored = StoredGesture(settings.record);
  for (int i = 0; i < 3; ++i) {
    if (kGestureButtons[i].gesture == stored) {
      buttons[i]->SetSelected(1);
    }
  }
  // "Ok!" is the only standard control, so its look is switched on here.
  EnableControlStyles();
  // A plain push button, not the default one, in the system's font.
  const Point okAt = scale.Layout(kOkButtonAt);
  const Size okSize = scale.Layout(kOkButtonAt, kOkButtonSize);
  if (btnOk.CreateEx(0, "BUTTON", "Ok!", WS_CHILD | WS_VISIBLE, okAt.x, okAt.y, okSize.width,
                     okSize.height, Handle(),
                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)))) {
    ApplyOkFont();
  }
  UpdateWindow(Handle());
}

}  // namespace lexidrop
