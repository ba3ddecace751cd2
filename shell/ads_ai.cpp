/*
 * Starts the ad service once from the first scene and keeps an interstitial loading through event
 * handlers: a failed load, a failed showing and a closed ad each request the next one. The
 * handlers capture this, so OnDestroy removes them while the port still exists.
 */
#include "shell/ads_ai.h"

#include "engine/scene_manager.h"
#include "platform/log.h"
#include "services/ads_port.h"
#include "services/service_ports.h"

namespace rebus {

AdsPort& AdsAI::Port() {
  return ads ? *ads : Ads();
}

void AdsAI::Start() {
  // Only the controller created in the game's first scene starts the service.
  if (engine::SceneManager::GetActiveScene().buildIndex != 0 || subscribed_) return;
  AdsPort& port = Port();
  port.ValidateIntegration();
  port.Start(appKey);
  // Also marks the service as started, so a repeated Start returns early.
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
  // Requested after the handlers are in place, so that the outcome of this first load reaches them
  // even if it is reported at once.
  port.LoadInterstitial();
}

void AdsAI::OnDestroy() {
  // The installed service may already be gone (the run's services end before the engine).
  if (!subscribed_ || (!ads && subscribed_ != &Ads())) return;
  subscribed_->interstitialReady.Unsubscribe(ready_);
  subscribed_->interstitialShowSucceeded.Unsubscribe(shown_);
  subscribed_->interstitialLoadFailed.Unsubscribe(loadFailed_);
  subscribed_->interstitialShowFailed.Unsubscribe(showFailed_);
  subscribed_->interstitialClosed.Unsubscribe(closed_);
  subscribed_ = nullptr;
}

}  // namespace rebus
