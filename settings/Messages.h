// The registered window messages between the start screen and the resident
// program. Message numbers are known only at run time and are never stored:
// every use registers the name again. (The image buttons' click notice, a
// message from a button to its owner, is the buttons' own: controls/
// ClickNotice.h.)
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

unsigned RegisterQueryRunningMessage(Messenger& messenger);
unsigned RegisterConfigChangeMessage(Messenger& messenger);

}  // namespace lexidrop
