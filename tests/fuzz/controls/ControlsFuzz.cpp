// The image buttons and their tooltips under any sequence of what the
// platform and the owner can do: one to four buttons of any kind (plain,
// check, radio; the radios linked into one group as the start window links
// them), each with a tooltip of text 0 to 3, side by side in a parent; then
// mouse moves (inside, outside, onto the edges), presses and releases, sent
// where the platform sends them (to the capture, else to the button under
// the mouse), leave notices where they were asked for, the capture taken
// away by the system, the owner's SetSelected, paints, keys, and expiries
// of the tooltips' running timers.
//
// Some buttons' windows, and some tooltips' windows, cannot be made.
//
// After every event: at most one member of the group is selected, and
// unless a press is under way it is the one the owner was last told of by a
// reported click or chose itself; a variant shows its selection; the
// capture is held only by a plain button that is not in its normal state or
// by a variant between its press and its release, and by nobody after a
// release; a plain button reports every release, a variant only the release
// of a press on it that never left it nor lost the capture; a tooltip's windows exist exactly
// while it is armed, its timers run only while they exist, and a tooltip of
// text 0 never does anything at all; a button without its window asks
// nothing of the platform.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/ButtonLogic.h"
#include "controls/TooltipLogic.h"
#include "tests/support/FakeButtons.h"
#include "tests/support/FakeTooltipHost.h"
#include "tests/support/FuzzCheck.h"

namespace lexidrop::fuzz {
namespace {

using testing::FakeButton;
using testing::FakePlatform;
using testing::FakeTooltipHost;

constexpr std::int32_t kSpacing = 100;  // button i sits at (i * kSpacing, 10)
constexpr std::int32_t kTop = 10;

// One button of any kind, its tooltip and where it sits in the parent.
class Control {
 public:
  virtual ~Control() = default;
  virtual ButtonLogic& Logic() = 0;
  virtual CheckButtonLogic* Check() = 0;
  virtual RadioButtonLogic* Radio() = 0;
  virtual WindowFace& Face() = 0;
  virtual bool HasCapture() const = 0;
  virtual bool& LeaveWatched() = 0;

  FakeTooltipHost tipPlatform;
  TooltipLogic tip{tipPlatform};
  std::uint32_t textId = 0;
  std::string name;
  Point at;
  Size size;
  bool pressed = false;  // a press reached it and no release, move out or leave since
  bool made = true;      // its window exists

  // The window's own pixels, as the platform finds the window under the
  // mouse: the right and bottom edges are outside.
  bool Covers(Point p) const {
    return p.x >= at.x && p.x < at.x + size.width && p.y >= at.y && p.y < at.y + size.height;
  }
};

template <class L>
class ControlOf : public Control {
 public:
  ControlOf(FakePlatform& platform, const std::string& name, int width, int height, bool made)
      : button(platform, name, width, height, made) {
    button.tooltip = &tip;
  }
  ButtonLogic& Logic() override { return button.logic; }
  CheckButtonLogic* Check() override {
    if constexpr (std::is_base_of_v<CheckButtonLogic, L>) {
      return &button.logic;
    }
    return nullptr;
  }
  RadioButtonLogic* Radio() override {
    if constexpr (std::is_same_v<RadioButtonLogic, L>) {
      return &button.logic;
    }
    return nullptr;
  }
  WindowFace& Face() override { return button.face; }
  bool HasCapture() const override { return button.HasCapture(); }
  bool& LeaveWatched() override { return button.leaveWatched; }

  FakeButton<L> button;
};

class Session {
 public:
  explicit Session(FuzzedDataProvider& in) : in_(in) {}

  void Run() {
    Make();
    for (int event = 0; event < 64 && in_.remaining_bytes() > 0; ++event) {
      Event();
      Check();
      platform_.log.clear();
    }
  }

 private:
  void Make() {
    const int count = in_.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < count; ++i) {
      const int width = in_.ConsumeIntegralInRange(1, 70);
      const int height = in_.ConsumeIntegralInRange(1, 20);
      const std::string name(1, static_cast<char>('a' + i));
      // Now and then the desktop has no room left for a window.
      const bool made = in_.ConsumeIntegralInRange(0, 7) != 7;
      std::unique_ptr<Control> c;
      switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 0:
          c = std::make_unique<ControlOf<ButtonLogic>>(platform_, name, width, height, made);
          break;
        case 1:
          c = std::make_unique<ControlOf<CheckButtonLogic>>(platform_, name, width, height, made);
          break;
        default:
          c = std::make_unique<ControlOf<RadioButtonLogic>>(platform_, name, width, height, made);
          break;
      }
      c->name = name;
      c->made = made;
      c->tipPlatform.keepLog = false;
      c->tipPlatform.canCreate = in_.ConsumeIntegralInRange(0, 7) != 7;
      c->at = Point{i * kSpacing, kTop};
      c->size = Size{width, height};
      c->tipPlatform.origin = c->at;
      c->tipPlatform.targetHeight = height;
      c->textId = in_.ConsumeIntegralInRange(0u, 3u);
      FUZZ_CHECK(c->tip.SetText(c->textId) == (c->textId != 0));
      controls_.push_back(std::move(c));
    }
    // Each radio lists the other radios; now and then itself as well.
    const bool withSelf = in_.ConsumeBool();
    for (auto& c : controls_) {
      for (auto& other : controls_) {
        if (c->Radio() != nullptr && other->Radio() != nullptr && (c != other || withSelf)) {
          c->Radio()->AddToGroup(*other->Radio());
        }
      }
    }
  }

  Control* Holder() {
    for (auto& c : controls_) {
      if (c->HasCapture()) {
        return c.get();
      }
    }
    return nullptr;
  }

  // Where the platform sends a mouse message: to the capture, else to the
  // button under the mouse.
  Control* Target() {
    if (Control* holder = Holder()) {
      return holder;
    }
    for (auto& c : controls_) {
      if (c->Covers(mouse_)) {
        return c.get();
      }
    }
    return nullptr;
  }

  Point ClientOf(const Control& c) const { return Point{mouse_.x - c.at.x, mouse_.y - c.at.y}; }

  void MoveMouse() {
    Control& near = *controls_[in_.ConsumeIntegralInRange<std::size_t>(0, controls_.size() - 1)];
    const Size s = near.size;
    const std::int32_t xs[] = {-1, 0, 1, s.width - 1, s.width, s.width + 1, s.width / 2, -60};
    const std::int32_t ys[] = {-1, 0, s.height - 1, s.height, s.height + 1, s.height / 2, 40};
    mouse_ = Point{near.at.x + in_.PickValueInArray(xs), near.at.y + in_.PickValueInArray(ys)};
    // The platform's leave notice, to a watching button the mouse is no
    // longer over and that does not hold the capture.
    for (auto& c : controls_) {
      if (c->LeaveWatched() && !c->Covers(mouse_) && !c->HasCapture()) {
        c->LeaveWatched() = false;
        c->Logic().MouseLeft();
        EndPress(*c);
        if (c->Check() == nullptr) {
          continue;
        }
        FUZZ_CHECK(c->tip.armed == 0);
      }
    }
    if (Control* c = Target()) {
      c->Logic().Move(down_ ? kMkLButton : 0, ClientOf(*c));
      if (!c->Logic().Contains(ClientOf(*c))) {
        EndPress(*c);
        FUZZ_CHECK(!c->HasCapture());  // whoever sees the mouse out lets go
        FUZZ_CHECK(c->tip.armed == 0);
      }
    }
  }

  void Press() {
    down_ = true;
    Control* c = Target();
    if (c == nullptr) {
      return;
    }
    const bool wasSelected = c->Radio() != nullptr && c->Radio()->selected != 0;
    c->Logic().Press();
    if (!c->made) {
      return;
    }
    c->pressed = true;
    FUZZ_CHECK(c->tip.armed == 0);  // every press hides the tooltip
    if (c->Radio() != nullptr) {
      FUZZ_CHECK(c->Radio()->selected != 0);
      if (!wasSelected) {
        pendingRadio_ = c;  // shows its selection until the press ends
      }
    }
  }

  // The press on `c` ended without its release: it left the button.
  void EndPress(Control& c) {
    c.pressed = false;
    if (pendingRadio_ == &c) {
      pendingRadio_ = nullptr;
    }
  }

  void Release() {
    down_ = false;
    Control* c = Target();
    if (c == nullptr) {
      return;
    }
    const Point at = ClientOf(*c);
    c->Logic().Release(at);
    const bool clicked = c->pressed && c->Logic().Contains(at);
    EndPress(*c);
    if (!c->made) {
      return;
    }
    FUZZ_CHECK(c->tip.armed == 0);
    // Posted by a plain button for every release; sent by a variant only
    // for the release of a press on it.
    const auto reports = [&](const char* what) {
      return std::count(platform_.log.begin(), platform_.log.end(), c->name + " " + what);
    };
    FUZZ_CHECK(reports("post command") == (c->Check() == nullptr ? 1 : 0));
    FUZZ_CHECK(reports("post notice") == (c->Check() == nullptr ? 1 : 0));
    FUZZ_CHECK(reports("send command") == (c->Check() != nullptr && clicked ? 1 : 0));
    if (c->Radio() != nullptr && clicked && c->Radio()->selected != 0) {
      told_ = c;
    }
    for (auto& other : controls_) {
      FUZZ_CHECK(!other->HasCapture());
    }
  }

  void Event() {
    switch (in_.ConsumeIntegralInRange(0, 12)) {
      case 0:
      case 1:
      case 2:
        MoveMouse();
        break;
      case 3:
      case 4:
        Press();
        break;
      case 5:
      case 6:
        Release();
        break;
      case 7: {
        Control& c = Pick();
        if (CheckButtonLogic* check = c.Check()) {
          const std::int32_t values[] = {0, 1, 2, -1};
          const std::int32_t value = in_.PickValueInArray(values);
          const std::int32_t before = check->selected;
          check->SetSelected(value);
          // A radio given the value it has does nothing at all; otherwise it
          // is the owner's own choice, or leaves the group empty.
          if (c.Radio() != nullptr && value != before) {
            told_ = value != 0 ? &c : nullptr;
          }
        }
        break;
      }
      case 8: {
        // A running timer of a tooltip expires.
        Control& c = Pick();
        if (!c.tipPlatform.timers.empty()) {
          const std::uintptr_t id =
              in_.ConsumeBool() ? *c.tipPlatform.timers.begin() : *c.tipPlatform.timers.rbegin();
          c.tip.TimerExpired(id);  // its handler must kill it: it is not one-shot
          FUZZ_CHECK(c.tipPlatform.timers.count(id) == 0);
        }
        break;
      }
      case 9:
        Pick().Logic().Drawn();
        break;
      case 10: {
        Control& c = Pick();
        if (in_.ConsumeBool()) {
          c.Logic().FocusGained();
          FUZZ_CHECK(c.Face().focusMark == (c.made ? 1 : 0));
        } else {
          c.Logic().KeyDown(in_.ConsumeBool() ? kVkTab : in_.ConsumeIntegral<std::uint8_t>());
        }
        break;
      }
      case 11: {
        // The system takes the mouse away: from the holder of the capture
        // (another window takes it), or it cancels the mode of any button,
        // which ends a press that took no capture as well.
        Control* c = in_.ConsumeBool() ? Holder() : &Pick();
        if (c != nullptr) {
          if (c->HasCapture()) {
            platform_.capture = nullptr;
          }
          c->Logic().CaptureLost();
          EndPress(*c);
        }
        break;
      }
      default: {
        // The owner gives a tooltip another text.
        Control& c = Pick();
        const std::uint32_t id = in_.ConsumeIntegralInRange(0u, 3u);
        const int callsBefore = c.tipPlatform.calls;
        FUZZ_CHECK(c.tip.SetText(id) == (id != 0));
        if (c.textId == 0 && id == 0) {
          FUZZ_CHECK(c.tipPlatform.calls == callsBefore);
        }
        c.textId = id;
        if (id == 0) {
          c.tipPlatform.calls = 0;
        }
        break;
      }
    }
  }

  Control& Pick() {
    return *controls_[in_.ConsumeIntegralInRange<std::size_t>(0, controls_.size() - 1)];
  }

  void Check() {
    int selected = 0;
    int radios = 0;
    for (auto& c : controls_) {
      // The tooltip's windows exist exactly while it is armed, its timers
      // run only while they exist; with text 0 it does nothing at all.
      FUZZ_CHECK_NO_FAULTS(c->tipPlatform.faults);
      FUZZ_CHECK(c->tipPlatform.windows == (c->tip.armed != 0));
      FUZZ_CHECK(c->tipPlatform.windows || c->tipPlatform.timers.empty());
      if (c->textId == 0) {
        FUZZ_CHECK(c->tipPlatform.calls == 0);
        FUZZ_CHECK(c->tip.armed == 0);
      }
      ButtonLogic& logic = c->Logic();
      FUZZ_CHECK(logic.state == StateNormal || logic.state == StateHover ||
                 logic.state == StatePressed);
      if (c->Check() == nullptr) {
        // A plain button holds the capture exactly while the mouse is on it.
        FUZZ_CHECK(c->HasCapture() == (logic.state != StateNormal));
      } else {
        // A variant shows its selection, and holds the capture only from
        // its press to the release or the first move out.
        FUZZ_CHECK(logic.state == (c->Check()->selected != 0 ? StatePressed : StateNormal));
        FUZZ_CHECK(!c->HasCapture() || (c->pressed && down_));
      }
      if (c->Radio() != nullptr) {
        ++radios;
        selected += c->Radio()->selected != 0 ? 1 : 0;
      }
    }
    FUZZ_CHECK(selected <= 1);
    FUZZ_CHECK(radios > 0 || told_ == nullptr);
    // Unless a press is showing a new selection, what is marked is what the
    // owner was last told of.
    for (auto& c : controls_) {
      if (pendingRadio_ == nullptr && c->Radio() != nullptr) {
        FUZZ_CHECK((c->Radio()->selected != 0) == (c.get() == told_));
      }
      // A button without its window asks nothing of the platform.
      if (!c->made) {
        for (const std::string& line : platform_.log) {
          FUZZ_CHECK(line.rfind(c->name + " ", 0) != 0);
        }
        FUZZ_CHECK(c->tip.armed == 0);
      }
    }
  }

  FuzzedDataProvider& in_;
  FakePlatform platform_;
  std::vector<std::unique_ptr<Control>> controls_;
  Point mouse_{-500, -500};
  bool down_ = false;
  Control* told_ = nullptr;          // the radio the owner was last told of, or chose
  Control* pendingRadio_ = nullptr;  // a radio whose press changed the selection
};

}  // namespace
}  // namespace lexidrop::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  lexidrop::fuzz::Session(in).Run();
  return 0;
}
