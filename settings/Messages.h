// The registered window messages between the start screen, its buttons and
// the resident program. Message numbers are known only at run time and are
// never stored: every use registers the name again.
#pragma once

#include <string>

#include "settings/Messenger.h"

namespace lexidrop {

// Start command -> resident program's window (hwndPopupbox), sent and waited
// for; wParam 0, lParam 0. A non-zero answer means the resident program runs.
constexpr char kQueryRunningMessageName[] = "LDPAPI_MSG_QUERYRUNNING";

// Settings store -> resident program's window (hwndPopupbox), sent after all
// changed values are written; wParam 0, lParam 0. The answer is ignored.
constexpr char kConfigChangeMessageName[] = "LDPAPI_MSG_CONFIGCHANGE";

// Image button -> its owner window, posted right after its WM_COMMAND;
// wParam 0, lParam 0. The name is prefix + the button's caption + suffix.
constexpr char kButtonClickedPrefix[] = "LDPAPI_MSG_BUTTON";
constexpr char kButtonClickedSuffix[] = "CLICKED";

unsigned RegisterQueryRunningMessage(Messenger& messenger);
unsigned RegisterConfigChangeMessage(Messenger& messenger);
unsigned RegisterButtonClickedMessage(Messenger& messenger, const std::string& caption);

// The click notice's name for a caption, joined without separators.
std::string ButtonClickedMessageName(const std::string& caption);

}  // namespace lexidrop
