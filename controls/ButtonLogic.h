// The image buttons' decisions: what a press, a release, a mouse move, a key
// and the focus do to a button, and how the check and radio variants keep
// their selection. The window class on the Win32 side is built on one of
// these and carries out the platform work through ButtonHost.
//
// The plain button sees the mouse leave through the capture it takes while
// the mouse is over it. The variants take the capture only from a press to
// its release (or to the first move out), so they ask the platform for a
// notice when the mouse leaves instead; that is what lets them arm their
// tooltip once per visit.
//
// A variant's selection is what its owner was last told: a press shows the
// new selection at once, its release on the same button reports it, and a
// press that leaves its button gives the selection back, as dragging off a
// button means "no click". A release that no press on this button came
// before reports nothing, and neither does one whose press the system cut
// off by taking the mouse capture away.
//
// A button acts only once its window exists: until the window class says so
// (and for good when its window could not be made) it asks nothing of the
// platform, so nothing is ever done to a window that is not there.
#pragma once

#include <cstdint>
#include <vector>

#include "shaped/ShapedFrame.h"
#include "window/Geometry.h"

namespace lexidrop {

enum ButtonState : std::int32_t {
  StateNormal = 1,
  StateHover = 2,
  StatePressed = 3,
};

// The left button in a mouse message's key flags; the Tab key's code.
constexpr std::uint32_t kMkLButton = 0x0001;
constexpr std::uintptr_t kVkTab = 0x09;

// The platform work of a button. Names are the button's own, so that they
// never meet another host's operations in a window class built on several.
class ButtonHost {
 public:
  virtual ~ButtonHost() = default;
  virtual void CaptureButtonMouse() = 0;
  // Gives the capture back if this button holds it.
  virtual void ReleaseButtonMouse() = 0;
  // Invalidates the whole button with erase on; the face follows at the
  // next paint.
  virtual void RepaintButton() = 0;
  // WM_COMMAND with the command id to the owner: posted by the plain
  // button, sent by the variants.
  virtual void PostButtonCommand() = 0;
  virtual void SendButtonCommand() = 0;
  // The registered click notice named after the caption, posted to the
  // owner.
  virtual void PostClickNotice() = 0;
  // WM_KEYDOWN with Tab to the parent window, the button as lParam.
  virtual void ForwardTab() = 0;
  virtual void ArmTooltip() = 0;
  virtual void HideTooltip() = 0;
  // Asks for one notice (MouseLeft) when the mouse next leaves the button.
  virtual void WatchMouseLeave() = 0;
};

// The three-state button: normal, hover, pressed.
class ButtonLogic {
 public:
  // `face` is the window's own geometry and focus mark, read and set in
  // place; `host` does the platform work. Both outlive the logic.
  ButtonLogic(WindowFace& face, ButtonHost& host) : face_(face), host_(host) {}
  ButtonLogic(const ButtonLogic&) = delete;
  ButtonLogic& operator=(const ButtonLogic&) = delete;
  virtual ~ButtonLogic() = default;

  // Inside the button: 0 <= x <= width and 0 <= y <= height, both upper
  // bounds included.
  bool Contains(Point p) const;

  // The window exists (or could not be made): from now on the button acts,
  // or never does.
  void WindowMade(bool made) { hasWindow = made ? 1 : 0; }

  // WM_LBUTTONDOWN, WM_LBUTTONUP and WM_MOUSEMOVE (key flags, client
  // position; with the capture held it may lie outside).
  virtual void Press();
  virtual void Release(Point p);
  virtual void Move(std::uint32_t keys, Point p);
  // The platform's notice that the mouse left (asked for by the variants).
  virtual void MouseLeft() {}
  // The system took the mouse away: another window took the capture (a
  // window that came to the front, a message box) or the mode was cancelled
  // (WM_CANCELMODE). A press under way is withdrawn as a move out withdraws
  // it, so the release that follows chooses nothing.
  virtual void CaptureLost();

  // The face has been drawn.
  void Drawn() { suppressTooltip = 0; }
  // WM_KEYDOWN: Tab goes to the parent, every other key is swallowed.
  void KeyDown(std::uintptr_t key);
  // WM_SETFOCUS: the focus rectangle is drawn from now on, for good.
  void FocusGained();

  std::int32_t state = StateNormal;
  // Set by a click so that the mouse resting on the button after it arms no
  // tooltip; cleared by a press and by every draw.
  int suppressTooltip = 0;
  int hasWindow = 0;

 protected:
  // Shows the state; repaints only a button that has a window.
  void Show(std::int32_t newState);

  WindowFace& face_;
  ButtonHost& host_;
};

// A button whose selection each press toggles, shown with the pressed
// bitmap; it reports the release to its owner with a sent WM_COMMAND.
class CheckButtonLogic : public ButtonLogic {
 public:
  using ButtonLogic::ButtonLogic;

  // Stores `value` as it comes and shows it (pressed bitmap when non-zero),
  // repainting even when nothing changed.
  virtual void SetSelected(std::int32_t value);

  void Press() override;
  // Reports the press it ends; a release outside the button, or one that no
  // press here came before, reports nothing.
  void Release(Point p) override;
  void Move(std::uint32_t keys, Point p) override;
  void MouseLeft() override;
  void CaptureLost() override;

  std::int32_t selected = 0;  // 0: not selected; any other value: selected
  // A press on this button whose release or leaving has not come yet.
  int pressedHere = 0;

 protected:
  // The mouse came in (or pressed) and the tooltip had its one chance; the
  // next arming waits until it has left.
  void NoteVisit();
  // The press left its button before its release: the selection goes back
  // to what it was before the press, if the press changed it and nothing
  // else has changed it since.
  virtual void WithdrawPress();

  int visiting = 0;
  int pressChanged = 0;                  // the press changed the selection...
  std::int32_t selectedBeforePress = 0;  // ...from this
  // How often the selection changed, and how often when the press had
  // changed it: any change since, by the owner say, stands.
  std::uint32_t selectionChanges = 0;
  std::uint32_t changesByPress = 0;
};

// A check button in a group of which exactly one member is selected once
// any member has been pressed.
class RadioButtonLogic : public CheckButtonLogic {
 public:
  using CheckButtonLogic::CheckButtonLogic;

  // Nothing when `value` equals `selected`; else as a check button, and a
  // non-zero value unselects every other member of the group.
  void SetSelected(std::int32_t value) override;
  // A press on the selected member does nothing; on another it selects it.
  void Press() override;

  // Appends to the group, unchecked; the group refers to its members and
  // does not own them.
  void AddToGroup(CheckButtonLogic& button) { group.push_back(&button); }

  std::vector<CheckButtonLogic*> group;

 protected:
  // This member goes back to unselected and the one that had the selection
  // before the press gets it back.
  void WithdrawPress() override;

 private:
  // The member that was selected when this one was pressed, and its value.
  CheckButtonLogic* previousMember_ = nullptr;
  std::int32_t previousValue_ = 0;
};

}  // namespace lexidrop
