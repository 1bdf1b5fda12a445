// A button's one-line tooltip: armed when the mouse comes onto the button,
// shown half a second later just below it, gone three seconds after that or
// as soon as the button hides it. Its windows exist only while it is armed.
// The window class on the Win32 side is built on this and does the platform
// work through TooltipHost.
#pragma once

#include <cstdint>
#include <string>

#include "window/DisplayScale.h"
#include "window/Geometry.h"

namespace lexidrop {

// Timers of the tooltip window, and their periods.
constexpr std::uintptr_t kDisplayTimer = 1;
constexpr std::uintptr_t kShowDelayTimer = 2;
constexpr std::uint32_t kDisplayMs = 3000;
constexpr std::uint32_t kShowDelayMs = 500;

// Where the tooltip goes at 100 %: this far right of and below the target's
// bottom-left corner. Its window is the text plus a margin, the text drawn
// at the margin's top-left quarter. Each is laid out at the tooltip's scale.
constexpr std::int32_t kTooltipOffset = 3;
constexpr Size kTooltipMargin = {8, 4};
constexpr Point kTooltipTextOrigin = {4, 2};

class TooltipHost {
 public:
  virtual ~TooltipHost() = default;
  // The whole string-table entry, as the table holds it (UTF-16); empty
  // when there is none.
  virtual std::u16string LoadTooltipText(std::uint32_t textId) = 0;
  // The hidden owner, then the tooltip window, both hidden. False when
  // either could not be made.
  virtual bool CreateTooltipWindows() = 0;
  // The tooltip window, then its hidden owner: whichever of them exists.
  virtual void DestroyTooltipWindows() = 0;
  virtual void StartTooltipTimer(std::uintptr_t id, std::uint32_t ms) = 0;
  virtual void StopTooltipTimer(std::uintptr_t id) = 0;
  // The target's client origin on the screen, and its window's height.
  virtual Point TargetClientOrigin() = 0;
  virtual std::int32_t TargetWindowHeight() = 0;
  // The extent of `text` on one line in the tooltip's font, made for the
  // tooltip's DPI.
  virtual Size MeasureTooltipText(const std::u16string& text) = 0;
  // Moves the tooltip window there and shows it on top, or hides it.
  virtual void ShowTooltipAt(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) = 0;
  virtual void HideTooltipAt(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) = 0;
};

class TooltipLogic {
 public:
  explicit TooltipLogic(TooltipHost& host) : host_(host) {}
  TooltipLogic(const TooltipLogic&) = delete;
  TooltipLogic& operator=(const TooltipLogic&) = delete;
  virtual ~TooltipLogic() = default;

  // Takes text `id` (0: no tooltip, inert from now on). True when there is
  // one, so that the caller keeps the target. A tooltip still armed is
  // hidden first: its windows would otherwise be left on the screen.
  bool SetText(std::uint32_t id);
  // Creates the windows hidden and starts the show delay. Nothing when
  // inert or already armed; when the windows cannot be made (the desktop's
  // heap or the process's quota is used up), whatever was made goes again
  // and the tooltip stays idle, with no timer on no window.
  void Arm();
  // Stops the timers and destroys the windows; nothing unless armed.
  void Hide();
  // WM_TIMER of the tooltip window.
  void TimerExpired(std::uintptr_t id);
  // Its button's scale from now on. A tooltip on the screen would keep the
  // old size and place, so an armed one is hidden.
  void SetScale(const DisplayScale& newScale);

  std::uint32_t textId = 0;
  std::u16string text;
  int armed = 0;
  // The tooltip window's place on the screen and size, as last shown.
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  DisplayScale scale;

 private:
  void ShowNow();

  TooltipHost& host_;
};

}  // namespace lexidrop
