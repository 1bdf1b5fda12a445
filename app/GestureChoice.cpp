/*
 * Converts between a gesture and the (nMaustaste, bMausshift) pair kept in the settings record,
 * and writes a chosen gesture to the store. StoredGesture and ValuesOf are inverses for Right (1,
 * 0), ShiftRight (1, 1) and Middle (3, 0). ChooseGesture writes the two fields in separate
 * reload-and-save rounds.
 */
#include "app/GestureChoice.h"

namespace lexidrop {

// The pressed bitmaps show the same labels with a filled mark.
const GestureButton kGestureButtons[3] = {
    {Gesture::Right, ID_MOUSE_RIGHT, IDB_LABEL_RIGHT_SELECTED, "rechts button", 54, 109,
     IDS_TIP_RIGHT},
    {Gesture::ShiftRight, ID_MOUSE_SHIFTRIGHT, IDB_LABEL_SHIFTRIGHT_SELECTED, "shiftrechts button",
     115, 109, IDS_TIP_SHIFTRIGHT},
    {Gesture::Middle, ID_MOUSE_MIDDLE, IDB_LABEL_MIDDLE_SELECTED, "mittel button", 216, 109,
     IDS_TIP_MIDDLE},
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
  // Any other pair lands here, e.g. (3, 1) or (2, 0).
  return Gesture::None;
}

GestureValues ValuesOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::ShiftRight:
      return GestureValues{1, 1};
    case Gesture::Middle:
      return GestureValues{3, 0};
    case Gesture::Right:
    // None shares Right's branch, so passing it in writes the Right pair (1, 0).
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
