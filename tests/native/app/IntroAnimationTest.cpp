// The slide show against a fake window with a virtual clock: the timer fires
// exactly at its deadline and a repaint takes no time, so every figure below
// is the sequencer's own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/FakeShowWindow.h"

namespace lexidrop {
namespace {

using FakeWindow = testing::FakeShowWindow;

std::vector<std::int32_t> Repeat(const std::vector<std::int32_t>& pass, int times) {
  std::vector<std::int32_t> out;
  for (int i = 0; i < times; ++i) {
    out.insert(out.end(), pass.begin(), pass.end());
  }
  return out;
}

const std::vector<std::int32_t> kPass1 = {131, 130, 129, 140};
const std::vector<std::int32_t> kPass2 = {136, 133, 134, 135, 132};
const std::vector<std::int32_t> kPass3 = {139, 138, 139, 138};

std::vector<std::int32_t> Concat(std::initializer_list<std::vector<std::int32_t>> parts) {
  std::vector<std::int32_t> out;
  for (const auto& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

TEST(IntroAnimation, UnclickedShowPlaysFourPassesOfEachPhaseThenStopsOn137) {
  FakeWindow w;
  w.Start();
  EXPECT_EQ(w.animation.nFrame, 0);  // nothing chosen before the first tick
  w.RunUntil(120000);

  EXPECT_EQ(w.Frames(), Concat({Repeat(kPass1, 4), Repeat(kPass2, 4), Repeat(kPass3, 4), {137}}));
  EXPECT_EQ(w.buttons, 1);
  EXPECT_FALSE(w.due.has_value());  // the show is over: no timer left

  // Each frame is held exactly its table hold (phase changes add a 0 ms tick).
  const std::int32_t holds1[] = {900, 800, 800, 3000};
  const std::int32_t holds2[] = {1000, 800, 400, 500, 3000};
  const std::int32_t holds3[] = {1000, 200, 300, 3000};
  std::vector<std::int32_t> holds;
  for (int pass = 0; pass < 4; ++pass)
    holds.insert(holds.end(), holds1, holds1 + 4);
  for (int pass = 0; pass < 4; ++pass)
    holds.insert(holds.end(), holds2, holds2 + 5);
  for (int pass = 0; pass < 4; ++pass)
    holds.insert(holds.end(), holds3, holds3 + 4);
  for (std::size_t i = 0; i + 1 < w.shown.size(); ++i) {
    EXPECT_EQ(w.shown[i + 1].at - w.shown[i].at, holds[i]) << "frame #" << i;
  }
  EXPECT_EQ(w.shown[16].at, 22000);  // phase 2 begins
  EXPECT_EQ(w.shown[36].at, 44800);  // phase 3 begins
  EXPECT_EQ(w.shown.back().at, 62800);
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, TicksStopBeforeTheyArmAndArmAfterTheRepaint) {
  FakeWindow w;
  w.Start();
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
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, PhaseChangeTickAsksForNoDefaultProcessing) {
  FakeWindow w;
  w.Start();
  w.RunUntil(21999);  // fourth pass of phase 1 complete, waiting in its hold
  ASSERT_EQ(w.animation.nRepeat, 4);
  EXPECT_FALSE(w.animation.OnTimer(0, w));
  EXPECT_TRUE(w.animation.OnTimer(0, w));  // the step that follows does
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, ClickInPhaseOneShows136AtOnceAndPhaseTwoPlaysInFull) {
  FakeWindow w;
  w.Start();
  w.RunUntil(1000);  // showing 130
  w.Click();
  EXPECT_EQ(w.due, std::optional<std::int64_t>(1000));  // re-armed with 0 ms
  w.RunUntil(1000);
  EXPECT_EQ(w.shown.back().frame, 136);
  w.RunUntil(1000 + 4 * 5700);
  EXPECT_EQ(w.Frames(), Concat({{131, 130}, Repeat(kPass2, 4), {139}}));
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, ClickInTheHoldAfterTheFourthPassSkipsNoPhase) {
  FakeWindow w;
  w.Start();
  w.RunUntil(21000);  // frame 140 of pass four, its hold running
  ASSERT_EQ(w.animation.nRepeat, 4);
  w.Click();
  w.RunUntil(21000 + 4 * 5700 - 1);
  EXPECT_EQ(w.Frames(), Concat({Repeat(kPass1, 4), Repeat(kPass2, 4)}));
  EXPECT_EQ(w.animation.nPhase, 2);
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, ThreeClicksReachTheChoiceAndLaterClicksChangeNothing) {
  FakeWindow w;
  w.Start();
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
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, ClickDuringPhaseThreeCreatesTheButtonsOnTheNextTick) {
  FakeWindow w;
  w.Start();
  w.RunUntil(50000);  // phase 3, second pass
  ASSERT_EQ(w.animation.nPhase, 3);
  w.Click();
  w.RunUntil(50000);
  EXPECT_EQ(w.shown.back().frame, 137);
  EXPECT_EQ(w.buttons, 1);
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, ClicksFasterThanTheTickStillBringTheChoiceExactlyOnce) {
  // A double click in phase 3: both clicks come before the tick they arm,
  // which then finds phase 5.
  FakeWindow w;
  w.Start();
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
  EXPECT_EQ(w.faults, std::vector<std::string>{});
  EXPECT_EQ(late.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, APaintBeforeTheFirstTickShowsTheFrameThatTickWillShow) {
  FakeWindow w;
  w.Start();
  EXPECT_EQ(w.animation.nFrame, 0);
  EXPECT_EQ(w.animation.FrameToPaint(), 131);
  w.RunUntil(0);
  EXPECT_EQ(w.shown.front().frame, 131);
  w.RunUntil(1000);
  EXPECT_EQ(w.animation.FrameToPaint(), w.animation.nFrame);
  EXPECT_EQ(w.animation.nFrame, 130);
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

TEST(IntroAnimation, TicksOfOtherTimersTouchNothing) {
  FakeWindow w;
  w.Start();
  w.RunUntil(2000);
  const IntroAnimation before = w.animation;
  w.log.clear();
  for (std::uintptr_t id : {std::uintptr_t{1}, std::uintptr_t{2}, ~std::uintptr_t{0}}) {
    EXPECT_TRUE(w.animation.OnTimer(id, w));  // default processing only
  }
  EXPECT_TRUE(w.log.empty());
  EXPECT_EQ(w.animation.nFrame, before.nFrame);
  EXPECT_EQ(w.animation.nStep, before.nStep);
  EXPECT_EQ(w.animation.nRepeat, before.nRepeat);
  EXPECT_EQ(w.animation.nPhase, before.nPhase);
  EXPECT_EQ(w.faults, std::vector<std::string>{});
}

}  // namespace
}  // namespace lexidrop
