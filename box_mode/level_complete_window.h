#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
namespace rebus {
class AdsPort;
struct AdRewardEvents;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class CompleteLevel;
class GameStateChanger;
class LevelCompleteButton;
class LevelToLoad;

// The box mode's level-complete window: runs when its object is shown after a solve. The background drops
// in with star particles; a first solve slides the big text in, drops the coin line "+10" and shows the
// button block, a repeated solve lets the text cross the window and lifts it again by itself. Hiding it
// moves the level view on to the next rebus.
class LevelCompleteWindow : public engine::Component {
 public:
  engine::GameObject* background = nullptr;  // the falling panel (the texts and the coin line ride on it)
  engine::GameObject* starParticles = nullptr;
  engine::GameObject* gzText = nullptr;  // the big text (with a TextMesh)
  engine::GameObject* coinsGO = nullptr;
  engine::TextMesh* coinsText = nullptr;
  LevelCompleteButton* buttons = nullptr;
  CompleteLevel* completeLevel = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  GameStateChanger* gameStateChanger = nullptr;
  // Where the background rests on screen while the window shows.
  engine::Vec3 windowPosition{0, 0.6f, 0};
  float bgDropSpeed = 0.5f;
  float gzTextSlideSpeedFast = 0.4f;
  float gzTextSlideSpeedSlow = 2.5f;
  float gzTextOffset = 10;
  // The big text's x when it stands in the middle of the window.
  float gzTextCentre = 0;
  // The window is showing (the back key is then ignored).
  bool opened = false;
  bool canAddReward = false;

  // The button block has gone: the coin line and the text leave, the window lifts and hides.
  void FinishLevelComplete();
  // Hides the window; the level view moves on.
  void Hide();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Run();
  engine::Task Finish();
  void Lift();

  engine::Vec3 bgRest_;
  engine::Vec3 textRest_;
  engine::Vec3 coinRest_;
  bool hiding_ = false;
};

// The level-complete window's buttons: from box 3 the double offer (a "DoubleWinLevelComplete" video) at once
// and "no thanks" 2 s later, in boxes 1 and 2 the next button 0.5 s later. Any of them ends the block.
class LevelCompleteButton : public engine::Component {
 public:
  engine::GameObject* buttonX2 = nullptr;
  engine::GameObject* noTY = nullptr;
  engine::GameObject* buttonNext = nullptr;
  // The scene's back button, held while the block shows.
  engine::GameObject* buttonBack = nullptr;
  LevelCompleteWindow* window = nullptr;
  CompleteLevel* completeLevel = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  rebus::AdsPort* ads = nullptr;
  rebus::AdRewardEvents* rewardEvents = nullptr;

  // The double button: a rewarded video when one is available.
  void ClickButtonx2();
  // The no-thanks button (the next button does the same).
  void ClickButtonNoTY();
  // The double reward arrived: "+20" and 10 more coins.
  void ReceiveDoubleLVLCompleteWin();
  // The block's buttons are showing (the back key presses the one that ends the block).
  bool AnyButtonShown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Offer(int boxNumber);
  void HideBlock();

  std::uint64_t rewardSubscription_ = 0;
  bool hiding_ = false;
};

}  // namespace PictavoNewModeUserPlaymode
