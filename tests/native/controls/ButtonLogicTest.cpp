// The image buttons' state machines without windows: the plain button's
// press, click, hover and capture, its tooltip suppression, the variants'
// selection, report and leave tracking, the radio group's rule, and when
// the variants arm their tooltips; then the controls fuzz target's runs
// from seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ControlsRun.h"
#include "tests/support/FakeButtons.h"
#include "tests/support/LogMatch.h"
#include "tests/support/SeededRuns.h"

namespace lexidrop::testing {
namespace {

constexpr Point kInside{10, 5};
constexpr Point kOutside{70, 5};

// One plain button, 61 x 16, on the fake platform.
class BitmapButtonLogic : public ::testing::Test {
 protected:
  FakePlatform platform;
  FakeButton<ButtonLogic> b{platform, "b"};
};

TEST_F(BitmapButtonLogic, MovingOutWithTheButtonHeldGivesUpTheClickUntilItComesBack) {
  b.logic.Press();
  EXPECT_EQ(platform.Take(), (Log{"b capture", "b hide", "b repaint"}));
  EXPECT_EQ(b.logic.state, StatePressed);

  // Out with the button held: back to normal, and the capture goes, so the
  // release lands elsewhere and nothing is reported.
  b.logic.Move(kMkLButton, kOutside);
  EXPECT_EQ(platform.Take(), (Log{"b hide", "b release", "b repaint"}));
  EXPECT_EQ(b.logic.state, StateNormal);
  EXPECT_FALSE(b.HasCapture());

  // Back in, still held: pressed again, with the capture, so the release is
  // a click.
  b.logic.Move(kMkLButton, kInside);
  EXPECT_EQ(platform.Take(), (Log{"b arm", "b capture", "b repaint"}));
  EXPECT_EQ(b.logic.state, StatePressed);
  b.logic.Move(kMkLButton, Point{20, 8});  // pressed and inside: nothing
  EXPECT_TRUE(platform.Take().empty());

  b.logic.Release(kInside);
  EXPECT_EQ(platform.Take(),
            (Log{"b post command", "b post notice", "b hide", "b release", "b repaint"}));
  EXPECT_EQ(b.logic.state, StateNormal);
  EXPECT_FALSE(b.HasCapture());
}

TEST_F(BitmapButtonLogic, PressFromOutsideAndReleaseWithoutPressBothReport) {
  // A release that follows a press elsewhere still reports, in StateNormal.
  b.logic.Release(kInside);
  EXPECT_EQ(platform.Take(),
            (Log{"b post command", "b post notice", "b hide", "b release", "b repaint"}));

  // Entering with the left button held, pressed elsewhere: pressed at once.
  b.logic.Drawn();
  b.logic.Move(kMkLButton, kInside);
  EXPECT_EQ(b.logic.state, StatePressed);
  EXPECT_TRUE(b.HasCapture());
}

TEST_F(BitmapButtonLogic, TheFarEdgesAreInsideAndMinusOneIsOutside) {
  b.logic.Move(0, Point{61, 16});
  EXPECT_EQ(b.logic.state, StateHover);
  b.logic.Move(0, Point{0, -1});
  EXPECT_EQ(b.logic.state, StateNormal);
  b.logic.Move(0, Point{0, 0});
  EXPECT_EQ(b.logic.state, StateHover);
  b.logic.Move(0, Point{-1, 16});
  EXPECT_EQ(b.logic.state, StateNormal);
  b.logic.Move(0, Point{62, 0});
  EXPECT_EQ(b.logic.state, StateNormal);
  EXPECT_FALSE(b.logic.Contains(Point{0, 17}));
}

TEST_F(BitmapButtonLogic, AClickSuppressesTheTooltipUntilTheNextDrawOrPress) {
  b.logic.Press();
  b.logic.Release(kInside);
  EXPECT_EQ(b.logic.suppressTooltip, 1);
  platform.Take();

  // A move before the button has been drawn again: hover, but no tooltip.
  b.logic.Move(0, kInside);
  EXPECT_EQ(platform.Take(), (Log{"b capture", "b repaint"}));
  EXPECT_EQ(b.logic.state, StateHover);
  // The draw that follows clears the flag, yet the button has left
  // StateNormal: nothing arms it until the mouse leaves and comes back.
  b.logic.Drawn();
  b.logic.Move(0, Point{11, 5});
  EXPECT_TRUE(platform.Take().empty());
  b.logic.Move(0, kOutside);
  b.logic.Move(0, kInside);
  EXPECT_EQ(platform.Take(),
            (Log{"b hide", "b release", "b repaint", "b arm", "b capture", "b repaint"}));

  // The other order: the draw comes before the move, which then arms.
  b.logic.Press();
  b.logic.Release(kInside);
  b.logic.Drawn();
  b.logic.Move(0, kOutside);
  platform.Take();
  b.logic.Move(0, kInside);
  EXPECT_EQ(platform.Take(), (Log{"b arm", "b capture", "b repaint"}));

  // And a press clears it, so a release right after sets it again.
  b.logic.suppressTooltip = 1;
  b.logic.Press();
  EXPECT_EQ(b.logic.suppressTooltip, 0);
}

TEST_F(BitmapButtonLogic, TabGoesToTheParentAndTheFocusMarkStaysForGood) {
  b.logic.KeyDown(kVkTab);
  b.logic.KeyDown(0x0D);
  b.logic.KeyDown(0x109);  // not Tab, though its low byte is
  EXPECT_EQ(platform.Take(), (Log{"b tab"}));

  b.logic.FocusGained();
  EXPECT_EQ(b.face.focusMark, 1);
  EXPECT_EQ(platform.Take(), (Log{"b repaint"}));
  b.logic.Press();
  b.logic.Release(kInside);
  EXPECT_EQ(b.face.focusMark, 1);
}

TEST(BitmapCheckButtonLogic, EachPressTogglesAndEveryReleaseReportsWithoutARepaint) {
  FakePlatform platform;
  FakeButton<CheckButtonLogic> c(platform, "c");

  c.logic.Press();
  EXPECT_EQ(platform.Take(), (Log{"c watch", "c hide", "c capture", "c repaint"}));
  EXPECT_EQ(c.logic.selected, 1);
  EXPECT_EQ(c.logic.state, StatePressed);

  c.logic.Release(kInside);
  EXPECT_EQ(platform.Take(), (Log{"c send command", "c hide", "c release"}));
  EXPECT_EQ(c.logic.selected, 1);
  EXPECT_EQ(c.logic.state, StatePressed);

  // Press, move out with the button held: the press toggled the selection,
  // leaving the button gives it back, and the capture went with the move,
  // so the release is not this button's.
  c.logic.Press();
  EXPECT_EQ(c.logic.selected, 0);
  c.logic.Move(kMkLButton, kOutside);
  EXPECT_EQ(c.logic.selected, 1);
  EXPECT_EQ(c.logic.state, StatePressed);
  EXPECT_FALSE(c.HasCapture());
  c.logic.SetSelected(0);

  // Moving never changes the image; the same value again still repaints.
  platform.Take();
  c.logic.Move(0, kInside);
  c.logic.Move(0, Point{30, 9});
  EXPECT_EQ(c.logic.state, StateNormal);
  c.logic.SetSelected(0);
  c.logic.SetSelected(7);
  EXPECT_EQ(c.logic.selected, 7);  // stored as it comes
  EXPECT_EQ(c.logic.state, StatePressed);
  const Log log = platform.Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "c repaint"), 2);
}

// Three radio buttons linked as the start window links its own: each lists
// the other two.
struct Trio {
  FakePlatform platform;
  FakeButton<RadioButtonLogic> a{platform, "a"};
  FakeButton<RadioButtonLogic> b{platform, "b"};
  FakeButton<RadioButtonLogic> c{platform, "c"};

  Trio() {
    a.logic.AddToGroup(b.logic);
    a.logic.AddToGroup(c.logic);
    b.logic.AddToGroup(a.logic);
    b.logic.AddToGroup(c.logic);
    c.logic.AddToGroup(a.logic);
    c.logic.AddToGroup(b.logic);
  }
  std::vector<FakeButton<RadioButtonLogic>*> All() { return {&a, &b, &c}; }
  int Selected() {
    int n = 0;
    for (auto* m : All()) {
      n += m->logic.selected != 0 ? 1 : 0;
      EXPECT_EQ(m->logic.state, m->logic.selected != 0 ? StatePressed : StateNormal);
    }
    return n;
  }
};

TEST(BitmapRadioButtonLogic, PressMovesTheSelectionAndRepaintsOnlyTheTwoThatChanged) {
  Trio t;
  t.a.logic.SetSelected(1);
  EXPECT_EQ(t.platform.Take(), (Log{"a repaint"}));

  // The press selects b and unselects a at once, before the release; c,
  // already unselected, is not touched.
  t.b.logic.Press();
  EXPECT_EQ(t.platform.Take(), (Log{"b watch", "b hide", "b capture", "b repaint", "a repaint"}));
  EXPECT_EQ(t.a.logic.selected, 0);
  EXPECT_EQ(t.b.logic.selected, 1);
  t.b.logic.Release(kInside);
  EXPECT_EQ(t.platform.Take(), (Log{"b send command", "b hide", "b release"}));

  // A press on the selected member: no capture, no repaint; its release
  // still reports.
  t.b.logic.Press();
  EXPECT_EQ(t.platform.Take(), (Log{"b watch", "b hide"}));
  EXPECT_FALSE(t.b.HasCapture());
  t.b.logic.Release(kInside);
  EXPECT_EQ(t.platform.Take(), (Log{"b send command", "b hide", "b release"}));

  // Press on c, out with the button held: the selection goes back to b,
  // which the owner was last told, and no command went out.
  t.c.logic.Press();
  t.c.logic.Move(kMkLButton, kOutside);
  EXPECT_TRUE(Lacks(t.platform.Take(), {"c send command"}));
  EXPECT_EQ(t.b.logic.selected, 1);
  EXPECT_EQ(t.Selected(), 1);
}

// Where the press ends otherwise (slid off, the mouse gone, the capture
// taken away, the owner choosing meanwhile) the seeded runs below check.
TEST(BitmapRadioButtonLogic, AReleaseOffThePressedButtonWithNoMoveBeforeItChoosesNothing) {
  Trio t;
  t.c.logic.SetSelected(1);  // the stored gesture
  t.a.logic.Press();
  t.a.logic.Release(kOutside);  // no move told it the mouse had gone
  EXPECT_TRUE(Lacks(t.platform.Take(), {"a send command"}));
  EXPECT_EQ(t.c.logic.selected, 1);
  EXPECT_EQ(t.Selected(), 1);
  EXPECT_FALSE(t.a.HasCapture());
}

TEST(BitmapRadioButtonLogic, AnEmptyGroupOrOneListingItselfSelectsOnlyTheButton) {
  FakePlatform platform;
  FakeButton<RadioButtonLogic> alone(platform, "x");
  alone.logic.SetSelected(1);
  EXPECT_EQ(platform.Take(), (Log{"x repaint"}));
  // AddToGroup checks nothing; the walk skips the button itself.
  FakeButton<RadioButtonLogic> self(platform, "s");
  self.logic.AddToGroup(self.logic);
  self.logic.AddToGroup(alone.logic);
  self.logic.SetSelected(1);
  EXPECT_EQ(self.logic.selected, 1);
  EXPECT_EQ(alone.logic.selected, 0);
}

TEST(BitmapRadioButtonLogic, TheTooltipIsArmedOncePerVisitAndHiddenOnPressReleaseAndLeave) {
  FakePlatform platform;
  FakeButton<RadioButtonLogic> r(platform, "r");
  auto arms = [&] {
    const Log log = platform.Take();
    return std::count(log.begin(), log.end(), "r arm");
  };

  // In: armed once, however long the mouse stays; the leave is watched for.
  r.logic.Move(0, kInside);
  EXPECT_EQ(platform.Take(), (Log{"r watch", "r arm"}));
  r.logic.Move(0, Point{11, 5});
  EXPECT_EQ(arms(), 0);
  EXPECT_EQ(r.logic.state, StateNormal);  // the image shows only the selection

  // A click hides it, and it does not come back while the mouse stays.
  r.logic.Press();
  r.logic.Release(kInside);
  const Log click = platform.Take();
  EXPECT_EQ(std::count(click.begin(), click.end(), "r hide"), 2);
  r.logic.Move(0, kInside);
  EXPECT_EQ(arms(), 0);
  EXPECT_EQ(r.logic.state, StatePressed);

  // Left (the platform's notice) and back: armed again.
  r.logic.MouseLeft();
  EXPECT_EQ(platform.Take(), (Log{"r hide"}));
  r.logic.Move(0, kInside);
  EXPECT_EQ(arms(), 1);

  // A press on the selected member hides it too, and a press that came
  // without a move before it counts as a visit.
  r.logic.Press();
  EXPECT_EQ(platform.Take(), (Log{"r watch", "r hide"}));
  r.logic.MouseLeft();
  r.logic.Press();
  r.logic.Move(0, kInside);
  EXPECT_EQ(arms(), 0);

  // A move out (seen while the press's capture was held) ends the visit.
  r.logic.Move(0, kOutside);
  r.logic.Move(0, kInside);
  EXPECT_EQ(arms(), 1);
}

// Made-up sequences over one to four buttons of any kind and their
// tooltips, windows that cannot be made included (tests/support/
// ControlsRun.h), each checked after every event: at most one radio marked,
// and the one the owner was told of; who holds the capture; which releases
// report; a button without its window asks nothing of the platform.
TEST(ImageButtonLogic, SeededRunsKeepEveryInvariantOfTheControlsFuzzTarget) {
  RunSeeds<ControlsRun>(5000, 1024);
}

}  // namespace
}  // namespace lexidrop::testing
