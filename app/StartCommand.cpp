#include "app/StartCommand.h"

#include "settings/Messages.h"
#include "text/CarriedText.h"

namespace lexidrop {

std::optional<ResidentLaunch> ResidentLaunchOf(const SettingsStore& settings) {
  const std::string folder = settings.GetInstallationPath();
  const std::string file = settings.GetPopupFilename();
  if (folder.empty() || file.empty()) {
    return std::nullopt;
  }
  const std::u16string directory = Utf16FromWtf8(folder);
  return ResidentLaunch{directory + u"\\" + Utf16FromWtf8(file), directory};
}

bool ResidentMustStart(SettingsStore& settings, Messenger& messenger) {
  const unsigned query = RegisterQueryRunningMessage(messenger);
  // 0 when hwndPopupbox is missing or cannot name one window: then nobody
  // is asked, and nobody answers.
  const WindowHandle resident = settings.QueryWindowHandle(kResidentOwnerName);
  if (resident == 0) {
    return true;
  }
  // A window that refuses us exists: the resident program runs, with
  // higher rights than ours, and a second copy must not start.
  const Reply reply = messenger.Send(resident, query, 0, 0);
  return !reply.refused && reply.answer == 0;
}

}  // namespace lexidrop
