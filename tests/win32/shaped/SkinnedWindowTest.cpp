// Skinned windows: the attachment applied at Create, slices painted with
// BitBlt and StretchBlt, a skin's magenta becoming the window's shape, and
// the slices released with the object.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <vector>

#include "shaped/win32/SkinnedWindow.h"
#include "tests/support/win32/ShapedTestWindows.h"
#include "window/win32/Owners.h"

namespace lexidrop::testing {
namespace {

constexpr COLORREF kColours[9] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0),
                                  RGB(40, 0, 0), RGB(50, 0, 0), RGB(60, 0, 0),
                                  RGB(70, 0, 0), RGB(80, 0, 0), RGB(90, 0, 0)};

// A solid 32-bit slice of colour `colour`, with `magenta` pixels at its
// top-left corner.
HBITMAP Slice(int width, int height, COLORREF colour, int magenta = 0) {
  const ScreenDc screen;
  HBITMAP bitmap = CreateCompatibleBitmap(screen.get(), width, height);
  const MemoryDc mem(screen.get());
  const Selection selected(mem.get(), bitmap);
  const BrushHandle brush(CreateSolidBrush(colour));
  const RECT all = {0, 0, width, height};
  FillRect(mem.get(), &all, brush.get());
  for (int i = 0; i < magenta; ++i) {
    SetPixel(mem.get(), i, 0, kMagenta);
  }
  return bitmap;
}

bool Alive(HBITMAP bitmap) {
  BITMAP bm;
  return GetObjectW(bitmap, sizeof bm, &bm) != 0;
}

// The face of `skin` as painted: at each {x, y, slice} the colour of that
// slice, or black for -1.
void ExpectPainted(SkinnedWindow& skin, const std::vector<std::array<int, 3>>& points) {
  DibCanvas face(32, skin.width, skin.height);
  skin.DrawContent(face.dc());
  for (const auto& [x, y, slice] : points) {
    EXPECT_EQ(face.At(x, y), slice < 0 ? RGB(0, 0, 0) : kColours[slice]) << x << "," << y;
  }
}

TEST(SkinnedWindow, CreateAppliesTheAttachmentToTheCachedGeometry) {
  Final<FaceWindow> reference;
  ASSERT_TRUE(reference.Create("reference", nullptr, 0, 0, nullptr));
  SetWindowPos(reference.Handle(), nullptr, 50, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);

  Final<SkinnedWindow> right;
  right.width = 20;
  right.height = 7;
  ASSERT_TRUE(right.Create("right", &reference, 0, AttachRight, &reference, 0, nullptr));
  EXPECT_EQ(Edges(right.x, right.y, right.width, right.height), Edges(280, 0, 20, 200));
  EXPECT_EQ(right.attachMode, AttachRight);
  EXPECT_EQ(right.attachReference, &reference);

  Final<SkinnedWindow> beside;
  beside.width = 30;
  ASSERT_TRUE(beside.Create("beside", nullptr, 0, AttachOutsideLeft, &reference, 0, nullptr));
  EXPECT_EQ(beside.x, 20);
  EXPECT_EQ(beside.y, 40);

  // Not attached, or attached to nothing: the geometry stays as it was.
  Final<SkinnedWindow> loose;
  loose.x = 3;
  loose.y = 4;
  loose.width = 5;
  loose.height = 6;
  ASSERT_TRUE(loose.Create("loose", nullptr, 0, AttachNone, nullptr, 0, nullptr));
  Final<SkinnedWindow> orphan;
  orphan.x = 3;
  orphan.width = 5;
  ASSERT_TRUE(orphan.Create("orphan", nullptr, 0, AttachFill, nullptr, 0, nullptr));
  orphan.ApplyAttachment();
  EXPECT_EQ(Edges(loose.x, loose.y, loose.width, loose.height), Edges(3, 4, 5, 6));
  EXPECT_EQ(orphan.x, 3);
  EXPECT_EQ(orphan.width, 5);
}

TEST(SkinnedWindow, NineSlicesPaintCornersAtNaturalSizeAndStretchTheRest) {
  Final<SkinnedWindow> skin;
  const int sizes[9][2] = {{4, 3}, {1, 3}, {5, 3}, {4, 2}, {1, 2}, {5, 2}, {4, 1}, {5, 1}, {2, 2}};
  for (int i = 0; i < 9; ++i) {
    skin.SetSlice(i, Slice(sizes[i][0], sizes[i][1], kColours[i]));
  }
  skin.width = 30;
  skin.height = 20;
  // Corners at their natural size, the edges and the centre stretched.
  const std::vector<std::array<int, 3>> points = {
      {0, 0, 3},  {3, 1, 3},   {4, 0, 4},  {24, 1, 4}, {25, 0, 5},  {29, 1, 5}, {0, 2, 6},
      {3, 16, 6}, {15, 10, 8}, {29, 2, 7}, {0, 17, 0}, {15, 19, 1}, {29, 19, 2}};
  ExpectPainted(skin, points);
  // Nothing given, nothing painted.
  skin.DrawContent(nullptr);
}

TEST(SkinnedWindow, ThreeSlicesStretchTheEndsToTheFullHeight) {
  Final<FaceWindow> reference;
  ASSERT_TRUE(reference.Create("reference", nullptr, 0, 0, nullptr));
  SetWindowPos(reference.Handle(), nullptr, 0, 0, 40, 12, SWP_NOZORDER | SWP_NOACTIVATE);
  Final<SkinnedWindow> strip;
  strip.height = 12;
  ASSERT_TRUE(strip.Create("strip", &reference, 0, AttachTop, &reference, 0, nullptr));
  EXPECT_EQ(strip.width, 40);
  strip.SetSlice(6, Slice(3, 2, kColours[6]));
  strip.SetSlice(8, Slice(1, 1, kColours[8]));
  strip.SetSlice(7, Slice(5, 2, kColours[7]));
  strip.SetSlice(3, Slice(9, 9, kColours[3]));  // not used by a strip
  ExpectPainted(strip, {{0, 11, 6}, {2, 0, 6}, {3, 6, 8}, {34, 11, 8}, {35, 11, 7}, {39, 0, 7}});
}

TEST(SkinnedWindow, MagentaInTheSkinCutsTheWindow) {
  Final<SkinnedWindow> skin;
  for (int i = 0; i < 9; ++i) {
    skin.SetSlice(i, Slice(4, 4, kColours[i], i == 3 ? 2 : 0));
  }
  ASSERT_TRUE(skin.Create("skin", nullptr, 0, AttachNone, nullptr, 0, nullptr));
  SetWindowPos(skin.Handle(), nullptr, 30, 30, 20, 16, SWP_NOZORDER | SWP_SHOWWINDOW);
  UpdateWindow(skin.Handle());
  const OptionalRegion shape = WindowShape(skin.Handle());
  ASSERT_TRUE(shape.has_value());
  EXPECT_FALSE(shape->Contains(0, 0));
  EXPECT_FALSE(shape->Contains(1, 0));
  EXPECT_TRUE(shape->Contains(2, 0));
  EXPECT_TRUE(shape->Contains(19, 15));
}

TEST(SkinnedWindow, SlicesAreReleasedWithTheObject) {
  HBITMAP given[9];
  HWND hwnd = nullptr;
  {
    Final<SkinnedWindow> skin;
    for (int i = 0; i < 9; ++i) {
      given[i] = Slice(2, 2, kColours[i]);
      skin.SetSlice(i, given[i]);
    }
    // A replaced slice goes at once.
    HBITMAP replacement = Slice(2, 2, kColours[0]);
    skin.SetSlice(4, replacement);
    EXPECT_FALSE(Alive(given[4]));
    given[4] = replacement;
    ASSERT_TRUE(skin.Create("skin", nullptr, 0, AttachNone, nullptr, 0, nullptr));
    hwnd = skin.Handle();
  }
  EXPECT_FALSE(IsWindow(hwnd));
  for (HBITMAP b : given) {
    EXPECT_FALSE(Alive(b));
  }
}

TEST(SkinnedWindow, ABitmapSetAsASecondSliceBelongsToThatSliceAlone) {
  HBITMAP shared = Slice(2, 2, kColours[5]);
  HBITMAP other = Slice(2, 2, kColours[1]);
  {
    Final<SkinnedWindow> skin;
    skin.width = 10;
    skin.height = 10;
    skin.SetSlice(2, shared);  // bottom-right corner
    skin.SetSlice(5, shared);  // taken over by the top-right one
    // The earlier holder paints nothing.
    ExpectPainted(skin, {{9, 0, 5}, {9, 9, -1}});
    // The earlier holder's next bitmap deletes nothing the other slice holds.
    skin.SetSlice(2, other);
    ASSERT_TRUE(Alive(shared));
    ExpectPainted(skin, {{9, 0, 5}, {9, 9, 1}});
  }
  EXPECT_FALSE(Alive(shared));
  EXPECT_FALSE(Alive(other));
}

TEST(SkinnedWindow, SettingASliceToTheBitmapItHoldsKeepsIt) {
  Final<SkinnedWindow> skin;
  HBITMAP slice = Slice(3, 2, kColours[8]);
  skin.SetSlice(8, slice);
  skin.SetSlice(8, slice);
  BITMAP bm;
  ASSERT_NE(GetObjectW(slice, sizeof bm, &bm), 0);
  EXPECT_EQ(bm.bmWidth, 3);
  skin.width = 6;
  skin.height = 4;
  ExpectPainted(skin, {{5, 3, 8}});
}

}  // namespace
}  // namespace lexidrop::testing
