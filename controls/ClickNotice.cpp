/*
 * Builds a caption's click-notice message name by joining prefix, caption and suffix.
 */
#include "controls/ClickNotice.h"

namespace lexidrop {

std::string ButtonClickedMessageName(const std::string& caption) {
  return kButtonClickedPrefix + caption + kButtonClickedSuffix;
}

}  // namespace lexidrop
