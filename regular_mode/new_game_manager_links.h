#pragma once

#include <functional>
#include <string>

#include "engine/event.h"

namespace rebus {

// What level play asks of the rest of the game: the stage map ("Controller"), its marks row, the top
// buttons, the sound manager ("AudioM"), the ads controller and its offer buttons, analytics and the start
// sequence. The scene builder wires them to the real components; an unset link does nothing (reads false).
struct LevelPlayLinks {
  // Stage map.
  std::function<void(bool unlock)> onBack;
  std::function<void()> onCoinUpdate;
  std::function<void()> levelLoaded;
  std::function<void()> offCoinPanel;
  std::function<void(bool)> setRebInGame;
  std::function<void()> showMoreBoxesSign;  // the sign announcing further boxes back to full size
  std::function<void()> fadeTopBar;         // the top bar to its see-through colour over 0.5 s
  std::function<engine::Event<bool>*()> levelOpenedEvent;  // MapController::OnLevelOpened
  // Marks row under the strip.
  std::function<void(int place)> openMarks;
  std::function<void()> closeMarks;
  std::function<void(bool enable)> enableMarks;
  std::function<void(int place)> moveToMark;
  std::function<engine::Event<int, float>*()> markClickedEvent;  // LevelSwitcher::OnMarkClicked
  // Top buttons: all of them, the top-left and top-right groups, the back-to-grid button.
  std::function<void(bool enable)> enableTopButtons;
  std::function<void(bool shown)> showTopButtonGroups;
  std::function<void(bool shown, bool interactable)> backToGridButton;
  std::function<void(bool shown)> backToMenuButtons;
  // A message to the sound manager ("onPlayWrong", "onPlayLevelComplete", "onPlayCoin", ...).
  std::function<void(const std::string& message)> sendToAudio;
  // Device and ads.
  std::function<bool()> isOnline;
  std::function<bool()> interstitialReady;
  std::function<void()> showInterstitial;
  std::function<void()> loadInterstitial;
  std::function<bool()> rewardedAvailable;
  std::function<void(const std::string& placement)> showRewarded;
  std::function<void()> showBanner;
  std::function<void()> hideBanner;
  std::function<engine::Event<>*()> doubleLevelCompleteEvent;  // AdsAI::OnDoubleLVLCompleteReceived
  // Offer buttons of the level-complete window (the rewarded-ad button set).
  std::function<void(bool interactable)> showDoubleButton;
  std::function<void()> showNoThanksButton;
  std::function<void()> showNextButton;
  std::function<void()> hideOfferButtons;
  // Analytics (main sink).
  std::function<void(const std::string& name)> logEvent;
  std::function<void(const std::string& name, const std::string& parameter, int value)> logEventInt;
  std::function<std::string()> pushUserId;
  // NewStartAi.Status.
  std::function<void(int status)> setStartStatus;
  // The settings panel ("Setting" in "Center_1") and its backdrop, for the tutorial.
  std::function<void()> showSettingsPanel;
  std::function<void(bool shown)> showSettingsBackdrop;
  // Touch input of the whole scene.
  std::function<void(bool enabled)> enableTouch;
};

// Calls a link when it is set.
template <typename F, typename... Args>
void CallLink(const F& link, Args&&... args) {
  if (link) link(std::forward<Args>(args)...);
}
// Reads a boolean link; unset reads false.
inline bool AskLink(const std::function<bool()>& link) {
  return link ? link() : false;
}

}  // namespace rebus
