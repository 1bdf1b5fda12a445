// The slide show's sequencer through any sequence of events the start
// window can see: ticks of timer 0 (only while it is armed, as the platform
// delivers them), ticks of other timers, and clicks at any moment. Each
// input byte is one event. After the input the timer runs out on its own.
//
// Throughout: only frames of the tables are shown, timer 0 is armed only
// when stopped and only with a delay of the tables (or 0), another timer's
// tick touches nothing, and the buttons come exactly once, with frame 137,
// at the first tick that finds phase 4 or beyond; after them nothing is
// painted. Left to itself the show always ends, with its buttons.
#include <cstddef>
#include <cstdint>
#include <set>

#include "FuzzCheck.h"
#include "app/IntroAnimation.h"

namespace lexidrop::fuzz {
namespace {

constexpr std::int32_t kLastFrame = 137;

struct Tables {
  std::set<std::int32_t> frames;
  std::set<std::int32_t> delays{0};

  Tables() {
    for (int phase = 1; phase <= 4; ++phase) {
      for (std::int32_t i = 0; i < PHASE_STEPS[phase].count; ++i) {
        frames.insert(PHASE_STEPS[phase].steps[i].nBitmap);
        delays.insert(PHASE_STEPS[phase].steps[i].nDelay);
      }
    }
  }
};

class StartWindow : public AnimationHost {
 public:
  explicit StartWindow(const Tables& tables) : tables_(tables) {}

  IntroAnimation show{};  // zeroed, as in static storage
  bool armed = false;
  int buttons = 0;
  int calls = 0;

  void StopTimer() override {
    ++calls;
    armed = false;
  }
  void ArmTimer(std::int32_t delay) override {
    ++calls;
    FUZZ_CHECK(!armed);  // re-armed without a stop in between
    FUZZ_CHECK(tables_.delays.count(delay) == 1);
    armed = true;
  }
  void RepaintFrame() override {
    ++calls;
    FUZZ_CHECK(tables_.frames.count(show.nFrame) == 1);
    FUZZ_CHECK(buttons == 0);  // the last frame stays under the buttons
  }
  void CreateButtons() override {
    ++calls;
    ++buttons;
    FUZZ_CHECK(buttons == 1);
    FUZZ_CHECK(show.nFrame == kLastFrame);
    FUZZ_CHECK(!armed);
  }

  // What the start window does as it opens.
  void Start() {
    show.Reset();
    ArmTimer(0);
  }

  void TickOfTimer0() {
    const bool finds4 = show.nPhase >= 4 && show.nRepeat != REPEAT_COUNT;
    const bool changesPhase = show.nRepeat == REPEAT_COUNT;
    const bool wantsDefault = show.OnTimer(0, *this);
    FUZZ_CHECK(wantsDefault == !changesPhase);
    if (changesPhase) {
      FUZZ_CHECK(armed);  // the next phase follows at once
    }
    if (finds4) {
      FUZZ_CHECK(buttons == 1);
      FUZZ_CHECK(!armed);
    }
  }

  void TickOfAnotherTimer(std::uintptr_t id) {
    const IntroAnimation before = show;
    const int callsBefore = calls;
    FUZZ_CHECK(show.OnTimer(id, *this));
    FUZZ_CHECK(calls == callsBefore);
    FUZZ_CHECK(show.nFrame == before.nFrame && show.nStep == before.nStep &&
               show.nRepeat == before.nRepeat && show.nPhase == before.nPhase &&
               show.bButtons == before.bButtons);
  }

  void Click() {
    const std::int32_t phase = show.nPhase;
    show.OnClick(*this);
    FUZZ_CHECK(armed);
    FUZZ_CHECK(show.nPhase == phase + 1 && show.nStep == -1 && show.nRepeat == 0);
  }

 private:
  const Tables& tables_;
};

}  // namespace
}  // namespace lexidrop::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using lexidrop::fuzz::StartWindow;
  static const lexidrop::fuzz::Tables tables;
  StartWindow window(tables);
  window.Start();
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t event = data[i];
    if (event < 200) {
      if (window.armed) {
        window.TickOfTimer0();
      }
    } else if (event < 230) {
      window.Click();
    } else {
      // A timer of another id: 1 to 25 (0 is timer 0's).
      window.TickOfAnotherTimer(1u + (event - 230u));
    }
  }
  // Left to itself: four passes of at most three phases and their changes.
  for (int tick = 0; tick < 100 && window.armed; ++tick) {
    window.TickOfTimer0();
  }
  FUZZ_CHECK(!window.armed);
  FUZZ_CHECK(window.buttons == 1);
  FUZZ_CHECK(window.show.nFrame == lexidrop::fuzz::kLastFrame);
  return 0;
}
