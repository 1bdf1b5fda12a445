// TooltipWindow: the pale yellow one-line tooltip of an image button. It is
// a topmost popup "LDPtooltipV1", owned by the hidden popup
// "LDPtooltipHiddenV1", and both exist only while the tooltip is armed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "controls/TooltipLogic.h"
#include "window/win32/Owners.h"
#include "window/win32/Window.h"

namespace lexidrop {

// The background of the window class and of the text: red 255, green 255,
// blue 225.
constexpr COLORREF kTooltipBackground = RGB(255, 255, 225);
constexpr char kTooltipTitle[] = "LDPtooltipV1";
constexpr char kTooltipOwnerTitle[] = "LDPtooltipHiddenV1";

// Arial 8 points made for `dpi`; null when it cannot be made (the device
// context's own font is then used).
GdiObject<HFONT> CreateTooltipFont(std::int32_t dpi);

// A whole string-table entry of this program, as the table holds it
// (UTF-16); empty when there is none.
std::u16string LoadResourceString(UINT id);

class TooltipWindow : public Window, public TooltipLogic, private TooltipHost {
 public:
  TooltipWindow() : TooltipLogic(static_cast<TooltipHost&>(*this)) {}

  // Takes string `textId` of the program's resources as the text and
  // `target` as the window to explain; with 0 the tooltip is inert.
  void SetText(std::uint32_t id, Window* explained);

  const MessageTable* GetMessageTable() const override;

  Final<Window> hiddenOwner;  // never shown; owns the visible tooltip window
  Window* target = nullptr;   // not owned

 protected:
  ~TooltipWindow() override = default;

  static const MessageEntry kEntries[];
  static const MessageTable kMessageTable;

 private:
  std::intptr_t OnPaint(Message& m);
  std::intptr_t OnTimer(Message& m);

  // TooltipHost
  std::u16string LoadTooltipText(std::uint32_t id) override;
  bool CreateTooltipWindows() override;
  void DestroyTooltipWindows() override;
  void StartTooltipTimer(std::uintptr_t id, std::uint32_t ms) override;
  void StopTooltipTimer(std::uintptr_t id) override;
  Point TargetClientOrigin() override;
  std::int32_t TargetWindowHeight() override;
  Size MeasureTooltipText(const std::u16string& line) override;
  void ShowTooltipAt(std::int32_t atX, std::int32_t atY, std::int32_t w, std::int32_t h) override;
  void HideTooltipAt(std::int32_t atX, std::int32_t atY, std::int32_t w, std::int32_t h) override;
};

}  // namespace lexidrop
