// Buttons without windows: each logic on a face of its own and a host that
// writes every platform operation to one log shared by all buttons, and
// holds the one mouse capture of the pretend platform. A button may be given
// a tooltip to arm and hide, as the window class does with its own.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "controls/ButtonLogic.h"
#include "controls/TooltipLogic.h"

namespace lexidrop::testing {

struct FakePlatform {
  std::vector<std::string> log;
  const void* capture = nullptr;  // the button holding the mouse capture

  // The log since the last call, emptied.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

template <class Logic>
class FakeButton : private ButtonHost {
 public:
  // `made`: whether the button's window could be made.
  FakeButton(FakePlatform& platform, std::string name, int width = 61, int height = 16,
             bool made = true)
      : platform_(platform), name_(std::move(name)) {
    face.width = width;
    face.height = height;
    logic.WindowMade(made);
  }

  WindowFace face;
  Logic logic{face, *this};

  bool HasCapture() const { return platform_.capture == this; }

  // Armed and hidden with the button's own; none by default.
  TooltipLogic* tooltip = nullptr;
  // Set when the button asks to hear that the mouse left; whoever plays the
  // platform clears it when it delivers that notice.
  bool leaveWatched = false;

 private:
  void Note(const char* what) { platform_.log.push_back(name_ + " " + what); }
  void CaptureButtonMouse() override {
    platform_.capture = this;
    Note("capture");
  }
  void ReleaseButtonMouse() override {
    if (platform_.capture == this) {
      platform_.capture = nullptr;
    }
    Note("release");
  }
  void RepaintButton() override { Note("repaint"); }
  void PostButtonCommand() override { Note("post command"); }
  void SendButtonCommand() override { Note("send command"); }
  void PostClickNotice() override { Note("post notice"); }
  void ForwardTab() override { Note("tab"); }
  void ArmTooltip() override {
    Note("arm");
    if (tooltip != nullptr) {
      tooltip->Arm();
    }
  }
  void HideTooltip() override {
    Note("hide");
    if (tooltip != nullptr) {
      tooltip->Hide();
    }
  }
  void WatchMouseLeave() override {
    Note("watch");
    leaveWatched = true;
  }

  FakePlatform& platform_;
  std::string name_;
};

}  // namespace lexidrop::testing
