// The resources as the program gets them from its own module: what the paint
// code and the buttons rely on, checked after windres has compiled them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

HINSTANCE Module() {
  return GetModuleHandleA(nullptr);
}

struct Dib {
  int width = 0;
  int height = 0;
  int bits = 0;
  RGBQUAD color253 = {};
  int colors = 0;
};

Dib LoadDib(int id) {
  Dib d;
  HBITMAP bmp = static_cast<HBITMAP>(
      LoadImageA(Module(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (bmp == nullptr) {
    return d;
  }
  DIBSECTION ds;
  if (GetObjectA(bmp, sizeof ds, &ds) == sizeof ds) {
    d.width = ds.dsBmih.biWidth;
    d.height = ds.dsBmih.biHeight;
    d.bits = ds.dsBmih.biBitCount;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    RGBQUAD table[256];
    d.colors = static_cast<int>(GetDIBColorTable(dc, 0, 256, table));
    if (d.colors > 253) {
      d.color253 = table[253];
    }
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  DeleteObject(bmp);
  return d;
}

TEST(Resources, FramesAndLabelsAre8BitWithMagentaAt253) {
  struct Expected {
    int id, width, height;
  };
  Expected all[18 - 0] = {};
  int n = 0;
  for (int id = 129; id <= 140; ++id) {
    all[n++] = {id, 349, 202};
  }
  const Expected labels[] = {{141, 101, 16}, {142, 64, 16},  {143, 61, 16},
                             {144, 61, 16},  {145, 101, 16}, {146, 64, 16}};
  for (const Expected& e : labels) {
    all[n++] = e;
  }
  for (const Expected& e : all) {
    SCOPED_TRACE(e.id);
    const Dib d = LoadDib(e.id);
    EXPECT_EQ(d.width, e.width);
    EXPECT_EQ(d.height, e.height);
    EXPECT_EQ(d.bits, 8);
    EXPECT_EQ(d.colors, 256);
    EXPECT_EQ(d.color253.rgbRed, 255);
    EXPECT_EQ(d.color253.rgbGreen, 0);
    EXPECT_EQ(d.color253.rgbBlue, 255);
  }
  // The paint code's own loading path: a device bitmap of the frame's size.
  HBITMAP ddb = LoadBitmapA(Module(), MAKEINTRESOURCEA(131));
  ASSERT_NE(ddb, nullptr);
  BITMAP bm;
  GetObjectA(ddb, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 349);
  EXPECT_EQ(bm.bmHeight, 202);
  DeleteObject(ddb);
}

TEST(Resources, TooltipStringsAreWindows1252) {
  const char* expected[] = {
      "Hier klicken um die rechte Maustaste als Start f\xFCr das Lexidrop auszuw\xE4hlen",
      "Hier klicken um die rechte Maustaste mit gedr\xFC"
      "ckter Shift- (Umschlat-) Taste als Start f\xFCr das Lexidrop auszuw\xE4hlen",
      "Hier klicken um die mittlere Maustaste als Start f\xFCr das Lexidrop auszuw\xE4hlen",
  };
  for (int id = 1; id <= 3; ++id) {
    char text[256] = {};
    const int length = LoadStringA(Module(), static_cast<UINT>(id), text, sizeof text);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), expected[id - 1]) << id;
  }
}

TEST(Resources, IconHasItsLargeAndSmallImage) {
  for (int size : {32, 16}) {
    HICON icon =
        static_cast<HICON>(LoadImageA(Module(), MAKEINTRESOURCEA(128), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask;
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, size);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    DestroyIcon(icon);
  }
  // The exact sizes are stored, not scaled from another image.
  HRSRC group = FindResourceA(Module(), MAKEINTRESOURCEA(128), MAKEINTRESOURCEA(14));
  ASSERT_NE(group, nullptr);
  auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(Module(), group)));
  ASSERT_NE(dir, nullptr);
  const WORD count = static_cast<WORD>(dir[4] | dir[5] << 8);
  ASSERT_EQ(count, 2);
  // GRPICONDIRENTRY: 14 bytes each after the 6-byte header; width first.
  EXPECT_EQ(dir[6] + dir[6 + 14], 32 + 16);
  EXPECT_EQ(dir[6 + 6] | dir[6 + 7] << 8, 4);  // bits per pixel of the first
}

}  // namespace
