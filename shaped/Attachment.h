// How a skinned window takes its place from a reference window.
// Never switched on by the start screen: its buttons are made with AttachNone.
#pragma once

#include <cstdint>

namespace lexidrop {

enum AttachMode : std::int32_t {
  AttachNone = 0,
  AttachTop = 1,
  AttachLeft = 2,
  AttachRight = 3,
  AttachBottom = 4,
  // 5 names nothing and, like every unnamed value, leaves the place alone.
  AttachTopRight = 6,
  AttachBottomLeft = 7,
  AttachBottomRight = 8,
  AttachOutsideLeft = 9,
  AttachFill = 666,
};

struct Placement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Where a window placed as `self` goes when attached by `mode` to a
// reference placed as `reference`. Modes 1 to 8 and AttachFill give
// positions in the reference's own client coordinates (for a child of the
// reference); AttachOutsideLeft gives one beside the reference, in the
// coordinates the reference's own position is given in (for a sibling).
Placement AttachedPlacement(std::int32_t mode, const Placement& self, const Placement& reference);

}  // namespace lexidrop
