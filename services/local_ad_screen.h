#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class LocalAds;

// The objects of the local ad network's screens, as a look builds them under the screens' root.
struct LocalAdScreenParts {
  // "Video": a full-screen card that takes every touch, with the texts "Countdown" and "Close" (on its close
  // button) and the bar "Played", which is scaled along x from 0 to 1 as the video plays.
  engine::GameObject* video = nullptr;
  engine::TextMesh* countdown = nullptr;
  engine::GameObject* played = nullptr;
  engine::TextMesh* videoClose = nullptr;
  engine::Button* videoCloseButton = nullptr;
  // "Interstitial": a full-screen card with the text "Close" on its close button.
  engine::GameObject* interstitial = nullptr;
  engine::TextMesh* interstitialClose = nullptr;
  engine::Button* interstitialCloseButton = nullptr;
  // "Banner": a strip along the bottom edge, tappable.
  engine::GameObject* banner = nullptr;
  engine::Button* bannerButton = nullptr;
};

// Builds the three screens (each hidden) under the root.
using LocalAdScreenLook = std::function<LocalAdScreenParts(engine::GameObject& root)>;

// Shows the local ad network's screens on the persistent root "LocalAdNetwork" while the network shows
// them: the video with its countdown and its close button (read as "skip" before the end, when closing pays
// nothing), the interstitial with the seconds before it can be closed, and the banner.
class LocalAdScreen : public engine::Component {
 public:
  // The network it draws (set before the object wakes).
  LocalAds* network = nullptr;

  // Makes the screens' root once with the look (nullptr when the engine has no scene loaded yet or there
  // is no look); returns it.
  static LocalAdScreen* Ensure(LocalAds& network, const LocalAdScreenLook& look);
  // Brings the screens in line with the network's state.
  void Sync();

 protected:
  void Update() override;

 private:
  void Take(const LocalAdScreenParts& parts);

  engine::Weak<engine::GameObject> video_, interstitial_, banner_, played_;
  engine::Weak<engine::TextMesh> countdown_, videoClose_, interstitialClose_;
};

// The name of the screens' persistent root.
inline constexpr char kLocalAdScreenRoot[] = "LocalAdNetwork";

}  // namespace rebus
