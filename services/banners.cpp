/*
 * Switches the game's banners: the bottom banner tied to the ad service, the cross-promotion
 * banner and the daily-rebus banner. BannerEnabler only toggles an object, while
 * LowBannerADSScript reaches the service's banner through AdsAI. Scene objects are held as weak
 * references and skipped once they are gone.
 */
#include "services/banners.h"

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/ads_ai.h"
#include "services/service_ports.h"

namespace rebus {

BannerAI* BannerAI::instanse = nullptr;

void LowBannerADSScript::Start() {
  StartTask(ShowLater());
}

engine::Task LowBannerADSScript::ShowLater() {
  co_await engine::WaitSeconds(1.0);
  if (engine::GameObject* b = banner.Get()) b->SetActive(true);
  if (AdsAI* ads = adsAI ? adsAI : AdsAI::instanse) ads->ShowBanner();
}

void LowBannerADSScript::OnDisable() {
  if (AdsAI* ads = adsAI ? adsAI : AdsAI::instanse) ads->HideBanner();
}

void BannerEnabler::Switch(bool on) {
  if (engine::GameObject* b = lowBanner.Get()) b->SetActive(on);
}

void BannerEnabler::OnSavedBoxesRetrieved(bool anySaved, bool firstOpened) {
  // Without saved boxes the banner keeps its state instead of being switched off.
  if (anySaved) Switch(firstOpened);
}

void BannerEnabler::OnBoxOpened() {
  Switch(true);
}

void BannerEnabler::OnNextRebus() {
  Switch(true);
}

void BannerEnabler::OnLevelCompleted() {
  Switch(false);
}

void BannerAI::OnEnable() {
  if (showWhenEnabled) bannerInGame();
}

void BannerAI::OnDestroy() {
  // If another BannerAI has started since and taken over instanse, it stays registered.
  if (instanse == this) instanse = nullptr;
}

void BannerAI::ShowPictures(bool first, bool second) {
  engine::GameObject* all = AllBanner.Get();
  engine::GameObject* holder = all ? all->Find("Bunner") : nullptr;
  if (holder == nullptr) return;
  if (engine::GameObject* p = holder->Find("PW1")) p->SetActive(first);
  if (engine::GameObject* p = holder->Find("PW2")) p->SetActive(second);
}

void BannerAI::bannerInGame() {
  if (engine::GameObject* all = AllBanner.Get()) all->SetActive(true);
  random = engine::Engine::Get().random().Range(1, 3);
  // Draw 1 pairs gameLink1 with PW1 and draw 2 pairs gameLink2 with PW2, so openGame opens the
  // game pictured.
  urlG = random == 1 ? gameLink1 : gameLink2;
  ShowPictures(random == 1, random == 2);
}

void BannerAI::openGame() {
  if (openLink) {
    openLink(urlG);
  } else {
    Ads().OpenLink(urlG);
  }
  offBanner();
}

void BannerAI::offBanner() {
  ShowPictures(false, false);
  if (engine::GameObject* all = AllBanner.Get()) all->SetActive(false);
}

void BannerScript::OnEnable() {
  // Offline, applied_ keeps its old value, so Update still sees the difference from a changed
  // Ready() and applies it once the network is back.
  if (!platform::IsNetworkReachable()) {
    platform::Log("Error. Check internet connection!");
    return;
  }
  const bool ready = Ready();
  applied_ = ready;
  if (engine::GameObject* t = readyText.Get()) t->SetActive(ready);
  if (engine::GameObject* t = notReadyText.Get()) t->SetActive(!ready);
  if (engine::BoxCollider* c = bannerColider.Get()) c->SetEnabled(ready);
}

bool BannerScript::Ready() const {
  // An unset isDailyReady counts as not ready and an unset isDailyModeActive as inactive; while
  // the daily mode is active the result is false.
  return !(isDailyModeActive && isDailyModeActive()) && isDailyReady && isDailyReady();
}

void BannerScript::Update() {
  if (Ready() != applied_ && platform::IsNetworkReachable()) OnEnable();
}

}  // namespace rebus
