// The resources as the program gets them from its own module: what the paint
// code and the buttons rely on, checked after windres has compiled them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "controls/win32/TooltipWindow.h"
#include "window/DisplayScale.h"
#include "window/win32/Owners.h"

namespace lexidrop {
namespace {

HINSTANCE Module() {
  return GetModuleHandleW(nullptr);
}

// A bitmap resource as stored: its header, colour table and pixel codes.
struct StoredBitmap {
  const BITMAPINFOHEADER* header = nullptr;
  const RGBQUAD* colors = nullptr;
  const BYTE* codes = nullptr;
};

StoredBitmap FindBitmap(int id) {
  StoredBitmap b;
  HRSRC found = FindResourceW(Module(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));
  const void* data = found != nullptr ? LockResource(LoadResource(Module(), found)) : nullptr;
  if (data == nullptr) {
    return b;
  }
  b.header = static_cast<const BITMAPINFOHEADER*>(data);
  b.colors = reinterpret_cast<const RGBQUAD*>(static_cast<const BYTE*>(data) + b.header->biSize);
  b.codes = reinterpret_cast<const BYTE*>(b.colors + 256);
  return b;
}

// The palette indices of BI_RLE8 codes, bottom row first, read by the
// letter of the format; empty when a row is not filled exactly.
std::vector<BYTE> DecodeRle8(const BYTE* codes, std::size_t size, int width, int height) {
  std::vector<BYTE> pixels;
  std::vector<BYTE> row;
  for (std::size_t pos = 0; pos + 2 <= size;) {
    const BYTE count = codes[pos];
    const BYTE value = codes[pos + 1];
    pos += 2;
    if (count != 0) {
      row.insert(row.end(), count, value);
    } else if (value == 0 || value == 1) {
      if (static_cast<int>(row.size()) != width) {
        return {};
      }
      pixels.insert(pixels.end(), row.begin(), row.end());
      row.clear();
      if (value == 1) {
        break;
      }
    } else if (value == 2 || pos + value > size) {
      return {};  // a delta leaves pixels to chance
    } else {
      row.insert(row.end(), codes + pos, codes + pos + value);
      pos += value + (value & 1);
    }
  }
  if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  return pixels;
}

// Every frame and label of every scale is stored run-length encoded with
// the palette the paint code relies on, as large as the window lays it out
// at that scale, and LoadBitmapW, the paint code's own loading path, gives a
// device bitmap that reads back pixel for pixel as the stored codes say:
// nothing of the picture is lost on the way through the compression.
TEST(Resources, FramesAndLabelsOfEveryScaleLoadPixelForPixelFromTheirRunLengthCodes) {
  struct Placed {  // at 100 %: a frame fills the window, a label lies on it
    int id;
    Point at;
    Size size;
  };
  std::vector<Placed> placed;
  for (int id = 129; id <= 140; ++id) {
    placed.push_back({id, {0, 0}, {349, 202}});
  }
  placed.insert(placed.end(), {{141, {115, 109}, {101, 16}},
                               {142, {216, 109}, {64, 16}},
                               {143, {54, 109}, {61, 16}},
                               {144, {54, 109}, {61, 16}},
                               {145, {115, 109}, {101, 16}},
                               {146, {216, 109}, {64, 16}}});
  struct Expected {
    int id, width, height;
  };
  std::vector<Expected> all;
  for (int set = 0; set < kPictureSetCount; ++set) {
    const DisplayScale scale = DisplayScale::ForDpi(kBaseDpi * kPictureSetPercents[set] / 100);
    ASSERT_EQ(scale.SetIndex(), set);
    for (const Placed& p : placed) {
      const Size size = scale.Layout(p.at, p.size);
      all.push_back({static_cast<int>(scale.BitmapId(static_cast<std::uint32_t>(p.id))), size.width,
                     size.height});
    }
  }
  const ScreenDc screen;
  for (const Expected& e : all) {
    SCOPED_TRACE(e.id);
    const StoredBitmap stored = FindBitmap(e.id);
    ASSERT_NE(stored.header, nullptr);
    const BITMAPINFOHEADER& h = *stored.header;
    EXPECT_EQ(h.biWidth, e.width);
    EXPECT_EQ(h.biHeight, e.height);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RLE8));
    EXPECT_EQ(h.biClrUsed, 256U);
    EXPECT_EQ(stored.colors[253].rgbRed, 255);
    EXPECT_EQ(stored.colors[253].rgbGreen, 0);
    EXPECT_EQ(stored.colors[253].rgbBlue, 255);
    const std::vector<BYTE> indices = DecodeRle8(stored.codes, h.biSizeImage, e.width, e.height);
    ASSERT_FALSE(indices.empty());

    const BitmapHandle ddb(LoadBitmapW(Module(), MAKEINTRESOURCEW(e.id)));
    ASSERT_TRUE(ddb);
    BITMAPINFO asked = {};
    asked.bmiHeader.biSize = sizeof asked.bmiHeader;
    asked.bmiHeader.biWidth = e.width;
    asked.bmiHeader.biHeight = e.height;  // bottom row first, as the codes
    asked.bmiHeader.biPlanes = 1;
    asked.bmiHeader.biBitCount = 32;
    asked.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> read(indices.size());
    EXPECT_EQ(GetDIBits(screen.get(), ddb.get(), 0, static_cast<UINT>(e.height), read.data(),
                        &asked, DIB_RGB_COLORS),
              e.height);
    int differing = 0;
    for (std::size_t i = 0; i < indices.size(); ++i) {
      const RGBQUAD& want = stored.colors[indices[i]];
      differing += read[i].rgbRed != want.rgbRed || read[i].rgbGreen != want.rgbGreen ||
                   read[i].rgbBlue != want.rgbBlue;
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST(Resources, TooltipStringsAreTheGermanTextAsTheTooltipLoadsIt) {
  const std::u16string expected[] = {
      u"Hier klicken um die rechte Maustaste als Start f\u00FCr das Lexidrop auszuw\u00E4hlen",
      u"Hier klicken um die rechte Maustaste mit gedr\u00FCckter Shift- (Umschlat-) Taste als "
      u"Start f\u00FCr das Lexidrop auszuw\u00E4hlen",
      u"Hier klicken um die mittlere Maustaste als Start f\u00FCr das Lexidrop auszuw\u00E4hlen",
  };
  for (int id = 1; id <= 3; ++id) {
    EXPECT_EQ(LoadResourceString(static_cast<UINT>(id)), expected[id - 1]) << id;
  }
}

// Each size Windows asks for from 100 to 200 % and the large one, stored
// as it is, not scaled from another image.
TEST(Resources, IconHasAnImageForEveryScale) {
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
  for (int size : sizes) {
    HICON icon =
        static_cast<HICON>(LoadImageW(Module(), MAKEINTRESOURCEW(128), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    const BitmapHandle mask(info.hbmMask), color(info.hbmColor);
    BITMAP bits;
    GetObjectW(mask.get(), sizeof bits, &bits);
    EXPECT_EQ(bits.bmWidth, size);
    DestroyIcon(icon);
  }
  HRSRC group = FindResourceW(Module(), MAKEINTRESOURCEW(128), MAKEINTRESOURCEW(14));
  ASSERT_NE(group, nullptr);
  auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(Module(), group)));
  ASSERT_NE(dir, nullptr);
  const WORD count = static_cast<WORD>(dir[4] | dir[5] << 8);
  ASSERT_EQ(count, 8);
  for (int i = 0; i < count; ++i) {
    // GRPICONDIRENTRY: 14 bytes each after the 6-byte header; width first,
    // 0 for 256; bits per pixel at 6.
    const BYTE* entry = dir + 6 + 14 * i;
    EXPECT_EQ(entry[0] == 0 ? 256 : entry[0], sizes[i]);
    EXPECT_EQ(entry[6] | entry[7] << 8, sizes[i] == 256 ? 32 : 4);
  }
}

}  // namespace
}  // namespace lexidrop
