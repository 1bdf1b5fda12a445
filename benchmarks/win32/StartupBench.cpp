// startup-bench.exe: how long the start screen takes from process start to
// its first frame (131) on the screen, against the least a Win32 program can
// do to put that same bitmap there (minimal-bitmap.exe). The two are run in
// turn, in the same prefix and with the same warm wineserver; each side's
// median is taken, on a screen of 100 % (the prefix's LogPixels at 96
// while they start, as it was afterwards). Then the same at 150 % (144):
// the start screen finding its scale and showing the 150 % frame, the
// minimal program showing that frame.
//
// Figures (stdout):
//   startup_ratio      median start screen / median minimal program, 100 %
//   startup_ratio_150  the same at 150 %
// Every run and both medians go to stderr.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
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
  std::string arguments;
  std::vector<double> times;
};

// Where Wine reads the DPI a program starts with.
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t kLogPixels[] = L"LogPixels";

// The prefix's LogPixels at `dpi` while this lives, as it was afterwards.
class ScreenDpi {
 public:
  explicit ScreenDpi(DWORD dpi) {
    RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                    nullptr, &key_, nullptr);
    DWORD size = sizeof old_;
    had_ = RegQueryValueExW(key_, kLogPixels, nullptr, nullptr, reinterpret_cast<BYTE*>(&old_),
                            &size) == ERROR_SUCCESS;
    RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
  }
  ScreenDpi(const ScreenDpi&) = delete;
  ScreenDpi& operator=(const ScreenDpi&) = delete;
  ~ScreenDpi() {
    if (had_) {
      RegSetValueExW(key_, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                     sizeof old_);
    } else {
      RegDeleteValueW(key_, kLogPixels);
    }
    RegCloseKey(key_);
  }

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool had_ = false;
};

struct StartupTimes {
  double windowMs;  // the rectangle first changed: the window is up
  double frameMs;   // frame 131 is shown
};

// Starts `path` and times, from process start, its window's first
// appearance and frame 131 on the screen; NaN for what never came. The
// program is terminated and its window gone on return.
StartupTimes TimeToFirstFrame(const Contender& c, ScreenGrabber& grabber,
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
  if (!program.Start(c.path, c.arguments)) {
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

// Prints `figure` for the programs started on a screen of `percent`;
// false when it could not be measured.
bool Measure(const char* figure, std::int32_t percent, int runs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DisplayScale scale = DisplayScale::ForDpi(kBaseDpi * percent / 100);
  FrameMatcher matcher(LoadReferenceFrames(scale), OutsideTheChoice(scale));
  ScreenGrabber grabber(CentredFrameRect(scale));
  if (!matcher.Usable() || !grabber.Ok()) {
    std::fprintf(stderr, "startup: cannot identify frames on this screen\n");
    PrintFigure(figure, nan, 3, "x");
    return false;
  }

  const std::string minimalArguments = percent == 100 ? "" : std::to_string(percent);
  Contender contenders[2] = {
      {"lexidrop-start", SiblingPath("lexidrop-start.exe"), "", {}},
      {"minimal-bitmap", SiblingPath("minimal-bitmap.exe"), minimalArguments, {}}};
  // One unrecorded run of each: the first start of a program reads its
  // file from disk and fills caches the later ones find warm.
  for (Contender& c : contenders) {
    StartupTimes warm = TimeToFirstFrame(c, grabber, matcher);
    std::fprintf(stderr, "startup: %s warm-up: window %.1f ms, frame %d %.1f ms\n", c.name,
                 warm.windowMs, kShownFrame, warm.frameMs);
  }
  // Alternate, and swap who goes first every round, so that neither side
  // always runs right after the other.
  for (int round = 0; round < runs; ++round) {
    for (int k = 0; k < 2; ++k) {
      Contender& c = contenders[(round + k) % 2];
      StartupTimes t = TimeToFirstFrame(c, grabber, matcher);
      std::fprintf(stderr, "startup: %d %%: %s run %d: window %.1f ms, frame %d %.1f ms\n", percent,
                   c.name, round + 1, t.windowMs, kShownFrame, t.frameMs);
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
  std::fprintf(stderr, "startup: %d %%: median %s %.1f ms (%u runs), %s %.1f ms (%u runs)\n",
               percent, contenders[0].name, program,
               static_cast<unsigned>(contenders[0].times.size()), contenders[1].name, minimal,
               static_cast<unsigned>(contenders[1].times.size()));
  const bool measured = contenders[0].times.size() == static_cast<std::size_t>(runs) &&
                        contenders[1].times.size() == static_cast<std::size_t>(runs) &&
                        minimal > 0.0;
  PrintFigure(figure, measured ? program / minimal : nan, 3, "x");
  return measured;
}

int Run(int runs) {
  // Each at its DPI, whatever a run cut short left in the prefix.
  bool measured = false;
  {
    const ScreenDpi at100(kBaseDpi);
    measured = Measure("startup_ratio", 100, runs);
  }
  {
    const ScreenDpi at150(144);
    measured = Measure("startup_ratio_150", 150, runs) && measured;
  }
  return measured ? 0 : 1;
}

}  // namespace
}  // namespace lexidrop::bench

// An optional argument gives the number of runs of each program.
int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : lexidrop::bench::kRuns;
  return lexidrop::bench::Run(runs > 0 ? runs : lexidrop::bench::kRuns);
}
