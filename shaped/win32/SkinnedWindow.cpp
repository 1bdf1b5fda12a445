#include "shaped/win32/SkinnedWindow.h"

namespace lexidrop {

bool SkinnedWindow::Create(const char* text, Window* owner, int isDraggable, std::int32_t mode,
                           ShapedWindow* reference, DWORD extraStyle, const char* windowClass) {
  attachMode = mode;
  attachReference = reference;
  ApplyAttachment();
  return ShapedWindow::Create(text, owner, isDraggable, extraStyle, windowClass);
}

void SkinnedWindow::ApplyAttachment() {
  if (attachMode == AttachNone || attachReference == nullptr) {
    return;
  }
  const Placement reference{attachReference->x, attachReference->y, attachReference->width,
                            attachReference->height};
  const Placement placed = AttachedPlacement(attachMode, Placement{x, y, width, height}, reference);
  x = placed.x;
  y = placed.y;
  width = placed.width;
  height = placed.height;
}

void SkinnedWindow::SetSlice(int index, HBITMAP bitmap) {
  if (index < 0 || index >= kSliceCount) {
    return;
  }
  if (slices[index].get() != bitmap) {
    // One bitmap, one owner: the slice that takes it last holds it, and a
    // slice that held it until now lets go without deleting it and paints
    // nothing more. Two holders would delete it twice.
    for (int other = 0; bitmap != nullptr && other < kSliceCount; ++other) {
      if (other != index && slices[other].get() == bitmap) {
        slices[other].release();
        sliceMetrics[other] = BITMAP{};
      }
    }
    // The same bitmap again is kept, not deleted and then held.
    slices[index].reset(bitmap);
  }
  sliceMetrics[index] = BITMAP{};
  if (bitmap != nullptr) {
    GetObjectW(bitmap, sizeof(BITMAP), &sliceMetrics[index]);
  }
}

void SkinnedWindow::DrawContent(HDC dc) {
  if (dc == nullptr) {
    return;
  }
  std::array<SliceSize, kSliceCount> sizes;
  for (int i = 0; i < kSliceCount; ++i) {
    sizes[static_cast<std::size_t>(i)] = {sliceMetrics[i].bmWidth, sliceMetrics[i].bmHeight};
  }
  MemoryDc source(dc);
  HGDIOBJ original = nullptr;
  for (const SliceDraw& d : SliceLayout(attachMode == AttachNone, sizes, width, height)) {
    if (!slices[d.index]) {
      continue;
    }
    HGDIOBJ previous = SelectObject(source.get(), slices[d.index].get());
    if (original == nullptr) {
      original = previous;
    }
    if (d.stretch) {
      const SliceSize& s = sizes[static_cast<std::size_t>(d.index)];
      StretchBlt(dc, d.x, d.y, d.width, d.height, source.get(), 0, 0, s.width, s.height, SRCCOPY);
    } else {
      BitBlt(dc, d.x, d.y, d.width, d.height, source.get(), 0, 0, SRCCOPY);
    }
  }
  if (original != nullptr) {
    SelectObject(source.get(), original);
  }
}

}  // namespace lexidrop
