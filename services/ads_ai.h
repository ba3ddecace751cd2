#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "services/ad_reward_events.h"

namespace engine {
class GameObject;
}

namespace rebus {

class AdsPort;
class AdButtonUpdater;

// The ads controller: the only component that starts the ad service and hears its callbacks. In the game's
// first scene it checks the integration, starts the service with the application key and loads an
// interstitial; afterwards it keeps an interstitial loaded and turns a rewarded video watched to the end
// into the reward event of its placement, exactly once per video shown, whatever the order and number of
// the service's callbacks. Lives on the persistent "AdForCoins" object.
class AdsAI : public engine::Component {
 public:
  // The controller of the run (set when the first scene's controller is enabled).
  static AdsAI* instanse;

  // The application key (a setting).
  std::string appKey;
  // The game's own store page (the rate button opens it).
  std::string storeLink;
  // The ad service (the installed one when unset).
  AdsPort* ads = nullptr;
  // Switched back on (its poll resumed) after every completed rewarded video.
  engine::Weak<AdButtonUpdater> btnUpdater;
  // The scene's touch input for the sprite interface (switched off during a coin-panel request).
  std::function<void(bool on)> setSpriteTouch;

  // Set on every change of rewarded-video availability; cleared after a coin-panel request.
  bool AdVideoLoaded = false;
  // Coin-panel video requests so far, from 1; its parity picks the request path.
  int countAds = 1;
  // A coin-panel request is under way.
  bool onADS = false;

  // The six reward events, raised once per video watched to the end, by placement.
  AdRewardEvents events;
  // A rewarded video left the screen (after its reward event when it was watched to the end).
  engine::Event<> OnRewardedVideoClosed;
  // A rewarded video could not be shown.
  engine::Event<> OnRewardedVideoShowFailed;

  // Loads an interstitial.
  void LoadInter();
  // Shows an interstitial (no placement) if one is ready.
  void ShowInter();
  // Shows a rewarded video without placement if one is available.
  void ShowVid();
  // An interstitial can be shown now.
  bool InterstitialReady();
  // A rewarded video can be shown now (for the placement; empty: any).
  bool RewardedAvailable(const std::string& placement = "");
  // Shows a rewarded video for the placement when one is available; false when none is.
  bool ShowRewarded(const std::string& placement);
  // Shows an interstitial with a placement when one is ready; false when none is.
  bool ShowInterstitial(const std::string& placement);

  // The service's banner: loads a 400 x 60 banner at the bottom and hides it at once; shows; hides.
  void LoadBannerCall();
  void ShowBanner();
  void HideBanner();

  // Opens the game's store page and sends "Rate Us pressed".
  void rateMe();

  // The coin panel's video button ("ADSBtn" and the sign "OffVideo" under `coinPanel`).
  void RequestCoinPanelVideo(engine::GameObject* coinPanel);
  // Shows the coin panel's "ADSBtn" when a video can be shown and "OffVideo" otherwise (not in the scene
  // named "loading").
  void RefreshCoinPanel(engine::GameObject* coinPanel);

  // The interstitial counter after a completed level (regular mode: the stage; box mode: the box number):
  // nothing below `minimumNumber` or offline; otherwise "adsWatched" counts to 2 and the third completed
  // level shows a ready interstitial. True when one was shown.
  bool CountCompletedLevel(int number, int minimumNumber);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  AdsPort& Port();
  void Subscribe(AdsPort& port);
  void OnVideoRewarded(const std::string& placement);
  engine::Task TouchOnLater();

  AdsPort* subscribed_ = nullptr;
  bool rewardArmed_ = false;    // a video was asked for or opened and has not paid out yet
  bool videoOnScreen_ = false;  // asked for through this controller and not yet closed
  bool videoOpen_ = false;      // the service reported a video opened and not yet closed
  engine::Event<>::Id ready_ = 0, shown_ = 0, loadFailed_ = 0, showFailed_ = 0, closed_ = 0;
  engine::Event<bool>::Id availability_ = 0;
  engine::Event<>::Id videoOpened_ = 0, videoClosed_ = 0, videoShowFailed_ = 0;
  engine::Event<std::string>::Id rewarded_ = 0;
};

}  // namespace rebus
