/*
 * Turns each shared message name into its run-time number through the messenger, registering again
 * at every call.
 */
#include "settings/Messages.h"

namespace lexidrop {

// Answers 0 when registration fails; equal names always give equal numbers.
unsigned RegisterQueryRunningMessage(Messenger& messenger) {
  return messenger.RegisterMessage(kQueryRunningMessageName);
}

unsigned RegisterConfigChangeMessage(Messenger& messenger) {
  return messenger.RegisterMessage(kConfigChangeMessageName);
}

}  // namespace lexidrop
