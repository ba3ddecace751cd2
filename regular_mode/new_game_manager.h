#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/tween.h"
#include "regular_mode/hint_payment.h"
#include "regular_mode/level_complete_texts.h"
#include "regular_mode/new_game_manager_links.h"
#include "shell/mode_context.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class BrainHint;
class HintActivator;
class HintWindow;
class NewModePlayerDatabase;
class NotEnoughMoney;
class RebusMoveAI;
class TutorialHintOrigMode;
namespace ui {
class Dialog;
}
namespace Animations {
class CoinsAwardAnimation;
}

// The regular-mode level manager (object "GameController"): the open stage's answers, wrong attempts and
// score, the answer check, hints, the solve bookkeeping and the level-complete window.
class NewGameManager : public engine::Component {
 public:
  // The scene's level manager while it exists.
  static NewGameManager* instance;

  // State of the open stage and rebus.
  int CurrentStage = 1;
  int CurrentRebus = 0;
  std::vector<std::string> AnswerArr;
  std::array<int, 9> MistakesArr{};
  int Mistakes = 0;
  int Score = 1000;
  int PrizeLevelCoin = 10;
  bool doubleWin = false;
  bool UnlockSt = false;
  std::string FLetter;
  int MaxStages = 14;
  int PriceWord = 350;
  int PriceLetter = 100;
  int PricePecil = 50;
  std::array<std::string, 12> CongT = kCongT;
  bool boxIsBeingOpened = false;  // the busy flag
  bool isTutorial = false;
  engine::Weak<engine::GameObject> spawnedTutorial;
  float coinsAppearingSpeed = 0.5f;
  engine::Vec3 coinLineRest{0.f, 0.4f, 0.f};

  // Scene references (set by the scene builder).
  NewModePlayerDatabase* playerDB = nullptr;
  // The outside services (the empty context when unset).
  const ModeContext* context = nullptr;
  LevelPlayLinks links;
  engine::Weak<RebusMoveAI> stageView;    // set by the stage view when it is created
  engine::GameObject* blocker = nullptr;  // swallows touches during the solved animation
  engine::GameObject* hintWindow = nullptr;
  HintWindow* hintWindowScript = nullptr;
  HintActivator* hintActivator = nullptr;
  BrainHint* brainHint = nullptr;
  NotEnoughMoney* notEnoughMoney = nullptr;
  ui::Dialog* noVideoWindow = nullptr;  // "NoVideoWin": the video button found no video
  TutorialHintOrigMode* hintTutorial = nullptr;
  engine::GameObject* backdrop = nullptr;        // "BackForDailyChoise"
  engine::GameObject* gameBackground = nullptr;  // "GameBack_2"
  engine::GameObject* levelComplete = nullptr;   // "LevelComplete"
  engine::GameObject* lcAnim = nullptr;          // "LCAnim"
  engine::GameObject* likeS = nullptr;
  engine::GameObject* krone = nullptr;
  engine::GameObject* lCongTxt = nullptr;  // "LCongTxt"
  engine::GameObject* coinLC = nullptr;    // "CoinLC"
  engine::TextMesh* CoinTxt = nullptr;     // the window's coin text
  engine::TextMesh* LScoreTxt = nullptr;
  engine::TextMesh* answerTxt = nullptr;         // the solved word on the window
  engine::TextMesh* readingTxt = nullptr;        // how the rebus reads
  engine::TextMesh* noteTxt = nullptr;           // a repeated solve says it pays nothing
  std::vector<std::string> readings;             // how each rebus reads, by level index − 1
  engine::GameObject* lBackSH = nullptr;         // "LBackSH"
  engine::GameObject* unlockStWin = nullptr;     // "UnlockStWin"
  engine::TextMesh* unlockStTxt2 = nullptr;      // "UnlockStTxt2"
  engine::GameObject* handOnLC = nullptr;        // the pointing hand "HandOnLC"
  engine::GameObject* tutorialParent = nullptr;  // "Obj1"
  // Where paid coins fly: the top bar's coin counter and its label, and the scene's flight.
  engine::GameObject* coinCounter = nullptr;
  engine::TextMesh* coinCounterLabel = nullptr;
  Animations::CoinsAwardAnimation* coinFlight = nullptr;
  engine::Vec3 lCongTxtRest{-5.54f, 0.1f, 18.79f};
  float levelCompleteParkedY = 5.f;

  // Level play (see the stage view for the strip).
  void onScoreStart();
  void onCheckAnswer();
  void onSticker();
  void onLevelComplete(bool donePreviously);
  void NextRebus();
  // Leaving the last place: "CompletedInStage_" + stage is 9, so the player goes on to the stage map.
  bool CheckIfBoxCompleted() const;
  void AdCounter();
  void onLevelCompleteWeekly();
  void onResetAnswer();
  void ShowDefaultEmptyText();
  void SetEmptyText();

  // Hints.
  void onShoeHints();
  void onBackHint();
  void onShowWord();
  void onShowFirstLetter();
  void ShowBrainHint();
  void ChangeHintState();
  void ShowFirstLetter();
  void onShowVideo();
  void onVideoShowed();

  // The level-complete window.
  void onMoveCongTxt(bool Pass);
  void onMoveTxtSlow(bool Pass);
  void onAddScore();
  void ShowDoubleWin();
  void ShowNoThanks();
  void ShowButtonNext();
  void LVLCompleteAdWatched();
  // The no-thanks and the next button: grant the coins once, start closing, hide the offers.
  void LevelCompleteNTY();
  void AddbalanceToUser();
  void onMoveCongTxt2();
  void offLCWin();
  void onUnlockNewStage();
  void offBackFH();
  void EnableBtnsF();
  void offUnlockNewStage();
  void onBackToUnlockSt();
  void onPlaySound();
  void onMoveBackLC();
  void onShowTutorial();

  NewGameManager();
  ~NewGameManager() override;

  // The mode context, or the empty one.
  const ModeContext& Context() const { return context ? *context : EmptyModeContext(); }
  // The level-complete window is showing (from the drop until it has been raised again).
  bool levelCompleteOpen() const { return lcOpen_; }
  // The back key while the level-complete window shows: once its closing offer (next or no thanks) is on
  // screen it closes the window as that button does; before that the key is swallowed. False when the
  // window is not showing.
  bool BackOnLevelComplete();
  // The rebus's answer (empty when the stage's list is short).
  std::string CurrentAnswer() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task LoadFirstLetterLater(int stage, int place);
  engine::Task OpenHintWindow();
  bool Pay(HintKind kind, int price);
  void ShowNearMiss();
  void ShowUnlockMessage(const std::string& text);
  void ShowLevelCompleteWindow(bool donePreviously);
  // The window's word, reading, note and coin line for this solve.
  void ShowSolvedWord(bool donePreviously);

  std::unique_ptr<NewModePlayerDatabase> ownedDB_;  // when the scene has no player object
  engine::Event<>::Id doubleSubscription_ = 0;
  engine::Event<>* doubleEvent_ = nullptr;
  bool brainWasOpened_ = false;
  bool lcOpen_ = false;
  bool lcClosing_ = false;
  bool lcDonePreviously_ = false;
  bool lcOfferShown_ = false;  // the next or the no-thanks button is on screen
  bool weeklyWindow_ = false;  // the window shows a weekly solve: no level play follows
  int solvedPlace_ = 0;
  engine::Sequence lcSequence_;
};

}  // namespace rebus
