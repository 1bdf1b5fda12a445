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

#include "tests/support/FakeShowWindow.h"
#include "tests/support/FuzzCheck.h"

namespace lexidrop::fuzz {
namespace {

using testing::FakeShowWindow;

void TickOfTimer0(FakeShowWindow& window) {
  const IntroAnimation& show = window.animation;
  const bool finds4 = show.nPhase >= 4 && show.nRepeat != REPEAT_COUNT;
  const bool changesPhase = show.nRepeat == REPEAT_COUNT;
  window.now = *window.due;
  const bool wantsDefault = window.animation.OnTimer(0, window);
  FUZZ_CHECK(wantsDefault == !changesPhase);
  if (changesPhase) {
    FUZZ_CHECK(window.due.has_value());  // the next phase follows at once
  }
  if (finds4) {
    FUZZ_CHECK(window.buttons == 1);
    FUZZ_CHECK(!window.due.has_value());
  }
}

void TickOfAnotherTimer(FakeShowWindow& window, std::uintptr_t id) {
  const IntroAnimation before = window.animation;
  const int callsBefore = window.calls;
  FUZZ_CHECK(window.animation.OnTimer(id, window));
  const IntroAnimation& show = window.animation;
  FUZZ_CHECK(window.calls == callsBefore);
  FUZZ_CHECK(show.nFrame == before.nFrame && show.nStep == before.nStep &&
             show.nRepeat == before.nRepeat && show.nPhase == before.nPhase &&
             show.bButtons == before.bButtons);
}

void Click(FakeShowWindow& window) {
  const std::int32_t phase = window.animation.nPhase;
  window.Click();
  const IntroAnimation& show = window.animation;
  FUZZ_CHECK(window.due.has_value());
  FUZZ_CHECK(show.nPhase == phase + 1 && show.nStep == -1 && show.nRepeat == 0);
}

}  // namespace
}  // namespace lexidrop::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lexidrop::fuzz;
  FakeShowWindow window;
  window.keepLog = false;
  window.Start();
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t event = data[i];
    if (event < 200) {
      if (window.due) {
        TickOfTimer0(window);
      }
    } else if (event < 230) {
      Click(window);
    } else {
      // A timer of another id: 1 to 25 (0 is timer 0's).
      TickOfAnotherTimer(window, 1u + (event - 230u));
    }
  }
  // Left to itself: four passes of at most three phases and their changes.
  for (int tick = 0; tick < 100 && window.due; ++tick) {
    TickOfTimer0(window);
  }
  // A broken rule is kept as a fault by the window, whenever it happened.
  FUZZ_CHECK_NO_FAULTS(window.faults);
  FUZZ_CHECK(!window.due);
  FUZZ_CHECK(window.buttons == 1);
  FUZZ_CHECK(window.animation.nFrame == FakeShowWindow::kLastFrame);
  return 0;
}
