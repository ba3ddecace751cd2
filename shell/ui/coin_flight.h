#pragma once

#include <functional>

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

namespace Animations {
class CoinsAwardAnimation;
}

// Where granted coins fly: from the award's place to the coin counter.
struct CoinFlightTarget {
  engine::GameObject* from = nullptr;        // the award's place (the scene's origin when unset)
  engine::GameObject* counter = nullptr;     // the coin counter's object
  engine::TextMesh* counterLabel = nullptr;  // its label (unset: the first TextMesh on or below the counter)
  // The animation (the first active one of the loaded scenes when unset).
  Animations::CoinsAwardAnimation* animation = nullptr;
};

// Grants coins: the wallet first (stored and flushed at once, so quitting during the flight loses
// nothing), then coins fly to the counter, which counts up to the new balance as they land; `onEnd` runs
// when the last one has landed. Without a counter or an animation the counters refresh at once and
// `onEnd` runs. Returns the new balance. Every grant can call it: solves, rewards, videos.
int GrantCoinsWithFlight(int amount, const CoinFlightTarget& target, std::function<void()> onEnd = {});

}  // namespace rebus
