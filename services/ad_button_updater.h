#pragma once

#include "engine/component.h"
#include "engine/event.h"

namespace rebus {

class AdsAI;

// How an ad button looks and behaves by video availability.
enum class AdButtonState { Active = 0, LoadingAd = 1, Disabled = 2 };

// Polls once a second whether a rewarded video can be shown and publishes the ad buttons' state: offline
// Disabled, online without a video LoadingAd, online with one Active (then it stops polling, so Active
// stays the last state published). Kept across scenes.
class AdButtonUpdater : public engine::Component {
 public:
  // The ads controller (AdsAI::instanse when unset).
  AdsAI* adsAI = nullptr;
  // The state last published (Disabled while switched off).
  AdButtonState currentButtonState = AdButtonState::Disabled;
  // Raised with every published state.
  engine::Event<AdButtonState> OnStateChecked;

  // Starts polling again unless a poll is running (after a completed video the state is checked anew).
  void Resume();
  // The poll is running.
  bool polling() const { return polling_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Poll();
  engine::TaskHandle poll_;
  bool polling_ = false;
};

}  // namespace rebus
