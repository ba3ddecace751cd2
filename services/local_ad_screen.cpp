/*
 * Mirrors the ad network's state onto a video card, an interstitial card and a banner. Ensure
 * finds or builds the persistent root, and Take stores the look's objects and wires the buttons;
 * from then on Sync polls the network each frame. Clicks only call the network, and their effect
 * appears at the next Sync.
 */
#include "services/local_ad_screen.h"

#include <cmath>
#include <string>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/text_mesh.h"
#include "services/local_ads.h"

namespace rebus {

LocalAdScreen* LocalAdScreen::Ensure(LocalAds& network, const LocalAdScreenLook& look) {
  for (engine::GameObject* root : engine::SceneManager::PersistentRoots()) {
    if (root->name() != kLocalAdScreenRoot) continue;
    // The network must match too, so a root bound to another LocalAds is passed over.
    if (auto* screen = root->GetComponent<LocalAdScreen>(); screen && screen->network == &network)
      return screen;
  }
  // Nothing is created on this path, so a later call can try again.
  if (!look || !engine::SceneManager::GetActiveScene().valid()) return nullptr;
  engine::GameObject* root = engine::GameObject::Create(kLocalAdScreenRoot);
  engine::DontDestroyOnLoad(root);
  auto* screen = root->AddComponent<LocalAdScreen>();
  screen->network = &network;
  screen->Take(look(*root));
  // Matches the screens to the network at once instead of waiting for the first Update.
  screen->Sync();
  return screen;
}

void LocalAdScreen::Take(const LocalAdScreenParts& parts) {
  video_ = parts.video;
  countdown_ = parts.countdown;
  played_ = parts.played;
  videoClose_ = parts.videoClose;
  interstitial_ = parts.interstitial;
  interstitialClose_ = parts.interstitialClose;
  banner_ = parts.banner;
  if (parts.videoCloseButton) {
    parts.videoCloseButton->onClick.Subscribe([this] {
      if (network) network->CloseVideo();
    });
  }
  if (parts.interstitialCloseButton) {
    parts.interstitialCloseButton->onClick.Subscribe([this] {
      if (network) network->CloseInterstitial();
    });
  }
  if (parts.bannerButton) {
    parts.bannerButton->onClick.Subscribe([this] {
      if (network) network->ClickBanner();
    });
  }
}

void LocalAdScreen::Update() {
  Sync();
}

void LocalAdScreen::Sync() {
  if (network == nullptr) return;
  if (auto* video = video_.Get()) video->SetActive(network->showingVideo().has_value());
  if (auto* countdown = countdown_.Get()) {
    if (network->videoPlayedToEnd()) {
      countdown->text = "Награда получена";
    } else if (std::optional<double> left = network->videoSecondsLeft()) {
      // Rounded up, so 4.2 seconds left reads as 5 and the last fraction as 1.
      countdown->text = "Награда через " + std::to_string(static_cast<int>(std::ceil(*left))) + " с";
    } else {
      countdown->text = "Видео идёт";
    }
  }
  if (engine::GameObject* played = played_.Get()) {
    const double length = network->timing().videoSeconds;
    const std::optional<double> left = network->videoSecondsLeft();
    // With 2 of 5 seconds left the share is 1 - 2 / 5 = 0.6; a video without a countdown stays at
    // 0 until it ends.
    const float share = network->videoPlayedToEnd()
                            ? 1.f
                            : (left && length > 0 ? static_cast<float>(1 - *left / length) : 0.f);
    played->transform().SetLocalScale({share, 1, 1});
  }
  // Before the end the close button reads as "skip": closing then gives nothing.
  if (auto* close = videoClose_.Get()) close->text = network->videoPlayedToEnd() ? "✕" : "Пропустить ✕";
  if (auto* inter = interstitial_.Get()) inter->SetActive(network->showingInterstitial());
  if (auto* close = interstitialClose_.Get()) {
    // The cross appears at 0, the same point from which CloseInterstitial accepts the click.
    const double left = network->interstitialSecondsLeft();
    close->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "✕";
  }
  if (auto* banner = banner_.Get()) banner->SetActive(network->isBannerVisible());
}

}  // namespace rebus
