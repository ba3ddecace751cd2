#pragma once

namespace rebus::keys {

// Keys of the preferences store kept by the ads and services.
inline constexpr char kAdsWatched[] = "adsWatched";  // completed levels since the last interstitial, 0 … 2
inline constexpr char kScore[] = "score";            // the sum of the level scores (the leaderboard's)

}  // namespace rebus::keys
