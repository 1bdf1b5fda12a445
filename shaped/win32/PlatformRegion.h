// Our shapes as the platform's regions, and the region file (which the start
// screen never switches on: its windows take their shapes from their faces).
#pragma once

#include <windows.h>

#include <string>

#include "shaped/Region.h"

namespace lexidrop {

// The platform region holding exactly the pixels of `region`, made in one
// ExtCreateRegion call. The caller owns it; null if the platform refuses.
HRGN CreatePlatformRegion(const Region& region);

// The region stored in the file at `path` (see ReadRegionData for what is
// accepted), or no region when the file is missing, unreadable, larger than
// any region file can be, or not a valid record.
OptionalRegion ReadRegionFile(const std::string& path);  // path in UTF-8

}  // namespace lexidrop
