#include "settings/Messages.h"

namespace lexidrop {

unsigned RegisterQueryRunningMessage(Messenger& messenger) {
  return messenger.RegisterMessage(kQueryRunningMessageName);
}

unsigned RegisterConfigChangeMessage(Messenger& messenger) {
  return messenger.RegisterMessage(kConfigChangeMessageName);
}

std::string ButtonClickedMessageName(const std::string& caption) {
  return kButtonClickedPrefix + caption + kButtonClickedSuffix;
}

unsigned RegisterButtonClickedMessage(Messenger& messenger, const std::string& caption) {
  return messenger.RegisterMessage(ButtonClickedMessageName(caption));
}

}  // namespace lexidrop
