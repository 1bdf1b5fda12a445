/*
 * Gives ShapedWindow its Win32 behaviour. The message table routes paints, left-button presses,
 * moves, releases, position changes and timers to their handlers, and the DragHost overrides carry
 * out ShapedFrame's drag on the platform. Every paint draws the face off-screen through
 * DrawContent. At the first paint only, BuildRegion cuts the window to the face's shape, or to the
 * region file's. windowRegion_ is kept after the window takes its own copy, so that BeginOutline
 * can frame the same shape during a drag.
 */
#include "shaped/win32/ShapedWindow.h"

#include "res/resource.h"
#include "shaped/RegionScan.h"
#include "shaped/win32/DcBitmapPixels.h"
#include "shaped/win32/PlatformRegion.h"
#include "text/win32/WideText.h"

namespace lexidrop {
namespace {

Point MousePosition(const Message& m) {
  // The low 32 bits of lParam hold x and y as signed 16-bit halves.
  return UnpackMousePosition(static_cast<std::uint32_t>(m.lParam));
}

}  // namespace

const MessageEntry ShapedWindow::kEntries[] = {
    {WM_PAINT, 0, Handler(&ShapedWindow::OnPaint)},
    {WM_LBUTTONDOWN, 0, Handler(&ShapedWindow::OnLButtonDown)},
    {WM_MOUSEMOVE, 0, Handler(&ShapedWindow::OnMouseMove)},
    {WM_LBUTTONUP, 0, Handler(&ShapedWindow::OnLButtonUp)},
    {WM_WINDOWPOSCHANGED, 0, Handler(&ShapedWindow::OnWindowPosChanged)},
    {WM_TIMER, 0, Handler(&ShapedWindow::OnTimer)},
    {WM_SHOWWINDOW, 0, Handler(&ShapedWindow::OnShowWindow)},
    {WM_KEYDOWN, 0, Handler(&ShapedWindow::OnKeyDown)},
};

const MessageTable ShapedWindow::kMessageTable = MessageTableOf(Window::kMessageTable, kEntries);

const MessageTable* ShapedWindow::GetMessageTable() const {
  return &kMessageTable;
}

bool ShapedWindow::Create(const char* text, Window* owner, int isDraggable, DWORD extraStyle,
                          const char* windowClass) {
  // A window is made at most once: a second Create returns false and changes nothing.
  if (Handle() != nullptr) {
    return false;
  }
  HWND ownerWindow = owner != nullptr ? owner->Handle() : nullptr;
  if (windowClass != nullptr && windowClass[0] != '\0') {
    className = windowClass;
  } else if (ownerWindow != nullptr) {
    wchar_t name[256] = {};  // the longest class name there is
    GetClassNameW(ownerWindow, name, 256);
    className = CarriedFromWide(name);
  } else {
    className = RegisterClassFor(CS_SAVEBITS, LoadCursorW(nullptr, IDC_ARROW), nullptr,
                                 LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP)));
  }
  DWORD style = extraStyle;
  // Exactly one of WS_CHILD and WS_POPUP is added. A window with an owner and popupWithParent 0 is
  // a child; every other case is a popup.
  if (ownerWindow != nullptr && !popupWithParent) {
    style |= WS_CHILD;
  }
  if (ownerWindow == nullptr || popupWithParent) {
    style |= WS_POPUP;
  }
  // Set before the window exists, so that its very first messages already
  // see a fresh window's state.
  ResetForCreate(isDraggable);
  parent = owner;
  title = text != nullptr ? text : "";
  // The window's geometry reaches x, y, width and height only through the WM_WINDOWPOSCHANGED
  // handler.
  return CreateEx(0, className.c_str(), title.c_str(), style, 100, 100, 100, 100, ownerWindow,
                  nullptr);
}

void ShapedWindow::DrawContent(HDC) {}

std::intptr_t ShapedWindow::OnPaint(Message&) {
  // A paint that arrives while one is running draws nothing and returns at once.
  if (painting) {
    return 0;
  }
  painting = 1;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  {
    MemoryDc face(dc);
    // Made compatible with the window's DC, not the memory DC, so the image has the screen's
    // colour depth instead of a memory DC's one-bit default.
    BitmapHandle image(CreateCompatibleBitmap(dc, width, height));
    Selection selected(face.get(), image.get());
    DrawContent(face.get());
    bool show = true;
    // Only the first paint after creation, or after ReshapeAtNextPaint, builds the shape.
    if (!regionBuilt && shapingEnabled) {
      show = BuildRegion(face.get());
    }
    // The whole face in one copy, not only the invalid part: the screen
    // never shows a half-drawn face.
    if (show) {
      BitBlt(dc, 0, 0, width, height, face.get(), 0, 0, SRCCOPY);
    }
  }
  // Also when shaping was off: the shape is decided at the first paint.
  regionBuilt = 1;
  EndPaint(Handle(), &ps);
  painting = 0;
  return 0;
}

void ShapedWindow::ReshapeAtNextPaint() {
  // The held copy goes first. The window then drops its region, and null means its full rectangle;
  // FALSE asks for no redraw.
  windowRegion_.reset();
  SetWindowRgn(Handle(), nullptr, FALSE);
  regionBuilt = 0;
}

bool ShapedWindow::BuildRegion(HDC face) {
  regionBuilt = 1;  // never again, whatever happens below
  windowRegion_.reset();
  // Any old shape is dropped before the new one is built, so a build that fails leaves the window
  // rectangular.
  SetWindowRgn(Handle(), nullptr, FALSE);

  OptionalRegion shape;
  if (useRegionFile) {
    shape = ReadRegionFile(regionFile);
  } else {
    DcBitmapPixels pixels;
    // Reads the bitmap currently selected into `face`, which is the image that was just drawn.
    if (pixels.Capture(face) != kCaptureOk) {
      return false;
    }
    shape = RegionFromBitmap(pixels, width, height);
  }
  if (!shape) {
    // With no shape (the file was unreadable, or no region came out), the face is still shown on
    // the plain rectangle.
    return true;
  }
  windowRegion_.reset(CreatePlatformRegion(*shape));
  if (!windowRegion_) {
    return true;
  }
  // The window takes the region it is given; ours stays for the outline.
  RegionHandle handed(CreateRectRgn(0, 0, 0, 0));
  CombineRgn(handed.get(), windowRegion_.get(), nullptr, RGN_COPY);
  // Once SetWindowRgn succeeds, the system owns the region, so `handed` lets go of it; if it
  // fails, `handed` still holds it.
  if (SetWindowRgn(Handle(), handed.get(), TRUE)) {
    handed.release();
  }
  return true;
}

std::intptr_t ShapedWindow::OnLButtonDown(Message& m) {
  const Point p = MousePosition(m);
  if (!draggable) {
    // As if the parent had been pressed at the same spot.
    HWND target = GetParent(Handle());
    if (target != nullptr) {
      const Point at = ForwardedPress(p);
      // Posted rather than sent, so the parent handles it after this handler returns; wParam keeps
      // the button and key state.
      PostMessageW(target, WM_LBUTTONDOWN, m.wParam,
                   static_cast<LPARAM>(PackMousePosition(at.x, at.y)));
    }
    return 0;
  }
  BeginDrag(*this, p);
  // Default still runs, so the system sees the press as well.
  return Default(m);
}

std::intptr_t ShapedWindow::OnMouseMove(Message& m) {
  // FollowPointer does nothing unless a drag is under way.
  FollowPointer(*this, MousePosition(m));
  return Default(m);
}

std::intptr_t ShapedWindow::OnLButtonUp(Message& m) {
  EndDrag(*this);
  return Default(m);
}

std::intptr_t ShapedWindow::OnWindowPosChanged(Message& m) {
  const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.lParam);
  x = pos->x;
  y = pos->y;
  width = pos->cx;
  height = pos->cy;
  return Default(m);
}

std::intptr_t ShapedWindow::OnTimer(Message& m) {
  // Every timer of a shaped window is a one-shot.
  KillTimer(Handle(), m.wParam);
  MovingTimerExpired();
  return 0;
}

std::intptr_t ShapedWindow::OnShowWindow(Message& m) {
  return Default(m);
}

// Key presses are swallowed: the handler returns 0 and never reaches Default.
std::intptr_t ShapedWindow::OnKeyDown(Message&) {
  return 0;
}

void ShapedWindow::ArmMovingTimer() {
  // SetTimer with the same id replaces the pending one, so each press or move pushes the expiry a
  // further 300 ms out.
  SetTimer(Handle(), kMovingTimer, kMovingTimerMs, nullptr);
}

void ShapedWindow::BeginOutline() {
  // Each drag's begin replaces the previous drag's brush and outline region.
  outlineBrush_.reset(CreateSolidBrush(RGB(127, 127, 127)));
  outlineRegion_.reset(CreateRectRgn(0, 0, 0, 0));
  if (windowRegion_) {
    // A copy, because DrawOutline moves the outline in place.
    CombineRgn(outlineRegion_.get(), windowRegion_.get(), nullptr, RGN_COPY);
  } else {
    // A window without a shape of its own is its rectangle.
    SetRectRgn(outlineRegion_.get(), 0, 0, width, height);
  }
}

void ShapedWindow::DrawOutline(std::int32_t atX, std::int32_t atY) {
  // Drawn on the whole screen's DC, so the outline can be shown anywhere, outside the window too.
  ScreenDc screen;
  SetROP2(screen.get(), R2_XORPEN);
  // The outline rests at the window-relative origin. It is moved to (atX, atY) for the frame and
  // moved back afterwards, e.g. +200 and then -200, so every call starts from (0, 0).
  OffsetRgn(outlineRegion_.get(), atX, atY);
  FrameRgn(screen.get(), outlineRegion_.get(), outlineBrush_.get(), 1, 1);
  OffsetRgn(outlineRegion_.get(), -atX, -atY);
}

void ShapedWindow::CaptureForDrag() {
  SetCapture(Handle());
}

void ShapedWindow::ReleaseDragCapture() {
  ReleaseCapture();
}

Point ShapedWindow::ClientToScreen(Point client) {
  POINT pt = {client.x, client.y};
  ::ClientToScreen(Handle(), &pt);
  return Point{pt.x, pt.y};
}

Size ShapedWindow::ScreenSize() {
  ScreenDc screen;
  // HORZRES and VERTRES give the primary screen's size in pixels.
  return Size{GetDeviceCaps(screen.get(), HORZRES), GetDeviceCaps(screen.get(), VERTRES)};
}

void ShapedWindow::PlaceWindow(std::int32_t toX, std::int32_t toY, std::int32_t w, std::int32_t h) {
  // HWND_TOP raises the window; without SWP_NOSIZE, the width and height are applied as well.
  SetWindowPos(Handle(), HWND_TOP, toX, toY, w, h, SWP_SHOWWINDOW);
}

}  // namespace lexidrop
