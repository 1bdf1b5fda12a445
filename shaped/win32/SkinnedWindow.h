// SkinnedWindow: a shaped window that paints its face from nine bitmap
// slices (or a three-slice strip when attached) and can take its place from
// a reference window. Never switched on by the start screen: its image
// buttons, built on this, are not attached and paint their own faces.
#pragma once

#include <windows.h>

#include <cstdint>

#include "shaped/Attachment.h"
#include "shaped/SliceLayout.h"
#include "shaped/win32/ShapedWindow.h"

namespace lexidrop {

class SkinnedWindow : public ShapedWindow {
 public:
  SkinnedWindow() = default;

  // Records the attachment, applies it to the cached geometry, then makes
  // the window as ShapedWindow::Create does. A mode other than AttachNone
  // needs a reference window; without one nothing is attached.
  bool Create(const char* text, Window* owner, int isDraggable, std::int32_t mode,
              ShapedWindow* reference, DWORD extraStyle, const char* windowClass);

  // Recomputes x, y, width and height from the attachment and the
  // reference's cached geometry. Moves nothing: the caller places the
  // window afterwards.
  void ApplyAttachment();

  // Paints the slices: the nine-slice face when not attached, the
  // three-slice strip when attached. Slices not set paint nothing.
  void DrawContent(HDC dc) override;

  // Takes `bitmap` as slice `index` (0 to 8), deleting the one it replaces.
  // A bitmap another slice holds moves to this one; that slice is left
  // empty.
  void SetSlice(int index, HBITMAP bitmap);

  std::int32_t attachMode = AttachNone;
  ShapedWindow* attachReference = nullptr;  // not owned

 protected:
  // Held as Final<T>: the window is gone before the slices, which go from
  // index 8 down to 0.
  ~SkinnedWindow() override = default;

  BitmapHandle slices[kSliceCount];
  BITMAP sliceMetrics[kSliceCount] = {};
};

}  // namespace lexidrop
