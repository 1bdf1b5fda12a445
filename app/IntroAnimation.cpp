#include "app/IntroAnimation.h"

namespace lexidrop {
namespace {

constexpr FrameStep kPhase1[] = {{131, 900, 0}, {130, 800, 0}, {129, 800, 0}, {140, 3000, 1}};
constexpr FrameStep kPhase2[] = {
    {136, 1000, 0}, {133, 800, 0}, {134, 400, 0}, {135, 500, 0}, {132, 3000, 1}};
constexpr FrameStep kPhase3[] = {{139, 1000, 0}, {138, 200, 0}, {139, 300, 0}, {138, 3000, 1}};
constexpr FrameStep kPhase4[] = {{137, 0, 0}};

}  // namespace

const PhaseTable PHASE_STEPS[5] = {
    {nullptr, 0}, {kPhase1, 4}, {kPhase2, 5}, {kPhase3, 4}, {kPhase4, 1}};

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
  const std::int32_t phase = nPhase < 1 ? 1 : (nPhase > 4 ? 4 : nPhase);
  const PhaseTable& table = PHASE_STEPS[phase];
  const std::int32_t step = nStep + 1;
  return table.steps[step >= 0 && step < table.count ? step : 0].nBitmap;
}

void IntroAnimation::ShowFrame(std::int32_t bitmapId, AnimationHost& host) {
  nFrame = bitmapId;
  host.RepaintFrame();
}

}  // namespace lexidrop
