#include "controls/win32/BitmapButton.h"

#include "controls/ClickNotice.h"
#include "window/win32/Dpi.h"

namespace lexidrop {
namespace {

// Picture `id` (its low 16 bits) of the 100 % set, as the scale shows it.
HBITMAP LoadResourceBitmap(const DisplayScale& scale, std::uint32_t id) {
  return LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(scale.BitmapId(id & 0xFFFF)));
}

}  // namespace

UINT RegisterButtonClickedMessage(const std::string& caption) {
  return Window::RegisterMessage(ButtonClickedMessageName(caption));
}

template <class Logic>
const MessageEntry ImageButton<Logic>::kEntries[] = {
    {WM_LBUTTONUP, 0, Handler(&ImageButton::OnLButtonUp)},
    {WM_LBUTTONDOWN, 0, Handler(&ImageButton::OnLButtonDown)},
    {WM_MOUSEMOVE, 0, Handler(&ImageButton::OnMouseMove)},
    {WM_MOUSELEAVE, 0, Handler(&ImageButton::OnMouseLeave)},
    {WM_KEYDOWN, 0, Handler(&ImageButton::OnKeyDown)},
    {WM_SETFOCUS, 0, Handler(&ImageButton::OnSetFocus)},
    {WM_CAPTURECHANGED, 0, Handler(&ImageButton::OnCaptureChanged)},
    {WM_CANCELMODE, 0, Handler(&ImageButton::OnCancelMode)},
};

template <class Logic>
const MessageTable ImageButton<Logic>::kMessageTable = MessageTableOf(ShapedWindow::kMessageTable,
                                                                      kEntries);

template <class Logic>
const MessageTable* ImageButton<Logic>::GetMessageTable() const {
  return &kMessageTable;
}

template <class Logic>
void ImageButton<Logic>::Create(std::uint32_t command, std::uint32_t hoverId,
                                std::uint32_t pressedId, const char* caption, std::int32_t atX,
                                std::int32_t atY, std::uint32_t tipTextId, std::int32_t mode,
                                ShapedWindow* reference, Window* owner, DWORD extraStyle) {
  this->state = StateNormal;
  normalBitmapId = command;
  hoverBitmapId = hoverId;
  pressedBitmapId = pressedId;
  commandId = command;
  tooltipTextId = tipTextId;
  layoutAt_ = Point{atX, atY};

  draggable = 0;
  const bool made = SkinnedWindow::Create(caption, owner, 0, mode, reference, extraStyle, "");
  // A button whose window could not be made stays inert: no repaint, no
  // capture, no tooltip. InvalidateRect on no window would repaint the
  // whole desktop.
  this->WindowMade(made);

  LoadFaces();
  tooltip.SetText(tooltipTextId, this);
  tooltip.SetScale(scale_);
  ApplyAttachment();

  if (made) {
    MoveWindow(Handle(), x, y, width, height, TRUE);
    ShowWindow(Handle(), SW_SHOW);
    UpdateWindow(Handle());
  }
}

template <class Logic>
void ImageButton<Logic>::LoadFaces() {
  normalBitmap.reset(LoadResourceBitmap(scale_, normalBitmapId));
  hoverBitmap.reset(LoadResourceBitmap(scale_, hoverBitmapId));
  pressedBitmap.reset(LoadResourceBitmap(scale_, pressedBitmapId));
  // Without its normal bitmap a button has no size: it stays 0 x 0.
  BITMAP metrics = {};
  if (normalBitmap) {
    GetObjectW(normalBitmap.get(), sizeof metrics, &metrics);
  }
  width = metrics.bmWidth * scale_.PixelFactor();
  height = metrics.bmHeight * scale_.PixelFactor();
  const Point at = scale_.Layout(layoutAt_);
  x = at.x;
  y = at.y;
}

template <class Logic>
void ImageButton<Logic>::SetScale(const DisplayScale& newScale) {
  if (newScale == scale_) {
    return;
  }
  scale_ = newScale;
  tooltip.SetScale(scale_);
  if (Handle() == nullptr) {
    return;  // Create lays it out
  }
  // The shape of the old face is another scale's: cut it again from the
  // first face drawn at this one. First, as giving up the shape tells the
  // window its place and size anew, the old ones.
  ReshapeAtNextPaint();
  LoadFaces();
  ApplyAttachment();
  MoveWindow(Handle(), x, y, width, height, TRUE);
}

template <class Logic>
void ImageButton<Logic>::DrawContent(HDC dc) {
  if (dc == nullptr) {
    return;
  }
  {
    const BitmapHandle& face = this->state == StateHover     ? hoverBitmap
                               : this->state == StatePressed ? pressedBitmap
                                                             : normalBitmap;
    MemoryDc source(dc);
    Selection chosen(source.get(), face.get());
    // The hover and pressed bitmaps are copied at the normal one's size.
    CopyScaled(dc, width, height, source.get(), scale_.PixelFactor());
  }
  this->Drawn();
  if (focusMark) {
    RECT all = {0, 0, width, height};
    DrawFocusRect(dc, &all);
  }
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnLButtonDown(Message&) {
  this->Press();
  return 0;
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnLButtonUp(Message& m) {
  this->Release(UnpackMousePosition(static_cast<std::uint32_t>(m.lParam)));
  return 0;
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnMouseMove(Message& m) {
  this->Move(static_cast<std::uint32_t>(m.wParam),
             UnpackMousePosition(static_cast<std::uint32_t>(m.lParam)));
  return 0;
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnMouseLeave(Message&) {
  this->MouseLeft();
  return 0;
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnKeyDown(Message& m) {
  this->KeyDown(m.wParam);
  return 0;  // every key is swallowed
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnSetFocus(Message& m) {
  this->FocusGained();
  return Default(m);
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnCaptureChanged(Message&) {
  if (!releasingCapture_) {
    this->CaptureLost();
  }
  return 0;
}

template <class Logic>
std::intptr_t ImageButton<Logic>::OnCancelMode(Message& m) {
  // Also for a press that took no capture (on the selected radio member);
  // the default processing then gives back a capture still held.
  this->CaptureLost();
  return Default(m);
}

template <class Logic>
HWND ImageButton<Logic>::OwnerHandle() const {
  return parent != nullptr ? parent->Handle() : nullptr;
}

template <class Logic>
void ImageButton<Logic>::CaptureButtonMouse() {
  SetCapture(Handle());
}

template <class Logic>
void ImageButton<Logic>::ReleaseButtonMouse() {
  // Never another window's capture: that one is not ours to end. (A button
  // without its window never gets here: its logic is inert.)
  if (GetCapture() == Handle()) {
    releasingCapture_ = true;
    ReleaseCapture();
    releasingCapture_ = false;
  }
}

template <class Logic>
void ImageButton<Logic>::RepaintButton() {
  InvalidateRect(Handle(), nullptr, TRUE);
}

template <class Logic>
void ImageButton<Logic>::PostButtonCommand() {
  // A button without an owner reports to nobody: posting to no window
  // would put the command into the thread's own queue.
  if (HWND owner = OwnerHandle()) {
    PostMessageW(owner, WM_COMMAND, commandId, reinterpret_cast<LPARAM>(Handle()));
  }
}

template <class Logic>
void ImageButton<Logic>::SendButtonCommand() {
  if (HWND owner = OwnerHandle()) {
    SendMessageW(owner, WM_COMMAND, commandId, reinterpret_cast<LPARAM>(Handle()));
  }
}

template <class Logic>
void ImageButton<Logic>::PostClickNotice() {
  if (HWND owner = OwnerHandle()) {
    PostMessageW(owner, RegisterButtonClickedMessage(title), 0, 0);
  }
}

template <class Logic>
void ImageButton<Logic>::ForwardTab() {
  if (HWND up = GetParent(Handle())) {
    SendMessageW(up, WM_KEYDOWN, VK_TAB, reinterpret_cast<LPARAM>(Handle()));
  }
}

template <class Logic>
void ImageButton<Logic>::ArmTooltip() {
  tooltip.Arm();
}

template <class Logic>
void ImageButton<Logic>::HideTooltip() {
  tooltip.Hide();
}

template <class Logic>
void ImageButton<Logic>::WatchMouseLeave() {
  TRACKMOUSEEVENT track = {};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = Handle();
  TrackMouseEvent(&track);
}

template class ImageButton<ButtonLogic>;
template class ImageButton<CheckButtonLogic>;
template class ImageButton<RadioButtonLogic>;

}  // namespace lexidrop
