// The timeline analysis on made-up sightings: holds and their errors, gaps
// and repeats in what the screen showed, frames out of order, a show cut
// short.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "benchmarks/ShowTimeline.h"

namespace lexidrop::bench {
namespace {

// A perfect showing of `steps`, starting at `startMs`.
std::vector<Sighting> Perfect(const std::vector<ShowStep>& steps, double startMs) {
  std::vector<Sighting> sightings;
  double at = startMs;
  for (const ShowStep& step : steps) {
    sightings.push_back({at, step.frame});
    at += step.holdMs;
  }
  return sightings;
}

const std::vector<ShowStep> kShort = {{131, 900}, {130, 800}, {129, 800}, {137, 0}};

TEST(UnclickedShow, PlaysFourPassesOfEachPhaseThenTheLastFrame) {
  std::vector<ShowStep> show = UnclickedShow();
  ASSERT_EQ(show.size(), 16u + 20u + 16u + 1u);
  EXPECT_EQ(show[0].frame, 131);
  EXPECT_EQ(show[15].frame, 140);
  EXPECT_EQ(show[16].frame, 136);
  EXPECT_EQ(show[36].frame, 139);
  EXPECT_EQ(show[52].frame, 137);
  EXPECT_EQ(show[52].holdMs, 0);
  // No frame follows itself, so every step is a visible change.
  for (std::size_t i = 1; i < show.size(); ++i) {
    EXPECT_NE(show[i].frame, show[i - 1].frame) << "step " << i;
  }
  // 4 x 5500 + 4 x 5700 + 4 x 4500 ms before the last frame.
  double total = 0;
  for (const ShowStep& step : show) {
    total += step.holdMs;
  }
  EXPECT_EQ(total, 62800.0);
}

TEST(AnalyzeTimeline, APerfectShowHasNoErrorAndEndsOnTime) {
  std::vector<ShowStep> show = UnclickedShow();
  TimelineResult r = AnalyzeTimeline(Perfect(show, 400.0), show);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.stepsSeen, show.size());
  EXPECT_EQ(r.holds.size(), show.size() - 1);
  EXPECT_EQ(r.worstAbsErrorMs, 0.0);
  EXPECT_DOUBLE_EQ(r.lastFrameAtMs, 400.0 + 62800.0);
  EXPECT_EQ(r.unexpectedFrame, 0);
}

TEST(AnalyzeTimeline, WorstErrorIsTheLargestInSizeEitherWay) {
  std::vector<Sighting> s = Perfect(kShort, 0.0);
  s[1].atMs += 12.5;  // 131 held 12.5 ms too long, 130 12.5 too short
  s[3].atMs -= 20.0;  // 129 held 20 ms too short
  TimelineResult r = AnalyzeTimeline(s, kShort);
  ASSERT_TRUE(r.complete);
  ASSERT_EQ(r.holds.size(), 3u);
  EXPECT_EQ(r.holds[0].frame, 131);
  EXPECT_EQ(r.holds[0].plannedMs, 900);
  EXPECT_DOUBLE_EQ(r.holds[0].measuredMs, 912.5);
  EXPECT_DOUBLE_EQ(r.holds[0].errorMs, 12.5);
  EXPECT_DOUBLE_EQ(r.holds[1].errorMs, -12.5);
  EXPECT_DOUBLE_EQ(r.holds[2].errorMs, -20.0);
  EXPECT_DOUBLE_EQ(r.worstAbsErrorMs, 20.0);
  EXPECT_DOUBLE_EQ(r.lastFrameAtMs, 2480.0);
}

TEST(AnalyzeTimeline, GapsAndRepeatsDoNotCountAsNewShowings) {
  std::vector<Sighting> s = {
      {100, 0},               // white before the first frame
      {110, 131},  {500, 0},  // a picture in between
      {501, 131},             // the same showing again
      {1010, 130}, {1810, 129}, {1811, 0}, {2610, 137},
  };
  TimelineResult r = AnalyzeTimeline(s, kShort);
  ASSERT_TRUE(r.complete);
  EXPECT_DOUBLE_EQ(r.holds[0].measuredMs, 900.0);  // from 110, not from 501
  EXPECT_DOUBLE_EQ(r.worstAbsErrorMs, 0.0);
  EXPECT_DOUBLE_EQ(r.lastFrameAtMs, 2610.0);
}

TEST(AnalyzeTimeline, AFrameOutOfOrderStopsTheMatch) {
  std::vector<Sighting> s = {{0, 131}, {900, 129}, {1700, 130}, {2500, 137}};
  TimelineResult r = AnalyzeTimeline(s, kShort);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.stepsSeen, 1u);
  EXPECT_EQ(r.unexpectedFrame, 129);
  EXPECT_EQ(r.expectedFrame, 130);
  EXPECT_TRUE(r.holds.empty());
  EXPECT_EQ(r.lastFrameAtMs, -1.0);
}

TEST(AnalyzeTimeline, AShowCutShortIsIncompleteButKeepsItsHolds) {
  std::vector<Sighting> s = Perfect(kShort, 0.0);
  s.pop_back();  // 137 never came
  s[2].atMs += 40.0;
  TimelineResult r = AnalyzeTimeline(s, kShort);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.stepsSeen, 3u);
  EXPECT_EQ(r.unexpectedFrame, 0);
  ASSERT_EQ(r.holds.size(), 2u);
  EXPECT_DOUBLE_EQ(r.worstAbsErrorMs, 40.0);
  EXPECT_EQ(r.lastFrameAtMs, -1.0);
}

TEST(AnalyzeTimeline, AnythingAfterTheLastFrameIsReported) {
  std::vector<Sighting> s = Perfect(kShort, 0.0);
  s.push_back({5000, 131});
  TimelineResult r = AnalyzeTimeline(s, kShort);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.unexpectedFrame, 131);
  EXPECT_EQ(r.stepsSeen, kShort.size());
}

TEST(AnalyzeTimeline, NothingSeenIsNothingMeasured) {
  TimelineResult r = AnalyzeTimeline({{10, 0}, {20, 0}}, kShort);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.stepsSeen, 0u);
  EXPECT_TRUE(r.holds.empty());
  EXPECT_EQ(r.worstAbsErrorMs, 0.0);
}

TEST(Median, OddEvenUnsortedAndEmpty) {
  EXPECT_DOUBLE_EQ(Median({3.0, 1.0, 2.0}), 2.0);
  EXPECT_DOUBLE_EQ(Median({4.0, 1.0, 3.0, 2.0}), 2.5);
  EXPECT_DOUBLE_EQ(Median({7.0}), 7.0);
  EXPECT_TRUE(std::isnan(Median({})));
}

}  // namespace
}  // namespace lexidrop::bench
