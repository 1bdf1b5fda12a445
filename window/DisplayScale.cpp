#include "window/DisplayScale.h"

#include <cstdint>

namespace lexidrop {
namespace {

// Beyond eight times the largest set no screen exists; a DPI that large is
// shown at the largest scale there is.
constexpr std::int32_t kLargestFactor = 8;

std::int64_t Distance(std::int64_t a, std::int64_t b) {
  return a > b ? a - b : b - a;
}

}  // namespace

DisplayScale DisplayScale::ForDpi(std::int32_t dpi) {
  DisplayScale best;
  if (dpi <= 0) {
    return best;
  }
  best.dpi_ = dpi;
  std::int64_t bestShown = kBaseDpi;
  // In order of factor, then of set: among scales that show the same size
  // (100 % doubled is 200 %) the first, the larger set, stays.
  for (std::int32_t factor = 1; factor <= kLargestFactor; ++factor) {
    for (std::int32_t i = 0; i < kPictureSetCount; ++i) {
      const std::int64_t shown =
          static_cast<std::int64_t>(kBaseDpi) * kPictureSetPercents[i] / 100 * factor;
      const std::int64_t nearer = Distance(shown, dpi) - Distance(bestShown, dpi);
      if (nearer < 0 || (nearer == 0 && shown > bestShown)) {
        best.setIndex_ = i;
        best.factor_ = factor;
        bestShown = shown;
      }
    }
  }
  return best;
}

std::int32_t DisplayScale::Layout(std::int32_t value) const {
  // Half up, also below zero: floor((value * percent + 50) / 100).
  const std::int64_t scaled = static_cast<std::int64_t>(value) * SetPercent() + 50;
  std::int64_t rounded = scaled / 100;
  if (scaled % 100 < 0) {
    --rounded;
  }
  return static_cast<std::int32_t>(rounded * factor_);
}

}  // namespace lexidrop
