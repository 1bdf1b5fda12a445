// A shaped window told to take its shape from a region file: a valid file
// gives exactly its region; a missing or broken one leaves the window
// rectangular and painted.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/win32/ShapedTestWindows.h"

namespace lexidrop::testing {
namespace {

std::string TempPath(const char* name) {
  wchar_t dir[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, dir);
  return CarriedFromWide(dir) + name;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE f = CreateFileW(WideFromCarried(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  if (!bytes.empty()) {
    ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  CloseHandle(f);
}

std::vector<std::uint8_t> Record(const std::vector<RECT>& rects, DWORD count) {
  RGNDATAHEADER h = {};
  h.dwSize = sizeof h;
  h.iType = RDH_RECTANGLES;
  h.nCount = count;
  h.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  std::vector<std::uint8_t> out(sizeof h + rects.size() * sizeof(RECT));
  std::memcpy(out.data(), &h, sizeof h);
  if (!rects.empty()) {
    std::memcpy(out.data() + sizeof h, rects.data(), rects.size() * sizeof(RECT));
  }
  return out;
}

// The shape of a 40 x 30 popup at (60, 60) told to take it from the file
// at `path`. The popup is painted, shaped or not.
OptionalRegion ShapeFromFile(const std::string& path) {
  Final<FaceWindow> window;
  window.face = [](FaceWindow& w, HDC dc) {
    PaintFace(dc, w.width, w.height, [](int, int) { return false; });
  };
  EXPECT_TRUE(window.Create("file", nullptr, 0, 0, nullptr));
  window.useRegionFile = 1;
  window.regionFile = path;
  SetWindowPos(window.Handle(), nullptr, 60, 60, 40, 30, SWP_NOZORDER | SWP_SHOWWINDOW);
  UpdateWindow(window.Handle());
  EXPECT_EQ(window.draws, 1);
  EXPECT_EQ(window.regionBuilt, 1);
  OptionalRegion shape = WindowShape(window.Handle());
  if (!shape) {
    EXPECT_EQ(Screen(RECT{95, 85, 96, 86})[0], 0xFFFFFFu);  // the whole rectangle shows
  }
  return shape;
}

TEST(RegionFileWindow, AValidFileIsTheShapeAsItIsAndAMissingOrBrokenOneLeavesARectangle) {
  const std::string path = TempPath("lexidrop-shape.rgn");
  WriteBytes(path, Record({RECT{0, 0, 10, 10}}, 1));
  const OptionalRegion shape = ShapeFromFile(path);
  ASSERT_TRUE(shape.has_value());
  Region expected;
  expected.rects = {{0, 0, 10, 10}};
  EXPECT_EQ(Pixels(*shape, 40, 30), Pixels(expected, 40, 30));

  EXPECT_FALSE(ShapeFromFile(TempPath("lexidrop-no-such-file.rgn")).has_value());
  std::vector<std::uint8_t> shortHeader = Record({}, 0);
  shortHeader.resize(20);
  std::vector<std::uint8_t> wrongType = Record({RECT{0, 0, 5, 5}}, 1);
  wrongType[4] = 2;
  const std::vector<std::vector<std::uint8_t>> broken = {
      {},
      shortHeader,
      wrongType,
      Record({RECT{0, 0, 5, 5}}, 2),           // more rectangles than bytes
      Record({RECT{0, 0, 5, 5}}, 0x10000001),  // a count that wraps at 32 bits
      Record({RECT{0, 0, 5, 1 << 28}}, 1),     // beyond the platform's range
  };
  for (std::size_t i = 0; i < broken.size(); ++i) {
    WriteBytes(path, broken[i]);
    EXPECT_FALSE(ShapeFromFile(path).has_value()) << i;
  }
  DeleteFileW(WideFromCarried(path).c_str());
}

}  // namespace
}  // namespace lexidrop::testing
