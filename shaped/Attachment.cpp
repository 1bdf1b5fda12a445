/*
 * Computes where an attached window goes. It copies the window's own placement and overwrites only
 * the fields that its mode ties to the reference. Any mode not listed, including AttachNone and 5,
 * returns the copy unchanged. Edge modes stretch to the reference's full width or height. Corner
 * modes keep the window's size and set only its offset: with a reference width of 300 and an own
 * width of 80, AttachTopRight gives x = 220.
 */
#include "shaped/Attachment.h"

namespace lexidrop {

Placement AttachedPlacement(std::int32_t mode, const Placement& self, const Placement& r) {
  Placement p = self;
  switch (mode) {
    case AttachTop:
      p.x = 0;
      p.y = 0;
      p.width = r.width;
      break;
    case AttachLeft:
      p.x = 0;
      p.y = 0;
      p.height = r.height;
      break;
    case AttachRight:
      p.x = r.width - self.width;
      p.y = 0;
      p.height = r.height;
      break;
    case AttachBottom:
      p.x = 0;
      p.y = r.height - self.height;
      p.width = r.width;
      break;
    case AttachTopRight:
      p.x = r.width - self.width;
      p.y = 0;
      break;
    case AttachBottomLeft:
      p.x = 0;
      p.y = r.height - self.height;
      break;
    case AttachBottomRight:
      p.x = r.width - self.width;
      p.y = r.height - self.height;
      break;
    // This is the only mode that reads the reference's x and y; every other mode uses just its
    // size.
    case AttachOutsideLeft:
      p.x = r.x - self.width;
      p.y = r.y;
      break;
    case AttachFill:
      p.x = 0;
      p.y = 0;
      p.width = r.width;
      p.height = r.height;
      break;
    default:
      break;
  }
  return p;
}

}  // namespace lexidrop
