#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Button;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace rebus {

class AdsAI;
class WheelControllerNew;

// The spin button's state as the window announces it.
enum class SpinBTNState { active = 0, loading = 1, disabled = 2 };

// The fortune wheel's window: opening and closing animations, the free-spin count, the choice between a
// free spin and one paid by a rewarded video ("Fortune"), and the spin button's state. The spin button's
// presses come here; with a free spin left they spin, otherwise they show one video each.
class FortuneScript : public engine::Component {
 public:
  // The spin button's pictures (sprite keys) when the next spin needs a video and when it is free.
  std::string AdsSpin = "AdsSpin";
  std::string FreeSpin = "FreeSpin";
  engine::Weak<engine::Button> spintBtn;
  engine::Weak<engine::Button> backBtn;
  engine::Weak<engine::SpriteRenderer> spinImage;
  // The window; its first child is the wheel body.
  engine::Weak<engine::GameObject> fortune;
  // The window's background.
  engine::Weak<engine::SpriteRenderer> background;
  // A touch barrier behind the window, active while it is shown.
  engine::Weak<engine::GameObject> barrierCollider;
  // The scene's other canvas, switched off while the window is shown.
  engine::Weak<engine::GameObject> otherCanvas;
  // The wheel (the window's WheelControllerNew when unset).
  engine::Weak<WheelControllerNew> wheel;
  // The ads controller (AdsAI::instanse when unset).
  AdsAI* adsAI = nullptr;
  // The scene's touch input for the sprite interface (off while the window is open).
  std::function<void(bool on)> setSpriteTouch;
  // Closes the scene's fortune-wheel tutorial while it shows and returns its appearing time (the map's
  // FortuneTutorial when unset; the box mode sets its tutorial's fortune step).
  std::function<float()> closeSceneTutorial;

  int freeSpins = 0;
  bool canFreeSpin = false;
  // A rewarded video has been seen available while the window was open.
  bool AdLoaded = false;
  SpinBTNState spinBTNState = SpinBTNState::disabled;
  engine::Event<SpinBTNState> OnButtonStateChanged;

  bool fortuneCanvasOpened = false;  // the window is shown
  bool opened = false;               // the window is open (the back key reads it)
  bool beingTweened = false;         // the opening animation runs
  float wheelDisplacementY = 12.f;   // local height the wheel body slides in from and out to
  float movementSpeed = 0.6f;        // seconds of the slide and of the background fade
  engine::Color backgroundColorDefault;
  engine::Color backgroundColorTransparent;

  // Opens the window (first closing the scene's wheel tutorial while it shows).
  void Show();
  // Closes the window; ignored while it opens and while the wheel spins.
  void Hide();
  // A free spin when "FortuneCount" > 0; then the button is checked again.
  void Spin();
  // Recomputes the spin button (skipped while the wheel spins).
  void CheckFreeSpins();
  // Shows a "Fortune" video when one is available.
  void ShowAdVideo();
  // A "Fortune" video was watched: spins without a free spin.
  void AdVideoWatched();
  // The spin button was pressed.
  void OnSpinButtonPressed();
  // The wheel is spinning.
  bool spinning() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  WheelControllerNew* Wheel();
  AdsAI* Ads();
  void Announce(SpinBTNState state);
  void SubscribeAds();
  void UnsubscribeAds();
  void OnVideoGone();
  engine::Task ShowTask();
  engine::Task AvailabilityPoll();

  bool adPress_ = false;  // a press shows a video (no free spin left)
  engine::TaskHandle poll_;
  bool polling_ = false;
  AdsAI* adsSubscribed_ = nullptr;
  engine::Event<>::Id fortuneReward_ = 0, videoClosed_ = 0, videoFailed_ = 0;
  engine::Event<>::Id wheelStopped_ = 0;
  engine::Event<>::Id spinPressed_ = 0;
  WheelControllerNew* wheelSubscribed_ = nullptr;
};

}  // namespace rebus
