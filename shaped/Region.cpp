/*
 * Implements queries over a region's rectangle list and a builder that merges equal consecutive
 * rows into bands. The queries treat the list as a union. IsEmpty and Bounds skip rectangles with
 * no area, and Contains tests each rectangle's half-open extent. The builder remembers the last
 * band's runs, its first rectangle index and its bottom. A matching row only lowers that band's
 * bottoms; any other row starts a new band.
 */
#include "shaped/Region.h"

#include <algorithm>

namespace lexidrop {

bool Region::IsEmpty() const {
  return std::all_of(rects.begin(), rects.end(), [](const Rect& r) { return r.IsEmpty(); });
}

bool Region::Contains(std::int32_t x, std::int32_t y) const {
  return std::any_of(rects.begin(), rects.end(), [x, y](const Rect& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

Rect Region::Bounds() const {
  Rect bounds;
  // The first non-empty rectangle seeds the bounds, so the all-zero default never drags the origin
  // into the min and max.
  bool first = true;
  for (const Rect& r : rects) {
    if (r.IsEmpty()) {
      continue;
    }
    if (first) {
      bounds = r;
      first = false;
      continue;
    }
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

void BandedRegionBuilder::AddRow(std::int32_t y, const std::vector<Run>& runs) {
  // An empty row adds nothing, but bandBottom_ then lags behind, so the next non-empty row starts
  // a new band.
  if (runs.empty()) {
    return;
  }
  // Only a row directly below the band can join it; after a skipped row, equal runs still start a
  // new band.
  const bool sameRuns =
      haveBand_ && bandBottom_ == y && runs.size() == bandRuns_.size() &&
      std::equal(runs.begin(), runs.end(), bandRuns_.begin(),
                 [](const Run& a, const Run& b) { return a.left == b.left && a.right == b.right; });
  if (sameRuns) {
    for (std::size_t i = bandStart_; i < region_.rects.size(); ++i) {
      region_.rects[i].bottom = y + 1;
    }
    bandBottom_ = y + 1;
    return;
  }
  bandStart_ = region_.rects.size();
  bandBottom_ = y + 1;
  bandRuns_ = runs;
  haveBand_ = true;
  for (const Run& run : runs) {
    region_.rects.push_back(Rect{run.left, y, run.right, y + 1});
  }
}

Region BandedRegionBuilder::Finish() {
  // Hands the rectangles out and clears the band state, so the builder can collect a fresh shape.
  Region done = std::move(region_);
  region_ = Region{};
  bandRuns_.clear();
  bandStart_ = 0;
  haveBand_ = false;
  return done;
}

}  // namespace lexidrop
