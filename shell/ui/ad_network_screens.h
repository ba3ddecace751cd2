#pragma once

// The desktop ad network's screens drawn with the kit: the rewarded video (a dark card with the video's
// frame, a progress bar, the countdown and a skip / close button), the interstitial (a poster with a close
// button that counts down) and the bottom banner strip.

#include "services/local_ad_screen.h"

namespace rebus::ui {

// Builds the screens under the network's root (LocalServices::adScreenLook).
LocalAdScreenParts BuildAdNetworkScreens(engine::GameObject& root);

}  // namespace rebus::ui
