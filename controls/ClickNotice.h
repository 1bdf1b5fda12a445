// The click notice of an image button: a registered window message that the
// plain button posts to its owner right after its WM_COMMAND, wParam 0,
// lParam 0. Every caption names a message of its own.
#pragma once

#include <string>

namespace lexidrop {

constexpr char kButtonClickedPrefix[] = "LDPAPI_MSG_BUTTON";
constexpr char kButtonClickedSuffix[] = "CLICKED";

// The notice's name for a caption: prefix, the caption character for
// character, suffix, with nothing between them.
std::string ButtonClickedMessageName(const std::string& caption);

}  // namespace lexidrop
