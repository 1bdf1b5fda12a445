// A window shape of our own: a set of pixels held as rectangles, in window
// coordinates (origin at the top-left corner, y growing downwards), each
// rectangle covering [left, right) x [top, bottom). The platform's region
// object is made from it in one call at the Win32 edge.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lexidrop {

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};

// The union of its rectangles. Shapes made by the pixel scan hold disjoint
// rectangles in bands from top to bottom, each band sorted from left to
// right (the order the platform keeps its own regions in, so it takes them
// without sorting); a shape read from a region file keeps the file's
// rectangles as they were, overlaps included.
struct Region {
  std::vector<Rect> rects;

  bool IsEmpty() const;
  bool Contains(std::int32_t x, std::int32_t y) const;
  // The smallest rectangle holding every pixel; all zero when empty.
  Rect Bounds() const;
};

// A shape, or none at all: with none the window keeps its plain rectangle.
using OptionalRegion = std::optional<Region>;

// Collects a shape row by row, from the top row down, each row given as
// sorted, disjoint [left, right) runs. A row whose runs equal the row above
// it widens that row's band instead of adding rectangles, so a face with
// long straight sides costs a handful of rectangles, not one per row.
class BandedRegionBuilder {
 public:
  struct Run {
    std::int32_t left;
    std::int32_t right;
  };

  void AddRow(std::int32_t y, const std::vector<Run>& runs);
  Region Finish();

 private:
  Region region_;
  std::vector<Run> bandRuns_;
  std::size_t bandStart_ = 0;  // index of the last band's first rectangle
  std::int32_t bandBottom_ = 0;
  bool haveBand_ = false;
};

}  // namespace lexidrop
