#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace rebus {

class AdsAI;

// The box mode's bottom banner: activates its banner object (and shows the ad service's banner) 1 s after
// it starts; switched off, it hides the service's banner.
class LowBannerADSScript : public engine::Component {
 public:
  engine::Weak<engine::GameObject> banner;
  // The ads controller (AdsAI::instanse when unset).
  AdsAI* adsAI = nullptr;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Task ShowLater();
};

// Switches the box mode's bottom banner (the LowBannerADSScript object) on and off: on when the saved
// boxes arrive and the first is opened, when a box is opened and when the player moves to the next rebus;
// off when a level is completed.
class BannerEnabler : public engine::Component {
 public:
  engine::Weak<engine::GameObject> lowBanner;

  // The box list reports the saved boxes: on exactly when the first is marked opened (nothing without any).
  void OnSavedBoxesRetrieved(bool anySaved, bool firstOpened);
  // A box was opened, or the player moved on to the next rebus.
  void OnBoxOpened();
  void OnNextRebus();
  // A level was completed.
  void OnLevelCompleted();

 private:
  void Switch(bool on);
};

// The cross-promotion banner for the maker's two other games ("PW1" and "PW2" under "Bunner").
class BannerAI : public engine::Component {
 public:
  static BannerAI* instanse;
  engine::Weak<engine::GameObject> AllBanner;
  // The store links of the two games (settings).
  std::string gameLink1;
  std::string gameLink2;
  // The link of the game shown.
  std::string urlG;
  int random = 0;
  // Opens a link (the ad service's when unset).
  std::function<void(const std::string&)> openLink;
  // Shows the banner each time the component is enabled (where the scene switches its object on).
  bool showWhenEnabled = false;

  // Shows the banner with one of the two games, drawn at random.
  void bannerInGame();
  // Opens the shown game's store page and hides the banner.
  void openGame();
  // Hides the banner.
  void offBanner();

 protected:
  void Start() override { instanse = this; }
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowPictures(bool first, bool second);
};

// The menu's daily-rebus banner (it carries no ad): "ready" and the touch area when the server has reported
// today's rebus ready, "not ready" otherwise; offline it changes nothing. Checked when enabled and again
// whenever the report changes while it shows.
class BannerScript : public engine::Component {
 public:
  engine::Weak<engine::GameObject> readyText;
  engine::Weak<engine::GameObject> notReadyText;
  engine::Weak<engine::BoxCollider> bannerColider;
  // Today's rebus is ready (the server's daily availability) and the daily mode is the active one.
  std::function<bool()> isDailyReady;
  std::function<bool()> isDailyModeActive;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool Ready() const;
  bool applied_ = false;  // the state shown
};

}  // namespace rebus
