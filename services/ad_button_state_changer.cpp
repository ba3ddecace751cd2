/*
 * Keeps one ad button's look and touchability in step with the shared updater. Enabling subscribes
 * and applies the current state, later changes arrive through the event, and disabling
 * unsubscribes.
 */
#include "services/ad_button_state_changer.h"

#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"

namespace rebus {

void AdButtonStateChanger::OnEnable() {
  if (!btnUpdater) btnUpdater = engine::FindObjectOfType<AdButtonUpdater>(true);
  AdButtonUpdater* updater = btnUpdater.Get();
  if (updater == nullptr) return;
  subscribed_ = updater;
  id_ = updater->OnStateChecked.Subscribe([this](AdButtonState state) { Apply(state); });
  // The updater stops publishing once a video is available: a button enabled later takes that state.
  Apply(updater->currentButtonState);
}

void AdButtonStateChanger::OnDisable() {
  // The raw pointer is used only while the weak reference still yields the same updater; one that
  // was destroyed or swapped since OnEnable is left alone.
  if (subscribed_ != nullptr && btnUpdater.Get() == subscribed_) subscribed_->OnStateChecked.Unsubscribe(id_);
  subscribed_ = nullptr;
  id_ = 0;
}

void AdButtonStateChanger::Apply(AdButtonState state) {
  if (auto* look = ActiveBTNImage.Get()) look->SetActive(state == AdButtonState::Active);
  if (auto* look = LoadingAdBTNImage.Get()) look->SetActive(state == AdButtonState::LoadingAd);
  if (auto* look = UnactiveBTNImage.Get()) look->SetActive(state == AdButtonState::Disabled);
  if (auto* button = BTN.Get()) button->interactable = state == AdButtonState::Active;
}

}  // namespace rebus
