/*
 * Turns Region values into platform regions and reads region files from disk. CreatePlatformRegion
 * packs the non-empty rectangles into one RGNDATA record for ExtCreateRegion. ReadRegionFile
 * checks the file's size, reads the whole file into memory and leaves the parsing to
 * ReadRegionData.
 */
#include "shaped/win32/PlatformRegion.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "shaped/RegionData.h"
#include "text/win32/WideText.h"
#include "window/win32/Owners.h"

namespace lexidrop {
HRGN CreatePlatformRegion(const Region& region) {
  std::vector<RECT> rects;
  rects.reserve(region.rects.size());
  for (const Rect& r : region.rects) {
    // Empty rectangles are dropped, so the record counts only rectangles that hold pixels.
    if (!r.IsEmpty()) {
      rects.push_back(RECT{r.left, r.top, r.right, r.bottom});
    }
  }
  // No pixels at all still gives a real, empty region for the caller to own, not null.
  if (rects.empty()) {
    return CreateRectRgn(0, 0, 0, 0);
  }
  const std::size_t rectBytes = rects.size() * sizeof(RECT);
  // The record is the header directly followed by the rectangles, e.g. 3 rectangles make 32 + 3 *
  // 16 = 80 bytes.
  std::vector<unsigned char> record(sizeof(RGNDATAHEADER) + rectBytes);
  RGNDATAHEADER header = {};
  header.dwSize = sizeof(RGNDATAHEADER);
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<DWORD>(rects.size());
  header.nRgnSize = static_cast<DWORD>(rectBytes);
  const Rect bounds = region.Bounds();
  header.rcBound = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
  std::memcpy(record.data(), &header, sizeof header);
  std::memcpy(record.data() + sizeof header, rects.data(), rectBytes);
  return ExtCreateRegion(nullptr, static_cast<DWORD>(record.size()),
                         reinterpret_cast<const RGNDATA*>(record.data()));
}

OptionalRegion ReadRegionFile(const std::string& path) {
  // The path is UTF-8: a folder named outside the code page still opens.
  KernelHandle file(CreateFileW(WideFromCarried(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    return std::nullopt;
  }
  LARGE_INTEGER length = {};
  // The size is checked before anything is allocated: a negative length or one over the limit
  // gives no region, and no byte is read.
  if (!GetFileSizeEx(file.get(), &length) || length.QuadPart < 0 ||
      static_cast<unsigned long long>(length.QuadPart) > kMaxRegionFileBytes) {
    return std::nullopt;
  }
  // A zero-length file skips the loop, and ReadRegionData is handed an empty buffer.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD got = 0;
    // ReadFile may deliver fewer bytes than asked, so each read continues from where the last one
    // stopped.
    if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got,
                  nullptr) ||
        got == 0) {
      return std::nullopt;  // unreadable, or shorter than it said
    }
    done += got;
  }
  return ReadRegionData(bytes.data(), bytes.size());
}

}  // namespace lexidrop
