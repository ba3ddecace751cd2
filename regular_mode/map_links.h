#pragma once

#include <functional>
#include <string>

#include "engine/event.h"

namespace rebus {

// What the stage map asks of the rest of the game: level play (the level manager, the stage view, hints,
// tutorials), the sound manager, the ads controller, analytics, the server client, the top buttons, the
// fortune wheel and the start sequence. The scene builder wires them; an unset link does nothing and an
// unset question reads false.
struct MapLinks {
  // Level manager (NewGameManager).
  std::function<void(bool busy)> setBusy;  // boxIsBeingOpened
  std::function<bool()> isBusy;
  std::function<void(int stage)> setCurrentStage;
  std::function<void(int stage)> loadLevels;  // WriteReadData::LoadLevels
  std::function<void()> resetMistakes;        // MistakesArr = nine zeros
  std::function<void()> showTopTextCover;
  std::function<bool()> isFirstTutorialOpen;  // the first-start tutorial exists
  std::function<void()> openFirstTutorial;    // replay from the settings panel
  // Stage view and hints.
  std::function<void(bool unlock)> sendBackStage;  // RebusMoveAI::onBackStage
  std::function<bool()> isStripSliding;
  std::function<void()> hideBrainHintTexts;
  std::function<bool()> isHintTutorialOpen;
  std::function<bool()> isHintWindowOpen;  // scale not zero
  std::function<void()> closeHintWindow;
  std::function<engine::GameObject*()> hintWindow;  // for the small windows
  // Weekly rebus view (hidden on the way back; its timers stop on pause).
  std::function<void()> hideWeeklyView;
  std::function<void()> stopWeeklyTimers;
  // Fortune wheel.
  std::function<bool()> isFortuneOpen;
  std::function<bool()> isFortuneAnimating;
  std::function<void()> hideFortune;
  std::function<void()> openFortuneTutorial;
  // Sound manager ("AudioM") messages and the volume of every sound source.
  std::function<void(const std::string& message)> sendToAudio;
  std::function<void(float volume)> applyVolume;
  // Ads controller.
  std::function<bool()> rewardedAvailable;
  std::function<void(const std::string& placement)> showRewarded;
  std::function<bool()> interstitialReady;
  std::function<void(const std::string& placement)> showInterstitial;
  std::function<void()> rateMe;
  std::function<void(const std::string& url)> openLink;  // a store page of another game
  std::function<void()> sendClickToServer;               // the click counter on the game server
  std::function<void(bool shown)> showBanner;
  std::function<engine::Event<>*()> freeCoinsRewardEvent;  // OnFreeCoinsRewardReceived
  std::function<engine::Event<>*()> unlockRewardEvent;     // OnWatchedAdToUnlockBox
  // Analytics and the social service.
  std::function<void(const std::string& name)> logEvent;
  std::function<void()> socialAppOpened;
  // Server client.
  std::function<void(bool onMenu)> setUserOnMenu;  // isUserOnMenu
  std::function<void()> refreshDailyAvailability;
  std::function<void()> requestServerTime;
  // Daily rebus (Part of the daily mode's controller).
  std::function<bool()> isDailySolvedToday;
  std::function<void()> showDailyMain;
  std::function<void()> showDailyCalendar;
  std::function<bool()> isDailyReady;
  // Top buttons (TopButtonsController).
  std::function<void()> disableTopButtons;
  std::function<void()> enableTopButtons;  // EnabledBtns
  std::function<void()> enableAllTopButtons;
  // Start sequence: NewStartAi.Status.
  std::function<void(int status)> setStartStatus;
};

}  // namespace rebus
