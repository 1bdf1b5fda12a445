/*
 * Runs a tooltip's life through its host: Arm makes the windows and starts the show delay, the
 * delay's expiry places the tooltip below its target and starts the display timer, and that
 * timer's expiry hides it. Hide and TimerExpired do nothing unless armed.
 */
#include "controls/TooltipLogic.h"

namespace lexidrop {

bool TooltipLogic::SetText(std::uint32_t id) {
  // Runs while textId is still the old one, so an armed tooltip destroys its windows.
  Hide();
  textId = id;
  if (id == 0) {
    return false;
  }
  text = host_.LoadTooltipText(id);
  armed = 0;
  return true;
}

void TooltipLogic::Arm() {
  if (textId == 0 || armed) {
    return;
  }
  if (!host_.CreateTooltipWindows()) {
    // Whatever half of the pair was made is destroyed and armed stays 0, so no timer starts.
    host_.DestroyTooltipWindows();
    return;
  }
  armed = 1;
  host_.StartTooltipTimer(kShowDelayTimer, kShowDelayMs);
}

void TooltipLogic::Hide() {
  if (!armed) {
    return;
  }
  host_.StopTooltipTimer(kShowDelayTimer);
  host_.StopTooltipTimer(kDisplayTimer);
  armed = 0;
  if (textId == 0) {
    return;
  }
  host_.HideTooltipAt(x, y, width, height);
  host_.DestroyTooltipWindows();
}

void TooltipLogic::TimerExpired(std::uintptr_t id) {
  if (!armed) {
    return;  // no window, so no timer of ours; nothing to do
  }
  if (id == kShowDelayTimer) {
    host_.StopTooltipTimer(kShowDelayTimer);
    ShowNow();
  } else if (id == kDisplayTimer) {
    host_.StopTooltipTimer(kDisplayTimer);
    Hide();
  }
}

void TooltipLogic::SetScale(const DisplayScale& newScale) {
  if (newScale != scale) {
    Hide();
    scale = newScale;
  }
}

void TooltipLogic::ShowNow() {
  // Under the target's bottom-left corner, whatever the target's size; no
  // adjustment to the screen's edges.
  const Point origin = host_.TargetClientOrigin();
  // Example: origin (100, 200), window height 30 and an offset laid out as 6 put the tooltip at
  // (106, 236).
  const std::int32_t offset = scale.Layout(kTooltipOffset);
  x = origin.x + offset;
  y = origin.y + host_.TargetWindowHeight() + offset;
  const Size extent = host_.MeasureTooltipText(text);
  width = extent.width + scale.Layout(kTooltipMargin.width);
  height = extent.height + scale.Layout(kTooltipMargin.height);
  host_.StartTooltipTimer(kDisplayTimer, kDisplayMs);
  host_.ShowTooltipAt(x, y, width, height);
}

}  // namespace lexidrop
