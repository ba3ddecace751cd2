/*
 * Simulates an ad network with timers and events. Loads, video playback and the interstitial's
 * closing delay are countdowns that advance when Step is called, and a fill setting decides how a
 * load is answered. A rewarded video goes from loaded to showing to closed, and closing it starts
 * the next load, while an interstitial has to be requested each time. Listeners may call back into
 * the object, so state is generally changed before an event is raised.
 */
#include "services/local_ads.h"

#include <algorithm>

#include "platform/log.h"

namespace rebus {

namespace {
// A failed load is reported in a later step, never from inside the load call: a listener that loads
// again on failure cannot recurse.
constexpr double kFailureDelay = 1e-6;
// Timers end within this of zero (steps of real time add up with rounding).
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

const char* AdFillName(AdFill fill) {
  switch (fill) {
    case AdFill::None:
      return "none";
    case AdFill::Fill:
      return "fill";
    case AdFill::NoFill:
      return "nofill";
    case AdFill::Error:
      return "error";
  }
  return "none";
}

std::optional<AdFill> AdFillFromName(const std::string& name) {
  for (AdFill fill : {AdFill::None, AdFill::Fill, AdFill::NoFill, AdFill::Error}) {
    // Compares with AdFillName's output, so the two directions cannot drift apart; the match is
    // exact and case-sensitive.
    if (name == AdFillName(fill)) return fill;
  }
  return std::nullopt;
}

void LocalAds::ValidateIntegration() {
  platform::Log("local ads: integration ok");
}

void LocalAds::Start(const std::string& appKey) {
  started_ = true;
  appKey_ = appKey;
  StartVideoLoad();
}

// --- rewarded videos ---

void LocalAds::SetVideoLoaded(bool loaded) {
  // Listeners hear only real changes; setting the same value again is silent.
  if (loaded == videoLoaded_) return;
  videoLoaded_ = loaded;
  videoAvailabilityChanged.Invoke(loaded);
}

void LocalAds::StartVideoLoad() {
  // One load at a time: none starts while a video is loaded, loading or on screen, or while fill
  // is None.
  if (videoLoaded_ || videoLoadLeft_ || showing_ || videoFill_ == AdFill::None) return;
  // Only a fill may answer at once; failures go through the timer even when loadSeconds is 0.
  if (videoFill_ == AdFill::Fill && timing_.loadSeconds <= 0) {
    SetVideoLoaded(true);
    return;
  }
  videoLoadLeft_ = std::max(timing_.loadSeconds, kFailureDelay);
}

void LocalAds::FinishVideoLoad() {
  videoLoadLeft_.reset();
  switch (videoFill_) {
    case AdFill::None:
      return;
    case AdFill::Fill:
      SetVideoLoaded(true);
      return;
    case AdFill::NoFill:
    case AdFill::Error: {
      const bool noFill = videoFill_ == AdFill::NoFill;
      if (!failureLogged_)
        platform::Log(noFill ? "local ads: no video to fill" : "local ads: video load failed");
      failureLogged_ = true;
      videoLoadLeft_ = std::max(timing_.retrySeconds, kFailureDelay);  // the network tries again itself
      videoLoadFailed.Invoke(noFill ? AdLoadError::NoFill : AdLoadError::Error);
      return;
    }
  }
}

void LocalAds::SetVideoFill(AdFill fill) {
  if (fill != videoFill_) failureLogged_ = false;
  videoFill_ = fill;
  if (fill == AdFill::None) {
    videoLoadLeft_.reset();
    return;
  }
  // A retry waiting out its delay starts over with the new setting.
  videoLoadLeft_.reset();
  StartVideoLoad();
}

void LocalAds::SetVideoAvailable(bool available) {
  if (available) {
    SetVideoFill(AdFill::Fill);
    // SetVideoFill may have started a timed load; it is dropped because the video counts as loaded
    // right here.
    videoLoadLeft_.reset();
    if (!showing_) SetVideoLoaded(true);
  } else {
    SetVideoFill(AdFill::None);
    SetVideoLoaded(false);
  }
}

void LocalAds::SetPlacementAvailable(const std::string& placement, std::optional<bool> available) {
  if (available) {
    placementAvailable_[placement] = *available;
  } else {
    placementAvailable_.erase(placement);
  }
}

bool LocalAds::IsRewardedVideoAvailable(const std::string& placement) {
  if (showing_) return false;
  auto it = placementAvailable_.find(placement);
  // An override wins over the real load state, so true lets a placement show with no video loaded.
  if (!placement.empty() && it != placementAvailable_.end()) return it->second;
  return videoLoaded_;
}

void LocalAds::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable(placement)) {
    videoShowFailed.Invoke();
    return;
  }
  SetVideoLoaded(false);  // the loaded video is used up
  showing_ = placement;
  videoPlayed_ = 0;
  videoEnded_ = false;
  shownVideos_.push_back(placement);
  videoOpened.Invoke();
  videoStarted.Invoke();
}

std::optional<double> LocalAds::videoSecondsLeft() const {
  if (!showing_ || timing_.videoSeconds <= 0) return std::nullopt;
  return std::max(0.0, timing_.videoSeconds - videoPlayed_);
}

void LocalAds::EndVideo() {
  // Pays at most once per showing: a second call finds videoEnded_ set.
  if (!showing_ || videoEnded_) return;
  videoEnded_ = true;
  // Copied because a videoEnded listener may close the video and reset showing_ before the reward
  // goes out.
  const std::string placement = *showing_;
  videoEnded.Invoke();
  videoRewarded.Invoke(placement);
}

void LocalAds::CloseShownVideo() {
  // Cleared before the event and the reload; StartVideoLoad does nothing while showing_ is set.
  showing_.reset();
  videoEnded_ = false;
  videoClosed.Invoke();
  StartVideoLoad();  // the next one loads in the background
}

bool LocalAds::CompleteVideo() {
  if (!showing_) return false;
  EndVideo();
  CloseShownVideo();
  return true;
}

bool LocalAds::SkipVideo() {
  if (!showing_) return false;
  CloseShownVideo();
  return true;
}

bool LocalAds::CloseVideo() {
  // Skipping pays nothing by itself; after the end the reward already went out in EndVideo, so the
  // same path serves both cases.
  return SkipVideo();
}

// --- interstitials ---

void LocalAds::StartInterstitialLoad() {
  if (interstitialLoaded_ || interstitialLoadLeft_ || interstitialFill_ == AdFill::None) return;
  if (interstitialFill_ == AdFill::Fill && timing_.loadSeconds <= 0) {
    FinishInterstitialLoad();
    return;
  }
  interstitialLoadLeft_ = std::max(timing_.loadSeconds, kFailureDelay);
}

void LocalAds::FinishInterstitialLoad() {
  interstitialLoadLeft_.reset();
  switch (interstitialFill_) {
    case AdFill::None:
      return;
    case AdFill::Fill:
      // Both flags are settled before the event, so a listener can show the ad straight away.
      interstitialWanted_ = false;
      interstitialLoaded_ = true;
      interstitialReady.Invoke();
      return;
    case AdFill::NoFill:
    case AdFill::Error:
      // The caller decides whether to load again.
      interstitialWanted_ = false;
      if (!failureLogged_) {
        platform::Log(interstitialFill_ == AdFill::NoFill ? "local ads: no interstitial to fill"
                                                          : "local ads: interstitial load failed");
      }
      failureLogged_ = true;
      interstitialLoadFailed.Invoke();
      return;
  }
}

void LocalAds::LoadInterstitial() {
  if (interstitialLoaded_) return;
  // Without fill the load stays pending (the network answers once it has fill).
  interstitialWanted_ = true;
  StartInterstitialLoad();
}

void LocalAds::SetInterstitialFill(AdFill fill) {
  if (fill != interstitialFill_) failureLogged_ = false;
  interstitialFill_ = fill;
  // A pending answer is discarded and, if a load is still wanted, its delay starts again in full.
  interstitialLoadLeft_.reset();
  if (interstitialWanted_) StartInterstitialLoad();
}

void LocalAds::SetInterstitialAvailable(bool available) {
  if (!available) {
    // A loaded one is withdrawn; the load stays wanted for when fill returns.
    if (interstitialLoaded_) interstitialWanted_ = true;
    interstitialLoaded_ = false;
    SetInterstitialFill(AdFill::None);
    return;
  }
  interstitialFill_ = AdFill::Fill;
  failureLogged_ = false;
  // Answers at once, ignoring loadSeconds; FinishInterstitialLoad also clears a running timer.
  if (interstitialWanted_ && !interstitialLoaded_) FinishInterstitialLoad();
}

bool LocalAds::IsInterstitialReady() {
  // The next ad may load while one is on screen, but it is not ready until that one closes.
  return interstitialLoaded_ && !interstitialOnScreen_;
}

void LocalAds::ShowInterstitial(const std::string& placement) {
  if (!IsInterstitialReady()) {
    interstitialShowFailed.Invoke();
    return;
  }
  interstitialLoaded_ = false;
  shownInterstitials_.push_back(placement);
  interstitialOnScreen_ = true;
  interstitialLeft_ = std::max(0.0, timing_.interstitialSeconds);
  interstitialOpened.Invoke();
  interstitialShowSucceeded.Invoke();
  // With no closing delay the whole life passes in this call: opened, succeeded, closed.
  if (timing_.interstitialSeconds <= 0) {
    interstitialOnScreen_ = false;
    interstitialClosed.Invoke();
  }
}

bool LocalAds::CloseInterstitial() {
  // Refused while the countdown runs; Step sets it to exactly 0 at the end.
  if (!interstitialOnScreen_ || interstitialLeft_ > 0) return false;
  interstitialOnScreen_ = false;
  interstitialClosed.Invoke();
  return true;
}

// --- banner ---

void LocalAds::LoadBanner(int, int, BannerPosition) {
  bannerLoaded_ = true;
  bannerVisible_ = true;
  bannerLoaded.Invoke();
}

void LocalAds::DisplayBanner() {
  // Before LoadBanner this has no effect and is not remembered.
  if (bannerLoaded_) bannerVisible_ = true;
}

void LocalAds::HideBanner() {
  bannerVisible_ = false;
}

void LocalAds::ClickBanner() {
  if (bannerVisible_) bannerClicked.Invoke();
}

void LocalAds::OpenLink(const std::string& url) {
  openedLinks_.push_back(url);
  platform::Log("open link " + url);
}

void LocalAds::FillLikeARealNetwork() {
  // Order matters: SetVideoFill starts a load that reads loadSeconds, and with the default 0 it
  // would finish at once instead of after 2 seconds.
  SetTiming({2, 5, 3, 5});
  SetVideoFill(AdFill::Fill);
  SetInterstitialFill(AdFill::Fill);
}

// --- time ---

void LocalAds::Step(double seconds) {
  // Negative time counts as 0, so timers never run backwards.
  seconds = std::max(0.0, seconds);
  if (videoLoadLeft_) {
    *videoLoadLeft_ -= seconds;
    if (*videoLoadLeft_ <= kTimeEpsilon) FinishVideoLoad();
  }
  if (interstitialLoadLeft_) {
    *interstitialLoadLeft_ -= seconds;
    if (*interstitialLoadLeft_ <= kTimeEpsilon) FinishInterstitialLoad();
  }
  if (showing_ && !videoEnded_ && timing_.videoSeconds > 0) {
    videoPlayed_ += seconds;
    // With videoSeconds 5, ten steps of 0.5 end the video; the tolerance stops rounding from
    // costing an extra step.
    if (videoPlayed_ + kTimeEpsilon >= timing_.videoSeconds) EndVideo();
  }
  if (interstitialOnScreen_ && interstitialLeft_ > 0) {
    interstitialLeft_ -= seconds;
    if (interstitialLeft_ <= kTimeEpsilon) interstitialLeft_ = 0;
  }
}

}  // namespace rebus
