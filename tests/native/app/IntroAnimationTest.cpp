// The slide show against a fake window with a virtual clock: the timer fires
// exactly at its deadline and a repaint takes no time, so every figure below
// is the sequencer's own. The show it must play is the one the Wine
// benchmark measures the screen against (benchmarks/ShowTimeline).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "benchmarks/ShowTimeline.h"
#include "tests/support/FakeShowWindow.h"

namespace lexidrop {
namespace {

using FakeWindow = testing::FakeShowWindow;

// The window opened, its show started; whatever a case does, the window
// never saw a call that breaks the show's rules.
class SlideShow : public ::testing::Test {
 protected:
  void SetUp() override { w.Start(); }
  void TearDown() override { EXPECT_EQ(w.faults, std::vector<std::string>{}); }

  FakeWindow w;
};

// The frames of the unclicked show from step `first` up to `last`, as the
// Wine benchmark holds the screen against them: four passes of phase 1's
// four frames (steps 0 to 15), of phase 2's five (16 to 35) and of phase 3's
// four (36 to 51), then frame 137 (52).
std::vector<std::int32_t> ShowFrames(std::size_t first, std::size_t last) {
  std::vector<std::int32_t> frames;
  for (std::size_t i = first; i < last; ++i) {
    frames.push_back(bench::UnclickedShow().at(i).frame);
  }
  return frames;
}

TEST_F(SlideShow, UnclickedShowPlaysFourPassesOfEachPhaseThenStopsOn137) {
  EXPECT_EQ(w.animation.nFrame, 0);  // nothing chosen before the first tick
  w.RunUntil(120000);

  const std::vector<bench::ShowStep> show = bench::UnclickedShow();
  EXPECT_EQ(w.Frames(), ShowFrames(0, show.size()));
  EXPECT_EQ(w.buttons, 1);
  EXPECT_FALSE(w.due.has_value());  // the show is over: no timer left

  // Each frame is held exactly its hold (phase changes add a 0 ms tick).
  for (std::size_t i = 0; i + 1 < w.shown.size() && i < show.size(); ++i) {
    EXPECT_EQ(w.shown[i + 1].at - w.shown[i].at, show[i].holdMs) << "frame #" << i;
  }
  EXPECT_EQ(w.shown[16].at, 22000);  // phase 2 begins
  EXPECT_EQ(w.shown[36].at, 44800);  // phase 3 begins
  EXPECT_EQ(w.shown.back().at, 62800);
}

TEST_F(SlideShow, TicksStopBeforeTheyArmAndArmAfterTheRepaint) {
  w.log.clear();
  w.RunUntil(0);
  EXPECT_EQ(w.log, (std::vector<std::string>{"stop", "paint 131", "arm 900"}));

  // The tick after the fourth pass changes the phase and shows nothing.
  w.RunUntil(21999);
  w.log.clear();
  w.RunUntil(22000);
  EXPECT_EQ(w.log,
            (std::vector<std::string>{"stop", "stop", "arm 0", "stop", "paint 136", "arm 1000"}));
  EXPECT_EQ(w.animation.nPhase, 2);

  // Phase 4's tick: the frame, then the buttons, and no re-arm.
  w.RunUntil(62799);
  w.log.clear();
  w.RunUntil(62800);
  EXPECT_EQ(w.log,
            (std::vector<std::string>{"stop", "stop", "arm 0", "stop", "paint 137", "buttons"}));
}

TEST_F(SlideShow, PhaseChangeTickAsksForNoDefaultProcessing) {
  w.RunUntil(21999);  // fourth pass of phase 1 complete, waiting in its hold
  ASSERT_EQ(w.animation.nRepeat, 4);
  EXPECT_FALSE(w.animation.OnTimer(0, w));
  EXPECT_TRUE(w.animation.OnTimer(0, w));  // the step that follows does
}

TEST_F(SlideShow, ClickInPhaseOneShows136AtOnceAndPhaseTwoPlaysInFull) {
  w.RunUntil(1000);  // showing 130
  w.Click();
  EXPECT_EQ(w.due, std::optional<std::int64_t>(1000));  // re-armed with 0 ms
  w.RunUntil(1000);
  EXPECT_EQ(w.shown.back().frame, 136);
  w.RunUntil(1000 + 4 * 5700);
  std::vector<std::int32_t> frames = ShowFrames(16, 37);  // phase 2 and phase 3's first
  frames.insert(frames.begin(), {131, 130});
  EXPECT_EQ(w.Frames(), frames);
}

TEST_F(SlideShow, ClickInTheHoldAfterTheFourthPassSkipsNoPhase) {
  w.RunUntil(21000);  // frame 140 of pass four, its hold running
  ASSERT_EQ(w.animation.nRepeat, 4);
  w.Click();
  w.RunUntil(21000 + 4 * 5700 - 1);
  EXPECT_EQ(w.Frames(), ShowFrames(0, 36));
  EXPECT_EQ(w.animation.nPhase, 2);
}

TEST_F(SlideShow, ThreeClicksReachTheChoiceAndLaterClicksChangeNothing) {
  w.RunUntil(10);
  w.Click();
  w.RunUntil(20);
  w.Click();
  w.RunUntil(30);
  EXPECT_EQ(w.shown.back().frame, 139);
  w.Click();
  w.RunUntil(40);
  EXPECT_EQ(w.Frames(), (std::vector<std::int32_t>{131, 136, 139, 137}));
  EXPECT_EQ(w.buttons, 1);

  // After the buttons: the phase grows, one empty tick follows, nothing shows.
  for (int click = 0; click < 3; ++click) {
    w.log.clear();
    w.Click();
    w.RunUntil(50 + click);
    EXPECT_EQ(w.log, (std::vector<std::string>{"stop", "arm 0", "stop"}));
  }
  EXPECT_EQ(w.animation.nPhase, 7);
  EXPECT_EQ(w.animation.nFrame, 137);
  EXPECT_EQ(w.buttons, 1);
  EXPECT_FALSE(w.due.has_value());
}

TEST_F(SlideShow, ClickDuringPhaseThreeCreatesTheButtonsOnTheNextTick) {
  w.RunUntil(50000);  // phase 3, second pass
  ASSERT_EQ(w.animation.nPhase, 3);
  w.Click();
  w.RunUntil(50000);
  EXPECT_EQ(w.shown.back().frame, 137);
  EXPECT_EQ(w.buttons, 1);
}

TEST_F(SlideShow, ClicksFasterThanTheTickStillBringTheChoiceExactlyOnce) {
  // A double click in phase 3: both clicks come before the tick they arm,
  // which then finds phase 5.
  w.RunUntil(50000);
  w.Click();
  w.Click();
  EXPECT_EQ(w.animation.nPhase, 5);
  w.RunUntil(50000);
  EXPECT_EQ(w.shown.back().frame, 137);
  EXPECT_EQ(w.buttons, 1);
  w.Click();
  w.RunUntil(50001);
  EXPECT_EQ(w.buttons, 1);
  EXPECT_EQ(w.shown.back().frame, 137);

  // A click in the moment after phase 3's last hold: the phase-change tick
  // has already raised the phase to 4 and armed 0 ms; the click comes first
  // and raises it to 5.
  FakeWindow late;
  late.Start();
  while (late.animation.nPhase < 4) {
    late.Tick();  // tick by tick, to the phase-change tick
  }
  ASSERT_EQ(late.buttons, 0);
  late.Click();
  late.RunUntil(late.now + 10);
  EXPECT_EQ(late.animation.nPhase, 5);
  EXPECT_EQ(late.buttons, 1);
  EXPECT_EQ(late.shown.back().frame, 137);
  EXPECT_FALSE(late.due.has_value());
  EXPECT_EQ(late.faults, std::vector<std::string>{});
}

TEST_F(SlideShow, APaintBeforeTheFirstTickShowsTheFrameThatTickWillShow) {
  EXPECT_EQ(w.animation.nFrame, 0);
  EXPECT_EQ(w.animation.FrameToPaint(), 131);
  w.RunUntil(0);
  EXPECT_EQ(w.shown.front().frame, 131);
  w.RunUntil(1000);
  EXPECT_EQ(w.animation.FrameToPaint(), w.animation.nFrame);
  EXPECT_EQ(w.animation.nFrame, 130);
}

TEST_F(SlideShow, TicksOfOtherTimersTouchNothing) {
  w.RunUntil(2000);
  const auto state = [](const IntroAnimation& a) {
    return std::make_tuple(a.nFrame, a.nStep, a.nRepeat, a.nPhase);
  };
  const auto before = state(w.animation);
  w.log.clear();
  for (std::uintptr_t id : {std::uintptr_t{1}, std::uintptr_t{2}, ~std::uintptr_t{0}}) {
    EXPECT_TRUE(w.animation.OnTimer(id, w));  // default processing only
  }
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(state(w.animation), before);
}

}  // namespace
}  // namespace lexidrop
