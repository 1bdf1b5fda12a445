// Where the pieces of a skinned face go. Nine slices: four corners at their
// natural size, four edges and a centre stretched between them. Three
// slices: two ends and a middle, all stretched to the window's height.
// Never switched on by the start screen: its image buttons draw their own faces.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace lexidrop {

constexpr int kSliceCount = 9;

struct SliceSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct SliceDraw {
  int index = 0;  // which slice
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Copied at natural size (width and height are then the slice's own) or
  // the whole slice stretched to width x height.
  bool stretch = false;
};

// The pieces of a `width` x `height` face in painting order. With
// `nineSlices` the nine-slice layout, else the three-slice strip (slices 6,
// 8 and 7). Sizes are passed on as computed: a window narrower than its
// corners gives the pieces between them a negative width, and what that
// paints is the platform's stretch's business.
std::vector<SliceDraw> SliceLayout(bool nineSlices, const std::array<SliceSize, kSliceCount>& sizes,
                                   std::int32_t width, std::int32_t height);

}  // namespace lexidrop
