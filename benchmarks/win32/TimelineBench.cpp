// timeline-bench.exe: plays the start screen's slide show unclicked and
// times every frame change as the screen shows it.
//
// Figures (stdout):
//   timeline_worst_hold_error_ms  largest |measured - planned| hold, over
//                                 every frame but the last
//   phase4_at_s                   when frame 137 appeared, from process start
// Each hold and the sampling period go to stderr.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "benchmarks/ShowTimeline.h"
#include "benchmarks/win32/ScreenWatch.h"

namespace lexidrop::bench {
namespace {

constexpr double kGiveUpMs = 80000.0;        // the show takes about 63 s
constexpr double kWatchAfterLastMs = 500.0;  // the last frame must stay

// Both figures as nan, with the reason on stderr: a run that went wrong
// shows up as such instead of as a number.
int Unmeasured(const char* why) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::fprintf(stderr, "timeline: %s\n", why);
  PrintFigure("timeline_worst_hold_error_ms", nan, 1, "ms");
  PrintFigure("phase4_at_s", nan, 2, "s");
  return 1;
}

int Run() {
  FrameMatcher matcher(LoadReferenceFrames(), OutsideTheChoice());
  if (!matcher.Usable()) {
    return Unmeasured("the reference frames cannot be told apart");
  }
  std::fprintf(stderr, "timeline: closest frames %d and %d differ in %u pixels; tolerance %u\n",
               matcher.ClosestFirst(), matcher.ClosestSecond(),
               static_cast<unsigned>(matcher.ClosestDistance()),
               static_cast<unsigned>(matcher.Tolerance()));

  ScreenGrabber grabber(CentredFrameRect());
  if (!grabber.Ok() || !WaitUntilNoFrame(grabber, matcher, 5000.0)) {
    return Unmeasured("the screen already shows a frame, or cannot be read");
  }

  const std::vector<ShowStep> show = UnclickedShow();
  const int lastFrame = show.back().frame;
  std::vector<Sighting> sightings;
  ChildProcess program;
  const double start = NowMs();
  if (!program.Start(SiblingPath("lexidrop-start.exe"))) {
    return Unmeasured("cannot start lexidrop-start.exe");
  }

  // Sample as fast as the grab allows, with a 1 ms sleep so the program
  // under test keeps a core. A change is timed at the middle of the first
  // grab that shows it; the previous grab still showed the old frame, so the
  // error is at most one sampling period.
  int current = 0;
  double lastSeenAt = -1.0;
  double previousAt = 0.0;  // middle of the previous grab
  double longestGap = 0.0;  // between two grabs, anywhere
  double longestGapAt = 0.0;
  double widestChange = 0.0;  // between the grab that first shows a frame and the one before
  unsigned long grabs = 0;
  for (;;) {
    const double before = NowMs();
    const std::uint32_t* pixels = grabber.Grab();
    const double after = NowMs();
    const double at = (before + after) / 2.0 - start;
    ++grabs;
    const double gap = grabs > 1 ? at - previousAt : 0.0;
    if (gap > longestGap) {
      longestGap = gap;
      longestGapAt = at;
    }
    previousAt = at;
    const int frame = matcher.Identify(pixels, current);
    if (frame != current) {
      if (frame != 0 && gap > widestChange) {
        widestChange = gap;
      }
      sightings.push_back({at, frame});
      current = frame;
      if (frame == lastFrame && lastSeenAt < 0) {
        lastSeenAt = at;
      }
    }
    if (lastSeenAt >= 0 && at - lastSeenAt >= kWatchAfterLastMs) {
      break;
    }
    if (at >= kGiveUpMs || !program.Running()) {
      break;
    }
    Sleep(1);
  }
  const double watched = NowMs() - start;
  program.Terminate();

  TimelineResult result = AnalyzeTimeline(sightings, show);
  std::fprintf(stderr,
               "timeline: %lu grabs in %.0f ms, %.2f ms apart on average, %.1f at most (at %.0f "
               "ms); a frame change was timed to within %.1f ms\n",
               grabs, watched, watched / static_cast<double>(grabs), longestGap, longestGapAt,
               widestChange);
  for (std::size_t i = 0; i < result.holds.size(); ++i) {
    const HoldResult& h = result.holds[i];
    std::fprintf(stderr, "  step %2u  frame %d  hold %5d ms  measured %8.1f ms  error %+6.1f ms\n",
                 static_cast<unsigned>(i), h.frame, h.plannedMs, h.measuredMs, h.errorMs);
  }
  if (!result.complete) {
    char why[160];
    std::snprintf(why, sizeof why, "show incomplete: %u of %u steps seen in order",
                  static_cast<unsigned>(result.stepsSeen), static_cast<unsigned>(show.size()));
    if (result.expectedFrame != 0) {
      std::fprintf(stderr, "timeline: frame %d came where %d was due\n", result.unexpectedFrame,
                   result.expectedFrame);
    } else if (result.unexpectedFrame != 0) {
      std::fprintf(stderr, "timeline: frame %d came after the last frame\n",
                   result.unexpectedFrame);
    }
    return Unmeasured(why);
  }
  for (const Sighting& s : sightings) {
    if (s.frame != 0) {
      std::fprintf(stderr, "timeline: frame %d at %.1f ms, frame %d at %.1f ms\n", s.frame, s.atMs,
                   lastFrame, result.lastFrameAtMs);
      break;
    }
  }
  PrintFigure("timeline_worst_hold_error_ms", result.worstAbsErrorMs, 1, "ms");
  PrintFigure("phase4_at_s", result.lastFrameAtMs / 1000.0, 2, "s");
  return 0;
}

}  // namespace
}  // namespace lexidrop::bench

int main() {
  return lexidrop::bench::Run();
}
