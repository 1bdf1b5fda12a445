/*
 * Plays the start window's slide show from per-phase step tables. Each timer-0 tick shows one
 * frame, arms the timer for that frame's hold, and counts finished passes. After REPEAT_COUNT
 * passes the phase advances. A click advances it at once. Phase 4 shows its single frame and asks
 * the host to make the buttons a single time, arming nothing more. FrameToPaint lets a paint
 * before any tick show the frame the first tick will show.
 */
#include "app/IntroAnimation.h"

#include <cstddef>

#include "res/resource.h"

namespace lexidrop {
namespace {

// One pass of phase 1 lasts 900 + 800 + 800 + 3000 = 5500 ms, so its four passes take 22 s unless
// a click cuts them short.
constexpr FrameStep kPhase1[] = {{IDB_FRAME_131, 900, 0},
                                 {IDB_FRAME_130, 800, 0},
                                 {IDB_FRAME_129, 800, 0},
                                 {IDB_FRAME_140, 3000, 1}};
constexpr FrameStep kPhase2[] = {{IDB_FRAME_136, 1000, 0},
                                 {IDB_FRAME_133, 800, 0},
                                 {IDB_FRAME_134, 400, 0},
                                 {IDB_FRAME_135, 500, 0},
                                 {IDB_FRAME_132, 3000, 1}};
constexpr FrameStep kPhase3[] = {{IDB_FRAME_139, 1000, 0},
                                 {IDB_FRAME_138, 200, 0},
                                 {IDB_FRAME_139, 300, 0},
                                 {IDB_FRAME_138, 3000, 1}};
constexpr FrameStep kPhase4[] = {{IDB_FRAME_137, 0, 0}};

// Takes the count from the array's own size, so a table's steps and count cannot disagree.
template <std::size_t N>
constexpr PhaseTable TableOf(const FrameStep (&steps)[N]) {
  return PhaseTable{steps, static_cast<std::int32_t>(N)};
}

}  // namespace

// Index 0 is empty so that a phase number indexes the table directly.
const PhaseTable PHASE_STEPS[5] = {
    {nullptr, 0}, TableOf(kPhase1), TableOf(kPhase2), TableOf(kPhase3), TableOf(kPhase4)};

void IntroAnimation::Reset() {
  nStep = -1;
  nPhase = 1;
  nRepeat = 0;
}

bool IntroAnimation::OnTimer(std::uintptr_t timerId, AnimationHost& host) {
  if (timerId != 0) {
    return true;
  }
  // Every tick stops the timer; only an explicit re-arm brings the next one,
  // so ticks never pile up.
  host.StopTimer();

  // A finished phase shows nothing itself: a 0 ms timer brings a tick that shows step 0 of the
  // next phase at once.
  if (nRepeat == REPEAT_COUNT) {
    nRepeat = 0;
    ++nPhase;
    nStep = -1;
    host.StopTimer();
    host.ArmTimer(0);
    return false;
  }

  if (nPhase >= 1 && nPhase <= 3) {
    ++nStep;
    const PhaseTable& phase = PHASE_STEPS[nPhase];
    if (nStep < 0 || nStep >= phase.count) {
      nStep = 0;  // cannot happen through ticks and clicks; stay in the table
    }
    const FrameStep& e = phase.steps[nStep];
    ShowFrame(e.nBitmap, host);
    // Armed after the synchronous repaint: the hold counts from there.
    host.ArmTimer(e.nDelay);
    // After the last step of a pass, nStep -1 makes the next tick start again at step 0.
    if (e.bLast == 1) {
      nStep = -1;
      ++nRepeat;
    }
  } else if (nPhase >= 4 && bButtons == 0) {
    ++nStep;
    ShowFrame(PHASE_STEPS[4].steps[0].nBitmap, host);
    bButtons = 1;
    host.CreateButtons();
  }
  return true;
}

void IntroAnimation::OnClick(AnimationHost& host) {
  nStep = -1;
  ++nPhase;
  nRepeat = 0;
  host.StopTimer();
  host.ArmTimer(0);
}

std::int32_t IntroAnimation::FrameToPaint() const {
  if (nFrame != 0) {
    return nFrame;
  }
  // A phase raised past 4 by clicks, or still 0 before Reset, is clamped so it still indexes a
  // real table.
  const std::int32_t phase = nPhase < 1 ? 1 : (nPhase > 4 ? 4 : nPhase);
  const PhaseTable& table = PHASE_STEPS[phase];
  // Before the first tick nStep is -1, so this picks step 0, e.g. IDB_FRAME_131 right after Reset.
  const std::int32_t step = nStep + 1;
  return table.steps[step >= 0 && step < table.count ? step : 0].nBitmap;
}

void IntroAnimation::ShowFrame(std::int32_t bitmapId, AnimationHost& host) {
  nFrame = bitmapId;
  host.RepaintFrame();
}

}  // namespace lexidrop
