/*
 * Runs the wheel window around one question: is the next spin free, or must a video pay for it?
 * Show() subscribes to the ads controller, has CheckFreeSpins() work out the button's state and
 * slides the wheel in; Hide() slides it out. A press goes through Spin(), or on to ShowAdVideo()
 * when no spin is left, and a watched video comes back through AdVideoWatched(). The spin counts
 * live in player prefs, and the wheel's stop event leads back to CheckFreeSpins(), which does
 * nothing while the wheel turns.
 */
#include "rewards/fortune_script.h"

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/sprite_renderer.h"
#include "engine/tween_shortcuts.h"
#include "platform/device.h"
#include "platform/log.h"
#include "rewards/fortune_spins.h"
#include "rewards/fortune_tutorial.h"
#include "rewards/wheel_controller_new.h"
#include "services/ads_ai.h"

namespace rebus {

namespace {
constexpr char kPlacement[] = "Fortune";

engine::PlayerPrefs& Prefs() {
  return *engine::Engine::Get().prefs();
}

engine::GameObject* WheelBody(const engine::Weak<engine::GameObject>& window) {
  engine::GameObject* w = window.Get();
  return w && !w->children().empty() ? w->children().front().get() : nullptr;
}
}  // namespace

WheelControllerNew* FortuneScript::Wheel() {
  if (!wheel) {
    if (engine::GameObject* w = fortune.Get()) wheel = w->GetComponentInChildren<WheelControllerNew>(true);
  }
  return wheel.Get();
}

AdsAI* FortuneScript::Ads() {
  return adsAI ? adsAI : AdsAI::instanse;
}

bool FortuneScript::spinning() const {
  WheelControllerNew* w = wheel.Get();
  return w && w->wheelIsSpinningATM;
}

void FortuneScript::Awake() {
  if (engine::Button* button = spintBtn.Get()) {
    spinPressed_ = button->onClick.Subscribe([this] { OnSpinButtonPressed(); });
  }
  // Recorded on waking, so a window opened before its first frame fades to the right colour.
  if (engine::SpriteRenderer* bg = background.Get()) {
    backgroundColorDefault = bg->color;
    backgroundColorTransparent = bg->color.WithAlpha(0);
  }
}

void FortuneScript::Start() {
  if (WheelControllerNew* w = Wheel()) {
    wheelSubscribed_ = w;
    wheelStopped_ = w->OnWheelStoppedSpinning.Subscribe([this] { CheckFreeSpins(); });
  }
  SubscribeAds();
}

void FortuneScript::SubscribeAds() {
  AdsAI* ads = Ads();
  // Start() and each opening call this, so a repeat for the same controller must return here, or
  // one video would be reported twice. With no controller yet, the next opening tries again.
  if (ads == nullptr || adsSubscribed_ == ads) return;
  adsSubscribed_ = ads;
  fortuneReward_ = ads->events.OnDoubleFortuneReceived.Subscribe([this] { AdVideoWatched(); });
  videoClosed_ = ads->OnRewardedVideoClosed.Subscribe([this] { OnVideoGone(); });
  videoFailed_ = ads->OnRewardedVideoShowFailed.Subscribe([this] { OnVideoGone(); });
}

void FortuneScript::UnsubscribeAds() {
  // The controller may be gone already (it lives on a persistent object).
  if (adsSubscribed_ != nullptr && adsSubscribed_ == AdsAI::instanse) {
    adsSubscribed_->events.OnDoubleFortuneReceived.Unsubscribe(fortuneReward_);
    adsSubscribed_->OnRewardedVideoClosed.Unsubscribe(videoClosed_);
    adsSubscribed_->OnRewardedVideoShowFailed.Unsubscribe(videoFailed_);
  }
  adsSubscribed_ = nullptr;
}

void FortuneScript::OnDisable() {
  UnsubscribeAds();
  polling_ = false;
}

void FortuneScript::OnDestroy() {
  // The weak reference turns null once the wheel is destroyed, so the raw pointer is followed only
  // while it still names a live wheel.
  if (wheelSubscribed_ != nullptr && wheel.Get() == wheelSubscribed_) {
    wheelSubscribed_->OnWheelStoppedSpinning.Unsubscribe(wheelStopped_);
  }
  if (engine::Button* button = spintBtn.Get()) button->onClick.Unsubscribe(spinPressed_);
}

void FortuneScript::Announce(SpinBTNState state) {
  // Stored before the event goes out, so a listener that reads spinBTNState sees the new state.
  spinBTNState = state;
  OnButtonStateChanged.Invoke(state);
}

void FortuneScript::OnSpinButtonPressed() {
  // Read before Spin(), whose CheckFreeSpins() may set adPress_: the press that first finds no
  // spin left must not show a video as well. adPress_ can also still be true from before a free
  // spin arrived, so the video is held back when Spin() has started the wheel.
  const bool showVideo = adPress_;
  Spin();
  if (showVideo && !spinning()) ShowAdVideo();
}

void FortuneScript::Spin() {
  if (SpinsWithoutVideo(Prefs()) > 0) {
    adPress_ = false;
    if (engine::Button* button = spintBtn.Get()) button->interactable = false;
    if (WheelControllerNew* w = Wheel()) w->SpinBttnOnClick();
  }
  CheckFreeSpins();
}

void FortuneScript::CheckFreeSpins() {
  // Start() subscribes this method to the wheel's stop event, so a check skipped here is made up
  // when the spin ends.
  if (spinning()) return;
  freeSpins = SpinsWithoutVideo(Prefs());
  platform::Logf("free spins {}", freeSpins);
  engine::SpriteRenderer* image = spinImage.Get();
  if (freeSpins > 0) {
    if (image) image->sprite = FreeSpin;
    canFreeSpin = true;
    Announce(SpinBTNState::active);
    return;
  }
  // From here the next spin needs a video. With AdLoaded set the button is active at once; online
  // without it, the poll decides; offline it is disabled.
  canFreeSpin = false;
  if (image) image->sprite = AdsSpin;
  if (engine::Button* button = spintBtn.Get()) button->SetEnabled(false);
  adPress_ = true;
  const bool online = platform::IsNetworkReachable();
  if (online && AdLoaded) {
    Announce(SpinBTNState::active);
  } else if (online) {
    if (!polling_) {
      polling_ = true;
      poll_ = StartTask(AvailabilityPoll());
    }
  } else {
    Announce(SpinBTNState::disabled);
  }
}

engine::Task FortuneScript::AvailabilityPoll() {
  Announce(SpinBTNState::loading);
  while (fortuneCanvasOpened) {
    if (!platform::IsNetworkReachable()) {
      Announce(SpinBTNState::disabled);
      break;
    }
    if (AdLoaded) {
      Announce(SpinBTNState::active);
      break;
    }
    // Waiting comes before asking, so the ads controller is asked at most about ten times a
    // second, and the network and fortuneCanvasOpened are tested again before each new wait.
    co_await engine::WaitSeconds(0.1);
    AdsAI* ads = Ads();
    if (ads && ads->RewardedAvailable(kPlacement)) {
      AdLoaded = true;
      Announce(SpinBTNState::active);
      break;
    }
  }
  polling_ = false;
}

void FortuneScript::ShowAdVideo() {
  AdsAI* ads = Ads();
  if (ads == nullptr || !ads->RewardedAvailable(kPlacement)) return;
  if (engine::Button* button = spintBtn.Get()) button->interactable = false;
  ads->ShowRewarded(kPlacement);
}

void FortuneScript::AdVideoWatched() {
  if (spinning()) return;  // a late report during a spin buys nothing
  adPress_ = false;
  // Stored before the wheel starts, so SpinsWithoutVideo() already counts the paid spin. The key
  // is set to 1, not raised, so two stored videos still make one spin.
  StoreVideoSpin(Prefs());
  if (WheelControllerNew* w = Wheel()) w->SpinBttnOnClick();
}

void FortuneScript::OnVideoGone() {
  // A video closed early (or not shown) spins nothing: the button can ask for another one once it loads.
  if (spinning()) return;
  // Clearing this makes the next check wait for another video instead of announcing the button
  // active at once. ShowAdVideo() locked the button, and the next line frees it.
  AdLoaded = false;
  if (engine::Button* button = spintBtn.Get()) button->interactable = true;
  if (fortuneCanvasOpened) CheckFreeSpins();
}

void FortuneScript::Show() {
  StartTask(ShowTask());
}

engine::Task FortuneScript::ShowTask() {
  const int scene = engine::SceneManager::GetActiveScene().buildIndex;
  if (scene == 2 || scene == 3) {
    engine::PlayerPrefs& prefs = Prefs();
    if (!prefs.HasKey(keys::kFortuneWheelTutorial)) prefs.SetInt(keys::kFortuneWheelTutorial, 0);
    const int state = prefs.GetInt(keys::kFortuneWheelTutorial);
    platform::Logf("fortune tutorial state: {}", state);
    // State 1 means the tutorial is on screen, so the window waits out its fade before opening.
    // FortuneTutorial::CloseTutorial() writes 2, and later openings then skip this step.
    if (state == 1) {
      float wait = 0;
      if (closeSceneTutorial) {
        wait = closeSceneTutorial();
      } else if (auto* tutorial = engine::FindObjectOfType<FortuneTutorial>(true)) {
        tutorial->CloseTutorial();
        wait = tutorial->tutorialAppearingSpeed;
      }
      co_await engine::WaitSeconds(wait);
    }
  }
  if (engine::GameObject* barrier = barrierCollider.Get()) barrier->SetActive(true);
  if (beingTweened) co_return;
  opened = true;
  beingTweened = true;
  // Set before CheckFreeSpins(), since the poll it may start runs only while this is true.
  fortuneCanvasOpened = true;
  SubscribeAds();
  CheckFreeSpins();
  if (engine::GameObject* canvas = otherCanvas.Get()) canvas->SetActive(false);
  if (engine::SpriteRenderer* bg = background.Get()) {
    bg->color = backgroundColorTransparent;
    engine::DoColor(*bg, backgroundColorDefault, movementSpeed);
  }
  if (engine::GameObject* window = fortune.Get()) window->SetActive(true);
  if (engine::GameObject* body = WheelBody(fortune)) {
    engine::Vec3 p = body->transform().localPosition();
    // The body starts at wheelDisplacementY, 12 by default, and moves to 0, where OutBack
    // overshoots a little and settles. Hide() is refused until the callback clears beingTweened;
    // the weak reference covers a window destroyed during the slide.
    body->transform().SetLocalPosition({p.x, wheelDisplacementY, p.z});
    engine::Weak<FortuneScript> self(this);
    engine::DoLocalMoveY(body->transform(), 0, movementSpeed)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
          FortuneScript* s = self.Get();
          if (s == nullptr) return;
          if (s->setSpriteTouch) s->setSpriteTouch(false);
          s->beingTweened = false;
        });
  } else {
    beingTweened = false;
  }
}

void FortuneScript::Hide() {
  // Closing during a spin would stop it before its payout (a spin paid by a video would be lost).
  if (beingTweened || spinning()) return;
  // Cleared first, so a running poll ends at its next test. The opened flag stays true until the
  // slide out is done.
  fortuneCanvasOpened = false;
  engine::Weak<FortuneScript> self(this);
  auto finish = [self] {
    FortuneScript* s = self.Get();
    if (s == nullptr) return;
    if (engine::GameObject* window = s->fortune.Get()) window->SetActive(false);
    if (engine::GameObject* canvas = s->otherCanvas.Get()) canvas->SetActive(true);
    if (s->setSpriteTouch) s->setSpriteTouch(true);
    if (engine::GameObject* barrier = s->barrierCollider.Get()) barrier->SetActive(false);
    s->opened = false;
  };
  if (engine::SpriteRenderer* bg = background.Get())
    engine::DoColor(*bg, backgroundColorTransparent, movementSpeed);
  if (engine::GameObject* body = WheelBody(fortune)) {
    engine::DoLocalMoveY(body->transform(), wheelDisplacementY, movementSpeed)
        .SetEase(engine::Ease::InBack)
        .OnComplete(finish);
  } else {
    finish();
  }
}

}  // namespace rebus
