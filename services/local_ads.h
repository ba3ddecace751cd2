#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/ads_port.h"

namespace rebus {

// The desktop build's ad service: no network, availability set by hand (the automation driver, tests).
// By default there is no video and no interstitial. A shown video stays on screen until it is completed
// (reward, then closed) or skipped (closed only); a shown interstitial opens and closes at once.
class LocalAds : public AdsPort {
 public:
  void ValidateIntegration() override;
  void Start(const std::string& appKey) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(const std::string& placement = "") override;
  bool IsRewardedVideoAvailable(const std::string& placement = "") override;
  void ShowRewardedVideo(const std::string& placement = "") override;
  void LoadBanner(int width, int height, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OpenLink(const std::string& url) override;

  // Makes rewarded videos available or not; raises `videoAvailabilityChanged` when the value changes.
  void SetVideoAvailable(bool available);
  // Overrides availability for one placement; nullopt goes back to the general value.
  void SetPlacementAvailable(const std::string& placement, std::optional<bool> available);
  // Whether interstitials can be filled; a pending load becomes ready at once when switched on.
  void SetInterstitialAvailable(bool available);
  // Finishes the video on screen: rewarded with its placement, then closed. False when none is shown.
  bool CompleteVideo();
  // Closes the video on screen early: no reward. False when none is shown.
  bool SkipVideo();

  bool started() const { return started_; }
  const std::string& appKey() const { return appKey_; }
  bool videoAvailable() const { return videoAvailable_; }
  bool interstitialAvailable() const { return interstitialAvailable_; }
  // The placement of the video on screen, nullopt when none is shown.
  const std::optional<std::string>& showingVideo() const { return showing_; }
  // Placements of every video shown, in order.
  const std::vector<std::string>& shownVideos() const { return shownVideos_; }
  // Placements of every interstitial shown, in order.
  const std::vector<std::string>& shownInterstitials() const { return shownInterstitials_; }
  bool isBannerLoaded() const { return bannerLoaded_; }
  bool isBannerVisible() const { return bannerVisible_; }
  // Every link opened, in order.
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }

 private:
  bool started_ = false;
  std::string appKey_;
  bool videoAvailable_ = false;
  std::map<std::string, bool> placementAvailable_;
  bool interstitialAvailable_ = false;
  bool interstitialLoadPending_ = false;
  bool interstitialLoaded_ = false;
  std::optional<std::string> showing_;
  std::vector<std::string> shownVideos_;
  std::vector<std::string> shownInterstitials_;
  bool bannerLoaded_ = false;
  bool bannerVisible_ = false;
  std::vector<std::string> openedLinks_;
};

}  // namespace rebus
