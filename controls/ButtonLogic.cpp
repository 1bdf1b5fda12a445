#include "controls/ButtonLogic.h"

namespace lexidrop {

bool ButtonLogic::Contains(Point p) const {
  return p.x >= 0 && p.x <= face_.width && p.y >= 0 && p.y <= face_.height;
}

void ButtonLogic::Show(std::int32_t newState) {
  state = newState;
  host_.RepaintButton();
}

void ButtonLogic::Press() {
  host_.CaptureButtonMouse();
  host_.HideTooltip();
  suppressTooltip = 0;
  Show(StatePressed);
}

void ButtonLogic::Release() {
  // Both posted: the owner reacts after this handler has returned, to the
  // command first.
  host_.PostButtonCommand();
  host_.PostClickNotice();
  host_.HideTooltip();
  host_.ReleaseButtonMouse();
  suppressTooltip = 1;
  Show(StateNormal);
}

void ButtonLogic::Move(std::uint32_t keys, Point p) {
  if (!Contains(p)) {
    // Only a button that holds the capture sees the mouse out here; letting
    // go of it is how it notices the next entry.
    host_.HideTooltip();
    host_.ReleaseButtonMouse();
    Show(StateNormal);
    return;
  }
  if (state != StateNormal) {
    return;
  }
  if (!suppressTooltip) {
    host_.ArmTooltip();
  }
  host_.CaptureButtonMouse();
  Show((keys & kMkLButton) != 0 ? StatePressed : StateHover);
}

void ButtonLogic::KeyDown(std::uintptr_t key) {
  if (key == kVkTab) {
    host_.ForwardTab();
  }
}

void ButtonLogic::FocusGained() {
  face_.focusMark = 1;
  host_.RepaintButton();
}

void CheckButtonLogic::SetSelected(std::int32_t value) {
  selected = value;
  Show(value != 0 ? StatePressed : StateNormal);
}

void CheckButtonLogic::NoteVisit() {
  // Asked at every move inside: a capture taken and given back meanwhile
  // may have ended an earlier request.
  host_.WatchMouseLeave();
  visiting = 1;
}

void CheckButtonLogic::Press() {
  NoteVisit();
  host_.HideTooltip();
  host_.CaptureButtonMouse();
  SetSelected(selected == 0 ? 1 : 0);
}

void CheckButtonLogic::Release() {
  // Sent: the owner handles the command before this returns, while the
  // button still holds the capture of the press.
  host_.SendButtonCommand();
  host_.HideTooltip();
  host_.ReleaseButtonMouse();
}

void CheckButtonLogic::Move(std::uint32_t, Point p) {
  if (Contains(p)) {
    const bool entering = visiting == 0;
    NoteVisit();
    if (entering) {
      host_.ArmTooltip();
    }
    return;
  }
  visiting = 0;
  host_.HideTooltip();
  host_.ReleaseButtonMouse();
}

void CheckButtonLogic::MouseLeft() {
  visiting = 0;
  host_.HideTooltip();
}

void RadioButtonLogic::SetSelected(std::int32_t value) {
  if (value == selected) {
    return;
  }
  CheckButtonLogic::SetSelected(value);
  if (selected == 0) {
    return;
  }
  // Members already unselected return at once, so only the one that was
  // selected changes and repaints.
  for (CheckButtonLogic* member : group) {
    if (member != this) {
      member->SetSelected(0);
    }
  }
}

void RadioButtonLogic::Press() {
  if (selected != 0) {
    // No capture and no repaint; only the tooltip goes, as on every press.
    NoteVisit();
    host_.HideTooltip();
    return;
  }
  CheckButtonLogic::Press();
}

}  // namespace lexidrop
