// What the Wine benchmarks share: a clock, the program under test as a
// child process, a grabber that copies one rectangle of the screen, and the
// reference frames to identify what it shows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "benchmarks/FrameMatch.h"
#include "window/DisplayScale.h"

namespace lexidrop::bench {

constexpr int kFrameWidth = 349;
constexpr int kFrameHeight = 202;
constexpr int kFirstFrame = 129;
constexpr int kLastFrame = 140;

// Milliseconds from the performance counter.
double NowMs();

// `name` in the folder of this program (the build's bin/).
std::string SiblingPath(const char* name);

// Where a window of one frame's size sits when centred on the primary
// screen, in screen coordinates; with `scale`, a frame of that scale.
RECT CentredFrameRect(const DisplayScale& scale = DisplayScale());

// A started program, terminated and waited for at the latest when this goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Terminate(); }

  // Starts `path` in its folder, with `arguments` on its command line.
  bool Start(const std::string& path, const std::string& arguments = "");
  bool Running() const;
  void Terminate();

 private:
  HANDLE process_ = nullptr;
};

// Copies one rectangle of the screen into a 32-bit top-down DIB section.
class ScreenGrabber {
 public:
  explicit ScreenGrabber(const RECT& rect);
  ScreenGrabber(const ScreenGrabber&) = delete;
  ScreenGrabber& operator=(const ScreenGrabber&) = delete;
  ~ScreenGrabber();

  bool Ok() const { return bits_ != nullptr; }
  // The rectangle as the screen shows it now; valid until the next Grab.
  const std::uint32_t* Grab();

 private:
  RECT rect_;
  HDC screen_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// Frames 129 to 140 from this program's resources, loaded as the start
// screen loads them (LoadBitmapA, a bitmap of the screen's format) and
// copied into 32-bit pixels the way the grabber copies the screen; those of
// `scale`'s set, by their 100 % ids. Empty if one fails to load.
std::vector<FrameImage> LoadReferenceFrames(const DisplayScale& scale = DisplayScale());

// One entry per frame pixel: 0 where the gesture choice lays its windows
// over frame 137 (the row of gesture buttons, "Ok!"), 1 elsewhere. Frames
// compared only where it says 1 are told apart also once the choice is up,
// whichever gesture it shows marked.
std::vector<std::uint8_t> OutsideTheChoice(const DisplayScale& scale = DisplayScale());

// Grabs and identifies until `rect` shows no frame at all, for at most
// `timeoutMs`: the previous window of a run must be gone before the next
// run starts. Returns whether it cleared.
bool WaitUntilNoFrame(ScreenGrabber& grabber, const FrameMatcher& matcher, double timeoutMs);

// Prints "name: value unit" on stdout; NaN prints as nan.
void PrintFigure(const char* name, double value, int decimals, const char* unit);

}  // namespace lexidrop::bench
