/*
 * Runs the game's ads on top of an ad service port. Start subscribes to the service's events and
 * loads the first interstitial; the handlers then request further ones and translate video
 * callbacks into rewards and touch input. Show requests and callbacks share three flags:
 * rewardArmed_ allows one payout, videoOnScreen_ marks a video requested here, and videoOpen_ one
 * the service reported open. The handlers hold a raw this pointer, so OnDestroy has to unsubscribe
 * them while the port still exists.
 */
#include "services/ads_ai.h"

#include "core/prefs_keys.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/ad_button_updater.h"
#include "services/ads_port.h"
#include "services/analytics_events.h"
#include "services/interstitial_rules.h"
#include "services/service_ports.h"

namespace rebus {

AdsAI* AdsAI::instanse = nullptr;

namespace {
constexpr char kCoinsPlacement[] = "MonetReward";

// A null panel or a missing child is skipped, so callers need no checks of their own.
void SetActive(engine::GameObject* panel, const char* child, bool active) {
  if (panel == nullptr) return;
  if (engine::GameObject* object = panel->Find(child)) object->SetActive(active);
}
}  // namespace

// Resolved anew on each call, so a port set in ads takes over from the installed one; subscribed_
// separately remembers which port the handlers are attached to.
AdsPort& AdsAI::Port() {
  return ads ? *ads : Ads();
}

void AdsAI::OnEnable() {
  if (instanse == nullptr && engine::SceneManager::GetActiveScene().buildIndex == 0) instanse = this;
}

void AdsAI::Start() {
  // Only the controller created in the game's first scene starts the service.
  if (engine::SceneManager::GetActiveScene().buildIndex != 0 || subscribed_) return;
  AdsPort& port = Port();
  port.ValidateIntegration();
  port.Start(appKey);
  // Subscribing comes before the first load, so that load's ready or failed event already finds
  // its handler.
  Subscribe(port);
  port.LoadInterstitial();
}

void AdsAI::Subscribe(AdsPort& port) {
  subscribed_ = &port;
  ready_ = port.interstitialReady.Subscribe([] { platform::Log("InterstitialAdReadyEvent"); });
  shown_ =
      port.interstitialShowSucceeded.Subscribe([] { platform::Log("InterstitialAdShowSucceededEvent"); });
  loadFailed_ = port.interstitialLoadFailed.Subscribe([this] { Port().LoadInterstitial(); });
  showFailed_ = port.interstitialShowFailed.Subscribe([this] { Port().LoadInterstitial(); });
  closed_ = port.interstitialClosed.Subscribe([this] {
    platform::Log("ads closed event");
    Port().LoadInterstitial();
  });
  availability_ = port.videoAvailabilityChanged.Subscribe([this](bool) { AdVideoLoaded = true; });
  // A video shown by any part of the game (some ask the service directly) may pay out once.
  videoOpened_ = port.videoOpened.Subscribe([this] {
    rewardArmed_ = true;
    videoOpen_ = true;
  });
  rewarded_ =
      port.videoRewarded.Subscribe([this](const std::string& placement) { OnVideoRewarded(placement); });
  // rewardArmed_ stays as it is here, because the reward report may come after the close: opened,
  // closed, rewarded still pays once.
  videoClosed_ = port.videoClosed.Subscribe([this] {
    videoOnScreen_ = false;
    videoOpen_ = false;
    if (onADS) {
      onADS = false;
      if (setSpriteTouch) setSpriteTouch(true);
    }
    OnRewardedVideoClosed.Invoke();
  });
  videoShowFailed_ = port.videoShowFailed.Subscribe([this] {
    // A request that failed while a video is on screen (a second tap) leaves that video's reward alone.
    if (videoOpen_) return;
    rewardArmed_ = false;
    videoOnScreen_ = false;
    if (onADS) {
      onADS = false;
      if (setSpriteTouch) setSpriteTouch(true);
    }
    OnRewardedVideoShowFailed.Invoke();
  });
}

void AdsAI::OnVideoRewarded(const std::string& placement) {
  // A second report for the same video (a repeated or late callback) grants nothing.
  if (!rewardArmed_) {
    platform::Log("rewarded video already paid out: " + placement);
    return;
  }
  // Disarmed before anything is raised, so another report arriving while the reward handlers run
  // pays nothing.
  rewardArmed_ = false;
  if (AdButtonUpdater* updater = btnUpdater.Get()) {
    updater->SetEnabled(true);
    updater->Resume();
  }
  RaiseRewardEvent(events, placement);
}

void AdsAI::OnDestroy() {
  if (instanse == this) instanse = nullptr;
  // The installed service may already be gone (the run's services end before the engine).
  if (!subscribed_ || (!ads && subscribed_ != &Ads())) return;
  AdsPort& port = *subscribed_;
  port.interstitialReady.Unsubscribe(ready_);
  port.interstitialShowSucceeded.Unsubscribe(shown_);
  port.interstitialLoadFailed.Unsubscribe(loadFailed_);
  port.interstitialShowFailed.Unsubscribe(showFailed_);
  port.interstitialClosed.Unsubscribe(closed_);
  port.videoAvailabilityChanged.Unsubscribe(availability_);
  port.videoOpened.Unsubscribe(videoOpened_);
  port.videoRewarded.Unsubscribe(rewarded_);
  port.videoClosed.Unsubscribe(videoClosed_);
  port.videoShowFailed.Unsubscribe(videoShowFailed_);
  subscribed_ = nullptr;
}

void AdsAI::LoadInter() {
  Port().LoadInterstitial();
}

void AdsAI::ShowInter() {
  if (Port().IsInterstitialReady()) Port().ShowInterstitial();
}

void AdsAI::ShowVid() {
  ShowRewarded("");
}

bool AdsAI::InterstitialReady() {
  return Port().IsInterstitialReady();
}

bool AdsAI::RewardedAvailable(const std::string& placement) {
  // videoOnScreen_ covers the gap between the request and the service's opened event; videoOpen_
  // also covers videos started by code that bypasses this controller.
  return !videoOnScreen_ && !videoOpen_ && Port().IsRewardedVideoAvailable(placement);
}

bool AdsAI::ShowRewarded(const std::string& placement) {
  // One video at a time: a second press while one is on screen asks for nothing.
  if (!RewardedAvailable(placement)) return false;
  // The flags are set before the port is called, so an opened, failed or closed event raised
  // during the call finds them set and its changes are not overwritten.
  rewardArmed_ = true;
  videoOnScreen_ = true;
  Port().ShowRewardedVideo(placement);
  return true;
}

bool AdsAI::ShowInterstitial(const std::string& placement) {
  if (!Port().IsInterstitialReady()) return false;
  Port().ShowInterstitial(placement);
  return true;
}

void AdsAI::LoadBannerCall() {
  Port().LoadBanner(400, 60, BannerPosition::Bottom);
  Port().HideBanner();
}

void AdsAI::ShowBanner() {
  Port().DisplayBanner();
}

void AdsAI::HideBanner() {
  Port().HideBanner();
}

void AdsAI::rateMe() {
  Port().OpenLink(storeLink);
  Analytics().LogEvent(AnalyticsSink::Custom, analytics_events::kRateUsPressed);
}

// Touch goes off and onADS on before the show, because the closed and show-failed handlers turn
// touch back on only while onADS is set. countAds starts at 1, so request 1 is odd: with a video
// available it swaps the button for the sign and logs the event. Request 2 is even and shows the
// video without touching the panel.
void AdsAI::RequestCoinPanelVideo(engine::GameObject* coinPanel) {
  if (setSpriteTouch) setSpriteTouch(false);
  onADS = true;
  const bool available = RewardedAvailable(kCoinsPlacement);
  const bool odd = countAds % 2 != 0;
  if (available) {
    if (odd) {
      SetActive(coinPanel, "ADSBtn", false);
      SetActive(coinPanel, "OffVideo", true);
      Analytics().LogEvent(AnalyticsSink::Main, analytics_events::kWatchedRewardedAds);
    }
    ShowRewarded(kCoinsPlacement);
  } else {
    SetActive(coinPanel, "ADSBtn", false);
    SetActive(coinPanel, "OffVideo", true);
    // No video was started, so no close event will come to restore touch; it is restored here.
    onADS = false;
    if (setSpriteTouch) setSpriteTouch(true);
    if (!odd) StartTask(TouchOnLater());
  }
  AdVideoLoaded = false;
  // Refused requests count too, so parity follows the requests made and not the videos shown.
  ++countAds;
}

engine::Task AdsAI::TouchOnLater() {
  co_await engine::WaitSeconds(1.0);
  if (setSpriteTouch) setSpriteTouch(true);
}

void AdsAI::RefreshCoinPanel(engine::GameObject* coinPanel) {
  if (engine::SceneManager::GetActiveScene().name == "loading") return;
  const bool available = RewardedAvailable(kCoinsPlacement);
  SetActive(coinPanel, "ADSBtn", available);
  SetActive(coinPanel, "OffVideo", !available);
}

bool AdsAI::CountCompletedLevel(int number, int minimumNumber) {
  engine::PlayerPrefs* prefs = engine::Engine::Get().prefs();
  if (prefs == nullptr) return false;
  const bool online = platform::IsNetworkReachable();
  // Returning here leaves the stored count untouched, so a level completed offline neither adds to
  // it nor resets it.
  if (number < minimumNumber || !online) return false;
  if (!prefs->HasKey(keys::kAdsWatched)) prefs->SetInt(keys::kAdsWatched, 0);
  const InterstitialStep step = StepInterstitialCounter(
      number, minimumNumber, online, prefs->GetInt(keys::kAdsWatched), InterstitialReady());
  if (step.show) {
    Port().ShowInterstitial();
    Port().LoadInterstitial();
  }
  if (step.changed) prefs->SetInt(keys::kAdsWatched, step.adsWatched);
  return step.show;
}

}  // namespace rebus
