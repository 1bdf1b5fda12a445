// The slide show as the screen showed it: a list of sightings (when a frame
// was first seen after another one, or after none) held against the steps
// the show is meant to take, giving each hold's error and the moment the
// last frame appeared.
#pragma once

#include <cstddef>
#include <vector>

namespace lexidrop::bench {

struct ShowStep {
  int frame;
  int holdMs;  // from this frame to the next; 0 for the last one
};

// Every frame of the show when nobody clicks, in order: phase 1's four
// frames four times, phase 2's five four times, phase 3's four four times,
// then frame 137, which stays.
std::vector<ShowStep> UnclickedShow();

struct Sighting {
  double atMs;  // since the program was started
  int frame;    // 0: none of the frames (nothing yet, or a picture in between)
};

struct HoldResult {
  int frame;
  int plannedMs;
  double measuredMs;
  double errorMs;  // measured - planned
};

struct TimelineResult {
  std::vector<HoldResult> holds;  // one per step that has a successor seen
  std::size_t stepsSeen = 0;      // steps seen in order, from the first
  bool complete = false;          // every step seen, in order
  int unexpectedFrame = 0;        // first frame out of order, 0 if none
  int expectedFrame = 0;          // what should have come instead
  double worstAbsErrorMs = 0.0;   // over `holds`
  double lastFrameAtMs = -1.0;    // when the last step's frame appeared; -1 if never
};

// Sightings of "none" are skipped, and a frame seen again right after such a
// gap (with no other frame in between) is the same showing, timed from its
// first sighting. Matching stops at the first frame out of order.
TimelineResult AnalyzeTimeline(const std::vector<Sighting>& sightings,
                               const std::vector<ShowStep>& steps);

// The middle value (mean of the two middle ones for an even count); NaN for
// no values.
double Median(std::vector<double> values);

}  // namespace lexidrop::bench
