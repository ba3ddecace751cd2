#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class LocalAds;

// Draws the local ad network's screens with plain engine objects on the persistent root "LocalAdNetwork":
// "Video" (a full-screen card with "Title", a "Countdown", a progress bar "Track/Played" and the close
// button "Close"), "Interstitial"
// (a full-screen card with "Title" and "Close") and "Banner" (a strip at the bottom). Each screen is shown
// while the network shows it; the full-screen cards take every touch beneath them.
class LocalAdScreen : public engine::Component {
 public:
  // The network it draws (set before the object wakes).
  LocalAds* network = nullptr;

  // Makes the screens' root once (nullptr when the engine has no scene loaded yet); returns it.
  static LocalAdScreen* Ensure(LocalAds& network);
  // Brings the screens in line with the network's state.
  void Sync();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Build();

  engine::Weak<engine::GameObject> video_, interstitial_, banner_, played_;
  engine::Weak<engine::TextMesh> countdown_, videoClose_, interstitialClose_;
};

// The name of the screens' persistent root.
inline constexpr char kLocalAdScreenRoot[] = "LocalAdNetwork";

}  // namespace rebus
