// The image buttons: a borderless child window showing one of three bitmaps
// by its state, with a dotted focus rectangle once it has had the focus, a
// tooltip, and its clicks reported to its owner. One window class carries
// out the decisions of any of the three logics; BitmapButton,
// BitmapCheckButton and BitmapRadioButton are its three instances.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/ButtonLogic.h"
#include "controls/win32/TooltipWindow.h"
#include "shaped/win32/SkinnedWindow.h"
#include "window/DisplayScale.h"
#include "window/win32/Owners.h"

namespace lexidrop {

// The number of the click notice that a button with this caption posts; a
// new registration at every use, as the number is never stored.
UINT RegisterButtonClickedMessage(const std::string& caption);

template <class Logic>
class ImageButton : public SkinnedWindow, private ButtonHost, public Logic {
 public:
  ImageButton() : Logic(static_cast<WindowFace&>(*this), static_cast<ButtonHost&>(*this)) {}

  // Loads the three bitmaps of the button's scale (low 16 bits of each
  // number of the 100 % set; the normal one is `command`, which is also the
  // id the clicks report), makes the window a child of `owner` in its
  // class, sizes it to the normal bitmap at (atX, atY) of the 100 % layout,
  // both as the scale lays them out, applies the attachment, and shows and
  // paints it.
  void Create(std::uint32_t command, std::uint32_t hoverId, std::uint32_t pressedId,
              const char* caption, std::int32_t atX, std::int32_t atY, std::uint32_t tipTextId,
              std::int32_t mode, ShapedWindow* reference, Window* owner, DWORD extraStyle);

  // The scale the button is drawn at (100 % until told). A button that
  // exists takes the pictures of the new scale, its size and place, and a
  // shape cut from its new face; its state, selection and capture stay.
  void SetScale(const DisplayScale& newScale);
  const DisplayScale& Scale() const { return scale_; }

  // The bitmap of the state at the normal bitmap's size, then the focus
  // rectangle if the button has had the focus.
  void DrawContent(HDC dc) override;

  const MessageTable* GetMessageTable() const override;

  std::uint32_t pressedBitmapId = 0;
  std::uint32_t hoverBitmapId = 0;
  std::uint32_t normalBitmapId = 0;
  BitmapHandle pressedBitmap;
  BitmapHandle hoverBitmap;
  BitmapHandle normalBitmap;  // its size is the button's
  std::uint32_t tooltipTextId = 0;
  Final<TooltipWindow> tooltip;
  std::uint32_t commandId = 0;

 protected:
  // Held as Final<T>: the window is gone before the tooltip, then the
  // normal, hover and pressed bitmaps, then the group of a radio button.
  ~ImageButton() override = default;

  static const MessageEntry kEntries[];
  static const MessageTable kMessageTable;

  // The window is gone (with its owner, say): the button is inert again.
  void OnFinalMessage() override { this->WindowMade(false); }

 private:
  std::intptr_t OnLButtonDown(Message& m);
  std::intptr_t OnLButtonUp(Message& m);
  std::intptr_t OnMouseMove(Message& m);
  std::intptr_t OnMouseLeave(Message& m);
  std::intptr_t OnKeyDown(Message& m);
  std::intptr_t OnSetFocus(Message& m);
  std::intptr_t OnCaptureChanged(Message& m);
  std::intptr_t OnCancelMode(Message& m);

  HWND OwnerHandle() const;
  // Loads the bitmaps of the scale and takes their size and the place.
  void LoadFaces();

  // Set while the button gives the capture back itself: the notice that
  // comes of it is no loss.
  bool releasingCapture_ = false;

  // ButtonHost
  void CaptureButtonMouse() override;
  void ReleaseButtonMouse() override;
  void RepaintButton() override;
  void PostButtonCommand() override;
  void SendButtonCommand() override;
  void PostClickNotice() override;
  void ForwardTab() override;
  void ArmTooltip() override;
  void HideTooltip() override;
  void WatchMouseLeave() override;

  DisplayScale scale_;
  Point layoutAt_;  // the place given to Create, at 100 %
};

extern template class ImageButton<ButtonLogic>;
extern template class ImageButton<CheckButtonLogic>;
extern template class ImageButton<RadioButtonLogic>;

using BitmapButton = ImageButton<ButtonLogic>;
using BitmapCheckButton = ImageButton<CheckButtonLogic>;
using BitmapRadioButton = ImageButton<RadioButtonLogic>;

}  // namespace lexidrop
