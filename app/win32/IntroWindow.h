// The start window: a borderless, topmost frame of the slide show, later the
// background of the gesture choice. It owns the show's state, the three
// gesture buttons, "Ok!" and the settings store.
#pragma once

#include <windows.h>

#include "app/IntroAnimation.h"
#include "controls/win32/BitmapButton.h"
#include "settings/Messenger.h"
#include "settings/SettingsStore.h"
#include "window/DisplayScale.h"
#include "window/win32/Owners.h"
#include "window/win32/Window.h"

namespace lexidrop {

class IntroWindow : public Window, private AnimationHost {
 public:
  IntroWindow(Registry& registry, Messenger& messenger);

  const MessageTable* GetMessageTable() const override;

  // Loads the settings (announcing this window as hwndStart), resets the
  // show, shows the window and arms the first tick.
  void StartIntro();

  // Draws the window at `newScale` from now on: one frame of its set at
  // `origin`, the buttons and "Ok!" laid out again, all repainted. The
  // show, the choice and a press under way go on as they were; nothing is
  // saved or announced.
  void ApplyScale(const DisplayScale& newScale, Point origin);

  // The scale the window is drawn at; set before the window is made.
  DisplayScale scale;

  IntroAnimation animation;
  // Made at the start of the last phase, over its frame.
  Final<BitmapRadioButton> btnRight;
  Final<BitmapRadioButton> btnShiftRight;
  Final<BitmapRadioButton> btnMiddle;
  Final<Window> btnOk;  // a standard "BUTTON"
  SettingsStore settings;

  static const MessageTable kMessageTable;

 protected:
  // Held as Final<IntroWindow>: the window, and with it every child, is gone
  // before the members go in reverse order (the settings store closes its
  // key and writes nothing).
  ~IntroWindow() override = default;

 private:
  std::intptr_t OnPaint(Message& m);
  std::intptr_t OnLButtonDown(Message& m);
  std::intptr_t OnTimer(Message& m);
  std::intptr_t OnMouseRight(Message& m);
  std::intptr_t OnMouseShiftRight(Message& m);
  std::intptr_t OnMouseMiddle(Message& m);
  std::intptr_t OnOK(Message& m);
  // The window is on its way to a screen of another DPI: the size it asks
  // for there, then the move itself.
  std::intptr_t OnGetDpiScaledSize(Message& m);
  std::intptr_t OnDpiChanged(Message& m);

  // "Ok!"'s font for the window's DPI.
  void ApplyOkFont();

  // AnimationHost
  void StopTimer() override;
  void ArmTimer(std::int32_t delayMs) override;
  void RepaintFrame() override;
  void CreateButtons() override;

  Messenger& messenger_;
  // "Ok!"'s font where the window's DPI is not the system's; none where
  // the system's default is already made for the window's DPI.
  GdiObject<HFONT> okFont_;

  static const MessageEntry kEntries[];
};

}  // namespace lexidrop
