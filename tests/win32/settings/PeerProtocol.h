// How the test process and settings-peer.exe find each other: the peer
// writes its window handle and what it receives below this key.
#pragma once

namespace lexidrop::testing {

constexpr char kPeerKey[] = "Software\\LexidropTests\\Peer";
constexpr char kSettingsKey[] = "Software\\Vintrel\\release 1";

// DWORD values the peer writes.
constexpr char kPeerWindow[] = "hwnd";          // its window, once it is ready
constexpr char kPeerQueryNumber[] = "query";    // its number of the query message
constexpr char kPeerChangeNumber[] = "change";  // its number of the change notice
constexpr char kPeerChanges[] = "changes";      // change notices received
constexpr char kPeerPosts[] = "posts";          // posted click notices received
// nMaustaste as the peer read it from the settings key when a notice arrived.
constexpr char kPeerSeenMaustaste[] = "seenMaustaste";

// The caption whose click notice the peer counts.
constexpr char kPeerCaption[] = "mittel button";

}  // namespace lexidrop::testing
