// The slide show of the start window: twelve frames in four phases, stepped
// by timer 0. The sequencer decides; its window carries out four operations.
#pragma once

#include <cstdint>

namespace lexidrop {

struct FrameStep {
  std::int32_t nBitmap;  // resource id of the frame
  std::int32_t nDelay;   // ms from showing it to the next tick
  std::int32_t bLast;    // 1 on the last step of the phase's sequence
};

struct PhaseTable {
  const FrameStep* steps;
  std::int32_t count;
};

// Phases 1 to 4 (index 0 is unused). Phase 4's single step is used only for
// its bitmap: phase 4 arms no timer.
extern const PhaseTable PHASE_STEPS[5];

// Each of phases 1 to 3 plays its sequence this many times.
constexpr std::int32_t REPEAT_COUNT = 4;

// What the sequencer needs of its window.
class AnimationHost {
 public:
  virtual ~AnimationHost() = default;
  virtual void StopTimer() = 0;                     // KillTimer(window, 0)
  virtual void ArmTimer(std::int32_t delayMs) = 0;  // SetTimer(window, 0, delay)
  // Repaints the whole window at once with the frame now in nFrame.
  virtual void RepaintFrame() = 0;
  virtual void CreateButtons() = 0;
};

// The sequencer's state. Every field starts at 0, wherever the sequencer is
// made; the start window resets three of them when the show starts.
struct IntroAnimation {
  std::int32_t nFrame = 0;   // frame now shown; 0: none yet
  std::int32_t nStep = 0;    // step of the phase last shown; -1: the next tick shows step 0
  std::int32_t nRepeat = 0;  // complete passes through the current phase
  std::int32_t nPhase = 0;   // 1 to 4; clicks may raise it further, to no effect
  // 1 once the buttons have been created. A second click can come before
  // the tick that finds phase 4, so that tick may find 5 or more instead:
  // the buttons then come with the first tick beyond phase 3.
  std::int32_t bButtons = 0;

  // nStep -1, nPhase 1, nRepeat 0; nFrame is left alone.
  void Reset();

  // One tick of timer `timerId`. Returns whether the tick wants default
  // processing afterwards (not on a phase change).
  bool OnTimer(std::uintptr_t timerId, AnimationHost& host);

  // A click on the window: on to the next phase at once. The window then
  // gives the click default processing and starts the drag.
  void OnClick(AnimationHost& host);

  // The frame a paint shows: nFrame, or before the first tick the frame
  // that tick is about to show.
  std::int32_t FrameToPaint() const;

  // Sets nFrame and repaints at once.
  void ShowFrame(std::int32_t bitmapId, AnimationHost& host);
};

}  // namespace lexidrop
