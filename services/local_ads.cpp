#include "services/local_ads.h"

#include "platform/log.h"

namespace rebus {

void LocalAds::ValidateIntegration() {
  platform::Log("local ads: integration ok");
}

void LocalAds::Start(const std::string& appKey) {
  started_ = true;
  appKey_ = appKey;
}

void LocalAds::LoadInterstitial() {
  if (interstitialLoaded_) return;
  // Without fill the load stays pending (a real network retries by itself); no failure event, so a
  // listener that reloads on failure cannot loop.
  interstitialLoadPending_ = true;
  if (!interstitialAvailable_) return;
  interstitialLoadPending_ = false;
  interstitialLoaded_ = true;
  interstitialReady.Invoke();
}

bool LocalAds::IsInterstitialReady() {
  return interstitialLoaded_;
}

void LocalAds::ShowInterstitial(const std::string& placement) {
  if (!interstitialLoaded_) {
    interstitialShowFailed.Invoke();
    return;
  }
  interstitialLoaded_ = false;
  shownInterstitials_.push_back(placement);
  interstitialOpened.Invoke();
  interstitialShowSucceeded.Invoke();
  interstitialClosed.Invoke();
}

bool LocalAds::IsRewardedVideoAvailable(const std::string& placement) {
  if (showing_) return false;
  auto it = placementAvailable_.find(placement);
  if (!placement.empty() && it != placementAvailable_.end()) return it->second;
  return videoAvailable_;
}

void LocalAds::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable(placement)) {
    videoShowFailed.Invoke();
    return;
  }
  showing_ = placement;
  shownVideos_.push_back(placement);
  videoOpened.Invoke();
  videoStarted.Invoke();
}

bool LocalAds::CompleteVideo() {
  if (!showing_) return false;
  std::string placement = *showing_;
  showing_.reset();
  videoEnded.Invoke();
  videoRewarded.Invoke(placement);
  videoClosed.Invoke();
  return true;
}

bool LocalAds::SkipVideo() {
  if (!showing_) return false;
  showing_.reset();
  videoClosed.Invoke();
  return true;
}

void LocalAds::LoadBanner(int, int, BannerPosition) {
  bannerLoaded_ = true;
  bannerVisible_ = true;
  bannerLoaded.Invoke();
}

void LocalAds::DisplayBanner() {
  if (bannerLoaded_) bannerVisible_ = true;
}

void LocalAds::HideBanner() {
  bannerVisible_ = false;
}

void LocalAds::OpenLink(const std::string& url) {
  openedLinks_.push_back(url);
  platform::Log("open link " + url);
}

void LocalAds::SetVideoAvailable(bool available) {
  if (available == videoAvailable_) return;
  videoAvailable_ = available;
  videoAvailabilityChanged.Invoke(available);
}

void LocalAds::SetPlacementAvailable(const std::string& placement, std::optional<bool> available) {
  if (available) {
    placementAvailable_[placement] = *available;
  } else {
    placementAvailable_.erase(placement);
  }
}

void LocalAds::SetInterstitialAvailable(bool available) {
  interstitialAvailable_ = available;
  if (!available) {
    // A loaded one is withdrawn; the load stays wanted for when fill returns.
    if (interstitialLoaded_) interstitialLoadPending_ = true;
    interstitialLoaded_ = false;
    return;
  }
  if (interstitialLoadPending_) LoadInterstitial();
}

}  // namespace rebus
