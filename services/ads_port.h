#pragma once

#include <string>

#include "engine/event.h"

namespace rebus {

// Where the service's banner sits on the screen.
enum class BannerPosition { Bottom, Top };

// Why an ad could not be loaded: the network had none to give, or the load failed.
enum class AdLoadError { NoFill, Error };

// The ad-mediation service as the game uses it: rewarded videos by placement name, interstitials and a
// banner. Its callbacks arrive on the main loop as the events below.
class AdsPort {
 public:
  virtual ~AdsPort() = default;

  // Checks the service's set-up (logs what it finds).
  virtual void ValidateIntegration() = 0;
  // Starts the service with the application key.
  virtual void Start(const std::string& appKey) = 0;

  // Fetches the next interstitial; `interstitialReady` fires once one is loaded.
  virtual void LoadInterstitial() = 0;
  // An interstitial can be shown now.
  virtual bool IsInterstitialReady() = 0;
  // Shows the loaded interstitial (placement may be empty); fails with `interstitialShowFailed` when none.
  virtual void ShowInterstitial(const std::string& placement = "") = 0;

  // A rewarded video can be shown now for the placement (empty = any).
  virtual bool IsRewardedVideoAvailable(const std::string& placement = "") = 0;
  // Shows a rewarded video; a video watched to the end raises `videoRewarded` with the placement.
  virtual void ShowRewardedVideo(const std::string& placement = "") = 0;

  // Loads a banner of the size in pixels at the position.
  virtual void LoadBanner(int width, int height, BannerPosition position) = 0;
  // Shows the loaded banner.
  virtual void DisplayBanner() = 0;
  // Hides the banner.
  virtual void HideBanner() = 0;

  // A video or an interstitial covers the screen now (the back key is then the ad's, not the game's).
  virtual bool FullScreenShowing() const { return false; }

  // Opens a store page or another link (the rate-the-game button).
  virtual void OpenLink(const std::string& url) = 0;

  // Interstitial events.
  engine::Event<> interstitialReady;
  engine::Event<> interstitialLoadFailed;
  engine::Event<> interstitialShowSucceeded;
  engine::Event<> interstitialShowFailed;
  engine::Event<> interstitialClicked;
  engine::Event<> interstitialOpened;
  engine::Event<> interstitialClosed;

  // Rewarded-video events; availability carries the new value, rewarded the placement.
  engine::Event<bool> videoAvailabilityChanged;
  engine::Event<> videoOpened;
  engine::Event<> videoStarted;
  engine::Event<> videoEnded;
  engine::Event<std::string> videoRewarded;
  engine::Event<> videoClosed;
  engine::Event<> videoShowFailed;
  // A rewarded video could not be loaded (the service tries again by itself).
  engine::Event<AdLoadError> videoLoadFailed;

  // Banner events.
  engine::Event<> bannerLoaded;
  engine::Event<> bannerLoadFailed;
  engine::Event<> bannerClicked;
};

}  // namespace rebus
