/*
 * Builds the expected show for when nobody clicks, and scores captured sightings against it.
 * AnalyzeTimeline first reduces the sightings to one entry per showing. It then matches those
 * showings to the steps in order until the first mismatch. Each matched hold is timed from its
 * showing's first sighting to the next showing's first sighting.
 */
#include "benchmarks/ShowTimeline.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace lexidrop::bench {
namespace {

// With four passes per phase, the unclicked show has 4 * (4 + 5 + 4) + 1 = 53 steps.
constexpr int kPasses = 4;

void AddPasses(std::vector<ShowStep>* show, std::initializer_list<ShowStep> pass) {
  for (int i = 0; i < kPasses; ++i) {
    show->insert(show->end(), pass);
  }
}

}  // namespace

std::vector<ShowStep> UnclickedShow() {
  std::vector<ShowStep> show;
  AddPasses(&show, {{131, 900}, {130, 800}, {129, 800}, {140, 3000}});
  AddPasses(&show, {{136, 1000}, {133, 800}, {134, 400}, {135, 500}, {132, 3000}});
  AddPasses(&show, {{139, 1000}, {138, 200}, {139, 300}, {138, 3000}});
  show.push_back({137, 0});
  return show;
}

TimelineResult AnalyzeTimeline(const std::vector<Sighting>& sightings,
                               const std::vector<ShowStep>& steps) {
  TimelineResult result;
  // Frames as shown: gaps dropped, a frame seen on both sides of a gap kept once.
  std::vector<Sighting> shown;
  for (const Sighting& s : sightings) {
    // Zeros are dropped before the repeat test, so A, 0, A collapses to one A timed from its first
    // sighting, while A, B, A stays three showings.
    if (s.frame == 0 || (!shown.empty() && shown.back().frame == s.frame)) {
      continue;
    }
    shown.push_back(s);
  }

  std::size_t matched = 0;
  while (matched < shown.size() && matched < steps.size()) {
    if (shown[matched].frame != steps[matched].frame) {
      result.unexpectedFrame = shown[matched].frame;
      result.expectedFrame = steps[matched].frame;
      break;
    }
    ++matched;
  }
  // With 53 steps matched and 54 showings, the 54th is reported as unexpected, and expectedFrame
  // stays 0.
  if (result.unexpectedFrame == 0 && matched == steps.size() && shown.size() > steps.size()) {
    // Something came after the last frame, which should stay.
    result.unexpectedFrame = shown[matched].frame;
  }
  result.stepsSeen = matched;
  result.complete = !steps.empty() && matched == steps.size() && result.unexpectedFrame == 0;

  // A hold needs the next showing's time, so the last matched step gets none: 53 matched steps
  // give 52 holds.
  for (std::size_t i = 0; i + 1 < matched; ++i) {
    HoldResult hold;
    hold.frame = steps[i].frame;
    hold.plannedMs = steps[i].holdMs;
    hold.measuredMs = shown[i + 1].atMs - shown[i].atMs;
    hold.errorMs = hold.measuredMs - hold.plannedMs;
    // A step planned at 900 ms and measured at 870 ms gives an error of -30, which counts as 30
    // here.
    result.worstAbsErrorMs = std::max(result.worstAbsErrorMs, std::fabs(hold.errorMs));
    result.holds.push_back(hold);
  }
  if (!steps.empty() && matched == steps.size()) {
    // A non-empty `steps` plus a full match means matched is at least 1, so matched - 1 indexes a
    // real showing.
    result.lastFrameAtMs = shown[matched - 1].atMs;
  }
  return result;
}

double Median(std::vector<double> values) {
  if (values.empty()) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  std::sort(values.begin(), values.end());
  // For four sorted values, mid is 2, and the result is the mean of values[1] and values[2].
  const std::size_t mid = values.size() / 2;
  if (values.size() % 2 == 1) {
    return values[mid];
  }
  return (values[mid - 1] + values[mid]) / 2.0;
}

}  // namespace lexidrop::bench
