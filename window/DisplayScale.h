// How large the program draws itself on a screen of a given DPI: which set
// of pictures it shows, how often it doubles their pixels, and where every
// place and size of the 100 % layout goes. Every window asks here, so that a
// picture and the window or button showing it agree to the pixel; the
// picture generator (tools/make_pictures.py) rounds by the same rule.
#pragma once

#include <cstdint>

#include "window/Geometry.h"

namespace lexidrop {

// 100 %: the DPI at which the layout's pixels are the screen's.
constexpr std::int32_t kBaseDpi = 96;

// The scales the pictures are drawn at, in percent. The pictures of set i
// have the resource ids of the 100 % set plus i * kPictureSetIdStep.
constexpr std::int32_t kPictureSetPercents[] = {100, 125, 150, 175, 200};
constexpr std::int32_t kPictureSetCount = 5;
constexpr std::uint32_t kPictureSetIdStep = 1000;

class DisplayScale {
 public:
  // 100 % at 96 DPI.
  DisplayScale() = default;

  // The set nearest to `dpi` (a tie goes to the larger set) when `dpi` is
  // up to 200 %; above that, a set doubled pixel for pixel (250 % shows
  // 125 % doubled, 300 % 150 %, 400 % 200 %), tripled beyond 400 %, and so
  // on, whichever comes nearest. Pixels are only ever repeated, never
  // smoothed: the picture stays as crisp as its set. A DPI of 0 or less
  // (the system would not say) is taken as 96.
  static DisplayScale ForDpi(std::int32_t dpi);

  // The DPI this scale was chosen for, and what it shows there.
  std::int32_t Dpi() const { return dpi_; }
  std::int32_t SetIndex() const { return setIndex_; }
  std::int32_t SetPercent() const { return kPictureSetPercents[setIndex_]; }
  std::int32_t PixelFactor() const { return factor_; }

  // The resource id of picture `id` of the 100 % set in the set shown.
  std::uint32_t BitmapId(std::uint32_t id) const {
    return id + static_cast<std::uint32_t>(setIndex_) * kPictureSetIdStep;
  }

  // A place of the 100 % layout on the screen: the set's percentage of it,
  // rounded half up, times the pixel factor. The one rounding rule.
  std::int32_t Layout(std::int32_t value) const;
  Point Layout(Point p) const { return Point{Layout(p.x), Layout(p.y)}; }
  // A size of the 100 % layout, at `at`: its edges are places, scaled each,
  // so that boxes that meet at 100 % meet at every scale.
  Size Layout(Point at, Size size) const {
    return Size{Layout(at.x + size.width) - Layout(at.x),
                Layout(at.y + size.height) - Layout(at.y)};
  }

  bool operator==(const DisplayScale& o) const {
    return dpi_ == o.dpi_ && setIndex_ == o.setIndex_ && factor_ == o.factor_;
  }
  bool operator!=(const DisplayScale& o) const { return !(*this == o); }

 private:
  std::int32_t dpi_ = kBaseDpi;
  std::int32_t setIndex_ = 0;
  std::int32_t factor_ = 1;
};

}  // namespace lexidrop
