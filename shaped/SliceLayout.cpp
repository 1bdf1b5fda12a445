/*
 * Turns the nine slices' natural sizes into the place and size of each piece of a W x H face,
 * listed in the order they are painted.
 */
#include "shaped/SliceLayout.h"

namespace lexidrop {

std::vector<SliceDraw> SliceLayout(bool nineSlices, const std::array<SliceSize, kSliceCount>& s,
                                   std::int32_t W, std::int32_t H) {
  // Sizes are looked up by slice index, so the layout below reads as index arithmetic.
  const auto w = [&s](int i) { return s[static_cast<std::size_t>(i)].width; };
  const auto h = [&s](int i) { return s[static_cast<std::size_t>(i)].height; };
  // Three-slice strip, e.g. W = 100, w(6) = 10, w(7) = 12: the left end is 0 to 10, the middle
  // starts at 10 and is 100 - 10 - 12 = 78 wide, and the right end starts at 88.
  if (!nineSlices) {
    return {
        {6, 0, 0, w(6), H, true},
        {8, w(6), 0, W - w(6) - w(7), H, true},
        {7, W - w(7), 0, w(7), H, true},
    };
  }
  // Corners 3 (top-left), 5 (top-right), 0 (bottom-left), 2 (bottom-right);
  // edges 4 (top), 6 (left), 7 (right), 1 (bottom); centre 8.
  return {
      {3, 0, 0, w(3), h(3), false},
      {4, w(3), 0, W - w(3) - w(5), h(4), true},
      {5, W - w(5), 0, w(5), h(5), false},
      {6, 0, h(3), w(6), H - h(3) - h(0), true},
      {8, w(3), h(3), W - w(3) - w(5), H - h(3) - h(0), true},
      {7, W - w(7), h(5), w(7), H - h(5) - h(2), true},
      {0, 0, H - h(0), w(0), h(0), false},
      {1, w(0), H - h(1), W - w(0) - w(2), h(1), true},
      {2, W - w(2), H - h(2), w(2), h(2), false},
  };
}

}  // namespace lexidrop
