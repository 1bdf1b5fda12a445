// Telling the twelve frames apart on a captured image. An image is a run of
// 0x00RRGGBB pixels (the top byte is ignored), all images of one size. Two
// images are as far apart as the number of pixels in which they differ; a
// capture is a frame when it lies within a tolerance of that frame's
// reference, and the tolerance is kept below half the distance of the two
// closest references, so no capture can lie within it of two frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexidrop::bench {

struct FrameImage {
  int id;
  std::vector<std::uint32_t> pixels;
};

// Pixels in which `a` and `b` differ, counting stops once above `limit`.
// With `compared`, only the pixels it marks non-zero count.
std::size_t PixelDistance(const std::uint32_t* a, const std::uint32_t* b, std::size_t count,
                          std::size_t limit, const std::uint8_t* compared = nullptr);

class FrameMatcher {
 public:
  // All references must have the same number of pixels; ids must not be 0.
  // `compared`, when given, has one entry per pixel: 0 for a pixel that no
  // comparison looks at (where windows are laid over a frame).
  explicit FrameMatcher(std::vector<FrameImage> references,
                        std::vector<std::uint8_t> compared = {});

  // False when two references are identical (or of different sizes): the
  // frames then cannot all be told apart.
  bool Usable() const { return usable_; }
  // The closest pair of references and their distance.
  std::size_t ClosestDistance() const { return closestDistance_; }
  int ClosestFirst() const { return closestFirst_; }
  int ClosestSecond() const { return closestSecond_; }
  // Largest distance at which a capture still counts as a frame.
  std::size_t Tolerance() const { return tolerance_; }
  std::size_t PixelCount() const { return pixelCount_; }

  // The id of the one frame within tolerance of `pixels`, or 0 when none is.
  // `hint` is tried first (the frame seen last, usually still shown).
  int Identify(const std::uint32_t* pixels, int hint = 0) const;

 private:
  std::size_t Distance(const std::uint32_t* a, const std::uint32_t* b, std::size_t limit) const;

  std::vector<FrameImage> references_;
  std::vector<std::uint8_t> compared_;
  std::size_t pixelCount_ = 0;
  std::size_t closestDistance_ = 0;
  int closestFirst_ = 0;
  int closestSecond_ = 0;
  std::size_t tolerance_ = 0;
  bool usable_ = false;
};

}  // namespace lexidrop::bench
