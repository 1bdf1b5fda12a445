// ShapedWindow: the base of every image window. It paints through an
// off-screen image that DrawContent fills, cuts itself to the shape of what
// was drawn at its first paint (magenta becomes a hole), and either passes
// left-button presses on to its parent or, when draggable, moves by a XOR
// outline that follows the pointer. The start screen switches on neither
// the drag nor the region file: its buttons pass presses on.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "shaped/ShapedFrame.h"
#include "window/win32/Owners.h"
#include "window/win32/Window.h"

namespace lexidrop {

// The moving indicator's timer and its period.
constexpr UINT_PTR kMovingTimer = 1;
constexpr UINT kMovingTimerMs = 300;

class ShapedWindow : public Window, public ShapedFrame, private DragHost {
 public:
  ShapedWindow() = default;

  // Makes the window at (100, 100), 100 x 100; the caller places and sizes
  // it. The class is `windowClass` when given, else the parent's class,
  // else one of our own (arrow cursor, no background, the program's icon). A window
  // with a parent is its child unless popupWithParent is set; one without
  // is a popup. False when the window was not made.
  bool Create(const char* text, Window* owner, int isDraggable, DWORD extraStyle,
              const char* windowClass);

  // Paints the face into `dc` in window coordinates, covering (0, 0) to
  // (width, height). Called at every paint; draws nothing here.
  virtual void DrawContent(HDC dc);

  // The shape handed to the window at its first paint, relative to the
  // window; null while the window has none. The window holds its own copy.
  HRGN WindowRegion() const { return windowRegion_.get(); }

  // The face has become another picture of another size (the window moved
  // to a screen of another scale): the window gives up its shape now and
  // is cut again, as at its first paint, from the next face drawn.
  void ReshapeAtNextPaint();

  const MessageTable* GetMessageTable() const override;

  std::string className;     // the class the window was made with
  std::string title;         // its text as given to Create
  Window* parent = nullptr;  // as given to Create; not owned
  std::string regionFile;    // used when useRegionFile is set before the first paint

 protected:
  // Held as Final<T>: the window is gone before the shapes and the brush.
  ~ShapedWindow() override = default;

  static const MessageEntry kEntries[];
  static const MessageTable kMessageTable;

  // Handlers by message; derived classes replace single entries and may
  // call these by name.
  std::intptr_t OnPaint(Message& m);
  std::intptr_t OnLButtonDown(Message& m);
  std::intptr_t OnMouseMove(Message& m);
  std::intptr_t OnLButtonUp(Message& m);
  std::intptr_t OnWindowPosChanged(Message& m);
  std::intptr_t OnTimer(Message& m);
  std::intptr_t OnShowWindow(Message& m);
  std::intptr_t OnKeyDown(Message& m);

 private:
  // Builds the shape from the face in `face` (or from the region file) and
  // hands it to the window. False when the face could not be read: that
  // paint then shows nothing.
  bool BuildRegion(HDC face);

  // The drag's platform work.
  void ArmMovingTimer() override;
  void BeginOutline() override;
  void DrawOutline(std::int32_t atX, std::int32_t atY) override;
  void CaptureForDrag() override;
  void ReleaseDragCapture() override;
  Point ClientToScreen(Point client) override;
  Size ScreenSize() override;
  void PlaceWindow(std::int32_t toX, std::int32_t toY, std::int32_t w, std::int32_t h) override;

  RegionHandle windowRegion_;
  RegionHandle outlineRegion_;
  BrushHandle outlineBrush_;
};

}  // namespace lexidrop
