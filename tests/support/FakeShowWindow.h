// The start window as the slide show's sequencer sees it, without a window,
// for the sequencer's unit test and the show fuzz target: a virtual clock
// whose timer 0 fires exactly at its deadline, a repaint that takes no time,
// every host call counted and logged (CallRecord.h), and a call that breaks the
// show's rules noted as a fault: timer 0 armed while it runs or with a delay of no table, a frame
// of no table painted, anything painted over the buttons, the buttons made twice, over another
// frame than 137, or with the timer still running.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/IntroAnimation.h"
#include "tests/support/CallRecord.h"

LEXIDROP_FAKES_BEGIN
namespace lexidrop::testing {

class FakeShowWindow : public AnimationHost, public CallRecord {
 public:
  struct Shown {
    std::int64_t at;
    std::int32_t frame;
  };

  IntroAnimation animation{};  // zeroed, as in static storage
  std::int64_t now = 0;
  std::optional<std::int64_t> due;  // when timer 0 fires; none while stopped
  std::vector<Shown> shown;
  int buttons = 0;

  void StopTimer() override {
    due.reset();
    Note([] { return std::string("stop"); });
  }
  void ArmTimer(std::int32_t delay) override {
    Expect(!due, "timer 0 armed while it runs");
    Expect(Tables().delays.count(delay) == 1, "a delay of no table");
    due = now + delay;
    Note([&] { return "arm " + std::to_string(delay); });
  }
  void RepaintFrame() override {
    Expect(Tables().frames.count(animation.nFrame) == 1, "a frame of no table");
    Expect(buttons == 0, "painted over the buttons");
    if (keepLog) {
      shown.push_back({now, animation.nFrame});
    }
    Note([&] { return "paint " + std::to_string(animation.nFrame); });
  }
  void CreateButtons() override {
    Expect(++buttons == 1, "the buttons made twice");
    Expect(animation.nFrame == kLastFrame, "the buttons over another frame");
    Expect(!due, "the buttons with the timer running");
    Note([] { return std::string("buttons"); });
  }

  // What the start window does as it opens.
  void Start() {
    animation.Reset();
    ArmTimer(0);
  }

  // The next tick of timer 0 alone, even when another is due at the same
  // moment.
  void Tick() {
    now = *due;
    animation.OnTimer(0, *this);
  }

  // Lets the timer run until `until` (virtual ms).
  void RunUntil(std::int64_t until) {
    while (due && *due <= until) {
      Tick();
    }
    now = until;
  }

  void Click() { animation.OnClick(*this); }

  std::vector<std::int32_t> Frames() const {
    std::vector<std::int32_t> frames;
    for (const Shown& s : shown) {
      frames.push_back(s.frame);
    }
    return frames;
  }

  static constexpr std::int32_t kLastFrame = 137;

 private:
  struct PhaseValues {
    std::set<std::int32_t> frames;
    std::set<std::int32_t> delays{0};
  };

  static const PhaseValues& Tables() {
    static const PhaseValues values = [] {
      PhaseValues v;
      for (int phase = 1; phase <= 4; ++phase) {
        for (std::int32_t i = 0; i < PHASE_STEPS[phase].count; ++i) {
          v.frames.insert(PHASE_STEPS[phase].steps[i].nBitmap);
          v.delays.insert(PHASE_STEPS[phase].steps[i].nDelay);
        }
      }
      return v;
    }();
    return values;
  }
};

}  // namespace lexidrop::testing
LEXIDROP_FAKES_END
