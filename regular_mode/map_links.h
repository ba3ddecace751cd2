#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace rebus {

// What the stage map asks of the other parts of its scene: level play (the level manager, the stage
// view, hints, tutorials) and the parts of other modes that meet it there (the weekly rebus view, the
// fortune wheel, the daily rebus). The scene's wiring sets them once; an unset link does nothing and an
// unset question reads false. The outside services come through the mode context.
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
  std::function<void()> closeFirstTutorial;   // presses the tutorial's close button when it shows
  std::function<bool()> backOnLevelComplete;  // NewGameManager::BackOnLevelComplete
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
  // The back key in the weekly rebus: closes its window or view; false when it is not open.
  std::function<bool()> weeklyBack;
  // Fortune wheel.
  std::function<bool()> isFortuneOpen;
  std::function<bool()> isFortuneAnimating;
  std::function<void()> hideFortune;
  std::function<void()> openFortuneTutorial;
  // Daily rebus (the daily mode's controller).
  std::function<bool()> isDailySolvedToday;
  std::function<void()> showDailyMain;
  std::function<void()> showDailyCalendar;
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
