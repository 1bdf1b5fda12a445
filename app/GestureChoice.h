// The one choice the start screen offers: which mouse gesture opens the
// dictionary. The encoding is the one the resident program reads from the
// settings key, the same in both directions.
#pragma once

#include <cstdint>

#include "res/resource.h"
#include "settings/SettingsStore.h"

namespace lexidrop {

enum class Gesture {
  None,        // a stored pair that names no gesture of ours
  Right,       // the right mouse button
  ShiftRight,  // the right mouse button with Shift held
  Middle,      // the middle mouse button
};

// The command ids of the gesture buttons, each also the resource number of
// its button's normal bitmap.
constexpr std::uint32_t ID_MOUSE_RIGHT = IDB_LABEL_RIGHT;
constexpr std::uint32_t ID_MOUSE_SHIFTRIGHT = IDB_LABEL_SHIFTRIGHT;
constexpr std::uint32_t ID_MOUSE_MIDDLE = IDB_LABEL_MIDDLE;

struct GestureValues {
  std::uint32_t nMaustaste;
  std::uint32_t bMausshift;
};

// A gesture button as the start window creates it, over the last frame.
struct GestureButton {
  Gesture gesture;
  std::uint32_t commandId;  // also the normal bitmap, and the hover one
  std::uint32_t pressedBitmapId;
  const char* caption;  // names the button's click notice too
  std::int32_t x;       // in the start window's client area
  std::int32_t y;
  std::uint32_t tooltipTextId;
};

// In the order of creation: right, right with Shift, middle, edge to edge
// on one row.
extern const GestureButton kGestureButtons[3];

// The gesture a stored pair marks; Gesture::None for every other pair,
// among them (0, 0) of a record that was never loaded.
Gesture StoredGesture(const SettingsRecord& record);

// The pair a gesture writes. Not for Gesture::None.
GestureValues ValuesOf(Gesture gesture);

// A gesture command: the record is read anew before each of its two
// changes and saved after it, so whatever the resident program wrote
// meanwhile is carried over. The first notice therefore reports the new
// button with the old Shift flag, only the second the final pair.
void ChooseGesture(SettingsStore& settings, Gesture gesture);

}  // namespace lexidrop
