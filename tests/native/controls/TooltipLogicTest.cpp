// The tooltip without windows: its life from arming to showing to hiding,
// the two timers, where it goes and how large it is, and the inert tooltip.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/FakeTooltipHost.h"

namespace lexidrop::testing {
namespace {

using Log = std::vector<std::string>;

// A tooltip on the fake host, which notes every call that breaks its rules.
class TooltipLogic : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(host.faults, Log{}); }

  FakeTooltipHost host;
  lexidrop::TooltipLogic tip{host};
};

TEST_F(TooltipLogic, ShowsBelowTheTargetAfterTheDelayAndGoesAfterTheDisplayTime) {
  EXPECT_TRUE(tip.SetText(2));
  EXPECT_EQ(tip.text.size(), 115u);  // the whole entry

  tip.Arm();
  EXPECT_EQ(host.Take(), (Log{"load 2", "create", "start 2 500"}));
  EXPECT_EQ(tip.armed, 1);
  tip.Arm();  // armed already: nothing more is made
  EXPECT_TRUE(host.Take().empty());

  // 3 right of the target's left edge and 3 below its bottom; the text on
  // one line plus 8 by 4.
  tip.TimerExpired(kShowDelayTimer);
  EXPECT_EQ(host.Take(), (Log{"stop 2", "start 1 3000", "show 60,431 583x17"}));
  EXPECT_EQ(host.timers, std::set<std::uintptr_t>{kDisplayTimer});

  tip.TimerExpired(7);  // not one of ours
  EXPECT_TRUE(host.Take().empty());

  tip.TimerExpired(kDisplayTimer);
  EXPECT_EQ(host.Take(), (Log{"stop 1", "stop 2", "stop 1", "hide 60,431 583x17", "destroy"}));
  EXPECT_EQ(tip.armed, 0);
  EXPECT_FALSE(host.windows);
  EXPECT_TRUE(host.timers.empty());

  // It stays away until armed again; a late tick finds nothing to do.
  tip.TimerExpired(kShowDelayTimer);
  tip.Hide();
  EXPECT_TRUE(host.Take().empty());

  // Armed again, under a taller target elsewhere: placed from there.
  host.origin = Point{-20, 700};
  host.targetHeight = 40;
  tip.Arm();
  tip.TimerExpired(kShowDelayTimer);
  EXPECT_EQ(host.Take().back(), "show -17,743 583x17");

  // Its button moved to a 150 % screen: the tooltip showing at the old size
  // goes; the next is 5 off the button, the text plus 12 by 6.
  tip.SetScale(DisplayScale::ForDpi(144));
  EXPECT_EQ(host.Take(), (Log{"stop 2", "stop 1", "hide -17,743 583x17", "destroy"}));
  tip.Arm();
  tip.TimerExpired(kShowDelayTimer);
  EXPECT_EQ(host.Take().back(), "show -15,745 587x19");
}

TEST_F(TooltipLogic, HiddenWithinTheDelayItIsNeverShown) {
  tip.SetText(1);
  host.Take();
  tip.Arm();
  tip.Hide();
  EXPECT_EQ(host.Take(),
            (Log{"create", "start 2 500", "stop 2", "stop 1", "hide 0,0 0x0", "destroy"}));
  tip.Hide();  // a second Hide in a row does nothing
  EXPECT_TRUE(host.Take().empty());
}

TEST_F(TooltipLogic, WindowsThatCannotBeMadeLeaveItIdleWithNoTimer) {
  tip.SetText(1);
  host.Take();
  host.canCreate = false;
  tip.Arm();
  EXPECT_EQ(host.Take(), (Log{"create failed", "destroy"}));
  EXPECT_EQ(tip.armed, 0);
  tip.TimerExpired(kShowDelayTimer);
  tip.Hide();
  EXPECT_TRUE(host.Take().empty());
  // Room again: the next arming works as ever.
  host.canCreate = true;
  tip.Arm();
  EXPECT_EQ(host.Take(), (Log{"create", "start 2 500"}));
}

TEST_F(TooltipLogic, TextZeroMakesItInert) {
  EXPECT_FALSE(tip.SetText(0));
  tip.Arm();
  tip.TimerExpired(kShowDelayTimer);
  tip.TimerExpired(kDisplayTimer);
  tip.Hide();
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(tip.armed, 0);
}

TEST_F(TooltipLogic, NewTextWhileArmedTakesTheWindowsAwayFirst) {
  // Clearing the armed flag alone would leave the windows on the screen
  // with nothing left to destroy them.
  tip.SetText(1);
  tip.Arm();
  tip.TimerExpired(kShowDelayTimer);
  tip.SetText(3);
  EXPECT_FALSE(host.windows);
  EXPECT_EQ(tip.text, u"tip");

  tip.Arm();
  tip.SetText(0);
  EXPECT_FALSE(host.windows);
  EXPECT_TRUE(host.timers.empty());
}

}  // namespace
}  // namespace lexidrop::testing
