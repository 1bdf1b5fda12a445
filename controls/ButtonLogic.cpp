#include "controls/ButtonLogic.h"

namespace lexidrop {

bool ButtonLogic::Contains(Point p) const {
  return p.x >= 0 && p.x <= face_.width && p.y >= 0 && p.y <= face_.height;
}

void ButtonLogic::Show(std::int32_t newState) {
  state = newState;
  if (hasWindow) {
    host_.RepaintButton();
  }
}

void ButtonLogic::Press() {
  if (!hasWindow) {
    return;
  }
  host_.CaptureButtonMouse();
  host_.HideTooltip();
  suppressTooltip = 0;
  Show(StatePressed);
}

void ButtonLogic::Release(Point) {
  if (!hasWindow) {
    return;
  }
  // Both posted: the owner reacts after this handler has returned, to the
  // command first. Wherever the mouse is: the plain button reports every
  // release it gets.
  host_.PostButtonCommand();
  host_.PostClickNotice();
  host_.HideTooltip();
  host_.ReleaseButtonMouse();
  suppressTooltip = 1;
  Show(StateNormal);
}

void ButtonLogic::Move(std::uint32_t keys, Point p) {
  if (!hasWindow) {
    return;
  }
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

void ButtonLogic::CaptureLost() {
  if (!hasWindow || state == StateNormal) {
    return;
  }
  // It no longer sees the mouse leave: back to normal, as a move out.
  host_.HideTooltip();
  Show(StateNormal);
}

void ButtonLogic::KeyDown(std::uintptr_t key) {
  if (hasWindow && key == kVkTab) {
    host_.ForwardTab();
  }
}

void ButtonLogic::FocusGained() {
  if (!hasWindow) {
    return;
  }
  face_.focusMark = 1;
  host_.RepaintButton();
}

void CheckButtonLogic::SetSelected(std::int32_t value) {
  if (value != selected) {
    ++selectionChanges;
  }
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
  if (!hasWindow) {
    return;
  }
  NoteVisit();
  host_.HideTooltip();
  host_.CaptureButtonMouse();
  pressedHere = 1;
  pressChanged = 1;
  selectedBeforePress = selected;
  SetSelected(selected == 0 ? 1 : 0);
  changesByPress = selectionChanges;
}

void CheckButtonLogic::Release(Point p) {
  if (!hasWindow) {
    return;
  }
  const bool pressed = pressedHere != 0;
  pressedHere = 0;
  if (pressed && Contains(p)) {
    // Sent: the owner handles the command before this returns, while the
    // button still holds the capture of the press.
    host_.SendButtonCommand();
  } else if (pressed) {
    WithdrawPress();
  }
  host_.HideTooltip();
  host_.ReleaseButtonMouse();
}

void CheckButtonLogic::Move(std::uint32_t, Point p) {
  if (!hasWindow) {
    return;
  }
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
  if (pressedHere) {
    pressedHere = 0;
    WithdrawPress();
  }
}

void CheckButtonLogic::MouseLeft() {
  if (!hasWindow) {
    return;
  }
  visiting = 0;
  host_.HideTooltip();
  if (pressedHere) {
    // A press that took no capture (on the selected radio member) leaves
    // this way.
    pressedHere = 0;
    host_.ReleaseButtonMouse();
    WithdrawPress();
  }
}

void CheckButtonLogic::CaptureLost() {
  if (!hasWindow || !pressedHere) {
    return;
  }
  pressedHere = 0;
  host_.HideTooltip();
  WithdrawPress();
}

void CheckButtonLogic::WithdrawPress() {
  if (pressChanged && selectionChanges == changesByPress) {
    SetSelected(selectedBeforePress);
  }
  pressChanged = 0;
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
  if (!hasWindow) {
    return;
  }
  if (selected != 0) {
    // No capture and no repaint; only the tooltip goes, as on every press.
    // Its release still reports the selection the owner already has.
    NoteVisit();
    host_.HideTooltip();
    if (!pressedHere) {
      pressChanged = 0;  // a second press of one that is still under way keeps it
    }
    pressedHere = 1;
    return;
  }
  previousMember_ = nullptr;
  previousValue_ = 0;
  for (CheckButtonLogic* member : group) {
    if (member != this && member->selected != 0) {
      previousMember_ = member;
      previousValue_ = member->selected;
      break;
    }
  }
  CheckButtonLogic::Press();
}

void RadioButtonLogic::WithdrawPress() {
  // Only while the press's own selection stands: had the owner chosen
  // meanwhile, that choice stays.
  if (pressChanged && selectionChanges == changesByPress &&
      (previousMember_ == nullptr || previousMember_->selected == 0)) {
    SetSelected(0);
    if (previousMember_ != nullptr) {
      previousMember_->SetSelected(previousValue_);
    }
  }
  pressChanged = 0;
  previousMember_ = nullptr;
}

}  // namespace lexidrop
