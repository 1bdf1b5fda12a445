// "Ok!": start the resident program unless it answers that it runs.
#pragma once

#include <optional>
#include <string>

#include "settings/Messenger.h"
#include "settings/SettingsStore.h"
#include "window/Geometry.h"

namespace lexidrop {

// The command id of "Ok!", the platform's IDOK, and where the button sits
// in the start window: at the bottom right of the last frame.
constexpr unsigned kOkCommandId = 1;
constexpr Point kOkButtonAt = {262, 162};
constexpr Size kOkButtonSize = {75, 23};

// What the shell is asked to open: the resident program in its folder,
// which is also its working directory. UTF-16, for the wide shell function:
// a folder may be named in any script, whatever the system's code page.
struct ResidentLaunch {
  std::u16string file;
  std::u16string directory;
};

// The installation path, a backslash and the popup's file name, joined as
// the key holds them: no check and no normalisation, so a path that ends in
// a backslash gives two. Nothing when either part is empty (no key, or a
// value missing or empty): the shell would open the root of the drive, or
// the folder, in an Explorer window. A path that names no file is the
// resident program's installation, not ours to judge.
std::optional<ResidentLaunch> ResidentLaunchOf(const SettingsStore& settings);

// Asks the window in hwndPopupbox whether the resident program runs and
// waits for the answer. True when it must be started: the answer was 0, or
// there is no window to ask. A window that the system does not let us ask
// (the resident program runs with higher rights) counts as running.
bool ResidentMustStart(SettingsStore& settings, Messenger& messenger);

}  // namespace lexidrop
