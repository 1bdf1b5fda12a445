// The start window: a borderless, topmost frame of the slide show, later the
// background of the gesture choice. It owns the show's state, the three
// gesture buttons, "Ok!" and the settings store.
#pragma once

#include <windows.h>

#include "app/IntroAnimation.h"
#include "controls/win32/BitmapButton.h"
#include "settings/Messenger.h"
#include "settings/SettingsStore.h"
#include "window/win32/Window.h"

namespace lexidrop {

class IntroWindow : public Window, private AnimationHost {
 public:
  IntroWindow(Registry& registry, Messenger& messenger);

  const MessageTable* GetMessageTable() const override;

  // Loads the settings (announcing this window as hwndStart), resets the
  // show, shows the window and arms the first tick.
  void StartIntro();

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

  // AnimationHost
  void StopTimer() override;
  void ArmTimer(std::int32_t delayMs) override;
  void RepaintFrame() override;
  void CreateButtons() override;

  Messenger& messenger_;

  static const MessageEntry kEntries[];
};

}  // namespace lexidrop
