/*
 * Names the reference frame a captured image shows by counting the pixels in which the image and
 * each reference differ, optionally only where a mask is nonzero. The constructor requires every
 * reference to have the same pixel count and a nonzero id. It finds the closest pair of references
 * and sets the match tolerance to a quarter of their distance. Identify tries the hinted frame
 * first, then the rest, and returns 0 when none is close enough.
 */
#include "benchmarks/FrameMatch.h"

#include <limits>
#include <utility>

namespace lexidrop::bench {

std::size_t PixelDistance(const std::uint32_t* a, const std::uint32_t* b, std::size_t count,
                          std::size_t limit, const std::uint8_t* compared) {
  std::size_t differing = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The 0x00FFFFFF mask leaves the top byte of each pixel out of the comparison.
    if (((a[i] ^ b[i]) & 0x00FFFFFFu) != 0 && (compared == nullptr || compared[i] != 0)) {
      // Stops once past the limit, so a result of limit + 1 only means too far.
      if (++differing > limit) {
        break;
      }
    }
  }
  return differing;
}

FrameMatcher::FrameMatcher(std::vector<FrameImage> references, std::vector<std::uint8_t> compared)
    : references_(std::move(references)), compared_(std::move(compared)) {
  if (references_.empty()) {
    return;
  }
  pixelCount_ = references_.front().pixels.size();
  usable_ = pixelCount_ > 0 && (compared_.empty() || compared_.size() == pixelCount_);
  for (const FrameImage& reference : references_) {
    if (reference.pixels.size() != pixelCount_ || reference.id == 0) {
      usable_ = false;
    }
  }
  if (!usable_) {
    return;
  }
  closestDistance_ = std::numeric_limits<std::size_t>::max();
  for (std::size_t i = 0; i < references_.size(); ++i) {
    for (std::size_t j = i + 1; j < references_.size(); ++j) {
      // With the limit at pixelCount_ the count never stops early, so d is the full distance.
      const std::size_t d =
          Distance(references_[i].pixels.data(), references_[j].pixels.data(), pixelCount_);
      if (d < closestDistance_) {
        closestDistance_ = d;
        closestFirst_ = references_[i].id;
        closestSecond_ = references_[j].id;
      }
    }
  }
  if (references_.size() == 1) {
    // A single frame has no neighbour to keep apart from.
    closestDistance_ = pixelCount_;
  }
  // Two identical references would make matching ambiguous. With a closest distance of 400 the
  // tolerance is 100: an image within 100 of one frame is at least 300 from every other, so at
  // most one frame can match.
  usable_ = closestDistance_ > 0;
  // A quarter of the closest distance: well inside the half that keeps
  // matches unique, and wide enough for a few stray pixels.
  tolerance_ = closestDistance_ / 4;
}

std::size_t FrameMatcher::Distance(const std::uint32_t* a, const std::uint32_t* b,
                                   std::size_t limit) const {
  return PixelDistance(a, b, pixelCount_, limit, compared_.empty() ? nullptr : compared_.data());
}

int FrameMatcher::Identify(const std::uint32_t* pixels, int hint) const {
  if (!usable_) {
    return 0;
  }
  // A hint that misses is skipped in the full scan below, which never checks it twice.
  if (hint != 0) {
    for (const FrameImage& reference : references_) {
      if (reference.id == hint) {
        if (Distance(pixels, reference.pixels.data(), tolerance_) <= tolerance_) {
          return hint;
        }
        break;
      }
    }
  }
  for (const FrameImage& reference : references_) {
    if (reference.id != hint &&
        Distance(pixels, reference.pixels.data(), tolerance_) <= tolerance_) {
      return reference.id;
    }
  }
  // No reference may carry id 0, so 0 here always means no match.
  return 0;
}

}  // namespace lexidrop::bench
