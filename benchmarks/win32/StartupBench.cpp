// startup-bench.exe: how long the start screen takes from process start to
// its first frame (131) on the screen, against the least a Win32 program can
// do to put that same bitmap there (minimal-bitmap.exe). The two are run in
// turn, in the same prefix and with the same warm wineserver; each side's
// median is taken.
//
// Figure (stdout):
//   startup_ratio  median start screen / median minimal program
// Every run and both medians go to stderr.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "benchmarks/ShowTimeline.h"
#include "benchmarks/win32/ScreenWatch.h"

namespace lexidrop::bench {
namespace {

// Startup times on a shared machine jump by tens of milliseconds when
// something else runs; 15 runs a side keep the medians steadier and take a few
// seconds.
constexpr int kRuns = 15;
constexpr int kShownFrame = 131;
constexpr double kGiveUpMs = 20000.0;

struct Contender {
  const char* name;
  std::string path;
  std::vector<double> times;
};

struct StartupTimes {
  double windowMs;  // the rectangle first changed: the window is up
  double frameMs;   // frame 131 is shown
};

// Starts `path` and times, from process start, its window's first
// appearance and frame 131 on the screen; NaN for what never came. The
// program is terminated and its window gone on return.
StartupTimes TimeToFirstFrame(const std::string& path, ScreenGrabber& grabber,
                              const FrameMatcher& matcher) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  StartupTimes times{nan, nan};
  if (!WaitUntilNoFrame(grabber, matcher, 5000.0)) {
    return times;
  }
  const std::uint32_t* empty = grabber.Grab();
  const std::vector<std::uint32_t> before(empty, empty + matcher.PixelCount());
  ChildProcess program;
  const double start = NowMs();
  if (!program.Start(path)) {
    return times;
  }
  int current = 0;
  for (;;) {
    const double grabStart = NowMs();
    const std::uint32_t* pixels = grabber.Grab();
    const double grabEnd = NowMs();
    const double at = (grabStart + grabEnd) / 2.0 - start;
    if (std::isnan(times.windowMs) && PixelDistance(pixels, before.data(), before.size(), 0) > 0) {
      times.windowMs = at;
    }
    current = matcher.Identify(pixels, current);
    if (current == kShownFrame) {
      times.frameMs = at;
      break;
    }
    if (at >= kGiveUpMs || !program.Running()) {
      break;
    }
    Sleep(1);
  }
  program.Terminate();
  WaitUntilNoFrame(grabber, matcher, 5000.0);
  return times;
}

int Run(int runs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  FrameMatcher matcher(LoadReferenceFrames(), OutsideTheChoice());
  ScreenGrabber grabber(CentredFrameRect());
  if (!matcher.Usable() || !grabber.Ok()) {
    std::fprintf(stderr, "startup: cannot identify frames on this screen\n");
    PrintFigure("startup_ratio", nan, 3, "x");
    return 1;
  }

  Contender contenders[2] = {{"lexidrop-start", SiblingPath("lexidrop-start.exe"), {}},
                             {"minimal-bitmap", SiblingPath("minimal-bitmap.exe"), {}}};
  // One unrecorded run of each: the first start of a program reads its
  // file from disk and fills caches the later ones find warm.
  for (Contender& c : contenders) {
    StartupTimes warm = TimeToFirstFrame(c.path, grabber, matcher);
    std::fprintf(stderr, "startup: %s warm-up: window %.1f ms, frame %d %.1f ms\n", c.name,
                 warm.windowMs, kShownFrame, warm.frameMs);
  }
  // Alternate, and swap who goes first every round, so that neither side
  // always runs right after the other.
  for (int round = 0; round < runs; ++round) {
    for (int k = 0; k < 2; ++k) {
      Contender& c = contenders[(round + k) % 2];
      StartupTimes t = TimeToFirstFrame(c.path, grabber, matcher);
      std::fprintf(stderr, "startup: %s run %d: window %.1f ms, frame %d %.1f ms\n", c.name,
                   round + 1, t.windowMs, kShownFrame, t.frameMs);
      if (!std::isnan(t.frameMs)) {
        c.times.push_back(t.frameMs);
      }
    }
  }

  const double program = Median(contenders[0].times);
  const double minimal = Median(contenders[1].times);
  for (const Contender& c : contenders) {
    if (!c.times.empty()) {
      std::fprintf(stderr, "startup: %s fastest %.1f ms, slowest %.1f ms\n", c.name,
                   *std::min_element(c.times.begin(), c.times.end()),
                   *std::max_element(c.times.begin(), c.times.end()));
    }
  }
  std::fprintf(stderr, "startup: median %s %.1f ms (%u runs), %s %.1f ms (%u runs)\n",
               contenders[0].name, program, static_cast<unsigned>(contenders[0].times.size()),
               contenders[1].name, minimal, static_cast<unsigned>(contenders[1].times.size()));
  const bool measured = contenders[0].times.size() == static_cast<std::size_t>(runs) &&
                        contenders[1].times.size() == static_cast<std::size_t>(runs) &&
                        minimal > 0.0;
  PrintFigure("startup_ratio", measured ? program / minimal : nan, 3, "x");
  return measured ? 0 : 1;
}

}  // namespace
}  // namespace lexidrop::bench

// An optional argument gives the number of runs of each program.
int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : lexidrop::bench::kRuns;
  return lexidrop::bench::Run(runs > 0 ? runs : lexidrop::bench::kRuns);
}
