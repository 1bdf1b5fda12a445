#include "app/GestureChoice.h"

namespace lexidrop {

// Tooltip texts 1 to 3 of the string table; the pressed bitmaps show the
// same labels with a filled mark.
const GestureButton kGestureButtons[3] = {
    {Gesture::Right, ID_MOUSE_RIGHT, 144, "rechts button", 54, 109, 1},
    {Gesture::ShiftRight, ID_MOUSE_SHIFTRIGHT, 141, "shiftrechts button", 115, 109, 2},
    {Gesture::Middle, ID_MOUSE_MIDDLE, 142, "mittel button", 216, 109, 3},
};

Gesture StoredGesture(const SettingsRecord& record) {
  if (record.nMaustaste == 1 && record.bMausshift == 0) {
    return Gesture::Right;
  }
  if (record.nMaustaste == 1 && record.bMausshift == 1) {
    return Gesture::ShiftRight;
  }
  if (record.nMaustaste == 3 && record.bMausshift == 0) {
    return Gesture::Middle;
  }
  return Gesture::None;
}

GestureValues ValuesOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::ShiftRight:
      return GestureValues{1, 1};
    case Gesture::Middle:
      return GestureValues{3, 0};
    case Gesture::Right:
    case Gesture::None:
      break;
  }
  return GestureValues{1, 0};
}

void ChooseGesture(SettingsStore& settings, Gesture gesture) {
  const GestureValues values = ValuesOf(gesture);
  settings.Reload();
  settings.record.nMaustaste = values.nMaustaste;
  settings.Save();
  settings.Reload();
  settings.record.bMausshift = values.bMausshift;
  settings.Save();
}

}  // namespace lexidrop
