#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/box_assets.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class ScrollRect;
class TextInput;
}  // namespace engine
namespace rebus {
class AdsPort;
class NewModePlayerDatabase;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class BoxToLoad;
class GameStateChanger;
class HintWindow4Card;
class LevelTileImage;
class SnapLevelInBox;
class TutorialAI4Card;
class UnlockBox;

// One rebus page of the level view.
class OpenedLevel : public engine::Component {
 public:
  // Index of the page's rebus in the open box.
  int containedLevel = 0;
  engine::GameObject* skrepka = nullptr;
  engine::GameObject* paper = nullptr;
  engine::Vec3 skrepkaTargetPos{1.367f, 0.608f, 0};
  engine::Vec3 paperTargetPos{1.215f, 0.57f, -18.79102f};
};

// The level view of an open box: one page per rebus with its card tiles (open, or locked with a price),
// the rebus in front with its accepted answers and hint flags, and what happens after a solve.
class LevelToLoad : public engine::Component {
 public:
  BoxToLoad* loadedBox = nullptr;
  GameStateChanger* gameStateChanger = nullptr;
  UnlockBox* unlockBox = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  rebus::NewModePlayerDatabase* playerDB = nullptr;
  rebus::AdsPort* ads = nullptr;
  engine::TextInput* textInputArea = nullptr;
  // The hint window (the hint buttons and the shown hints follow the rebus in front).
  HintWindow4Card* hintWindow = nullptr;
  // The pages' scrolling area, its snapper, and the distance between two pages.
  engine::ScrollRect* scroll = nullptr;
  SnapLevelInBox* levelSnap = nullptr;
  float pageWidth = 4.5f;
  // Page and card templates, and where pages are made (the scroll area's content).
  std::string pageTemplate = "Full_Level";
  std::string cardTemplate = "Card";
  engine::GameObject* content = nullptr;

  // Index of the rebus in front (−1 when the view is closed) and its asset.
  int currentLevelIndex = -1;
  LevelSO* currentLevel = nullptr;
  std::vector<std::string> rightAnswer;
  std::vector<OpenedLevel*> loadedLevels;
  std::vector<LevelTileImage*> loadedCards;
  int levelsNumber = 0;
  // A transition is running (the back key is ignored).
  bool isBeingOpened = false;
  // The hints open for the rebus in front, and their prices.
  bool hint1Bought = false;
  bool hint2Bought = false;
  bool hint3Bought = false;
  int hint1Price = 350;
  int hint2Price = 100;
  int hint3Price = 250;

  // The scene's opening transition for a rebus index; it must end with FinishOpening(). Unset: at once.
  std::function<void(int)> openingTransition;
  // Slides the pages to a rebus index over a time (the snapper).
  std::function<void(int, float)> snapToLevel;
  // Shows the hint and check buttons.
  std::function<void(bool)> showInputButtons;
  // Shows or hides the rebus marks row.
  std::function<void(bool)> showMarksRow;
  // The view moves on after a solve's window (the banner follows it).
  std::function<void()> onMoveToNext;

  // Raised when the level view has opened a rebus (the first-start tutorial).
  engine::Event<> OnFirstLevelOpened;
  // Raised with the rebus index the view was opened on.
  engine::Event<int> OnLevelOpenedFromLVLSelector;

  // Opens the level view on a rebus of the open box: pages, card tiles, prices, solved marks, hint flags.
  void LoadAllLevels(int chosenLevel);
  // The end of the opening transition.
  void FinishOpening();
  // The page in front has changed (a snap ended).
  void SetCurrentSwipedLevel(int snappedLevel);
  // After the level-complete window: the next rebus, the box view, the list, or the next box's unlock.
  void MoveToNextRebusInBox();
  // Closes the level view.
  void CloseLevel();
  // Every rebus in the box's record is completed.
  bool CheckIfAllLevelsFinished();
  // True for the last box, otherwise whether the next box is accessible.
  bool CheckIfNextBoxIsOpened();
  // Prices of the tiles of the rebus at a place (Part of the box's price rules).
  void SetCardPrices(const std::vector<LevelTileImage*>& cards, int processingLevelNumber);
  // The lock colour of the open box on the tiles.
  void SetLockColor(const std::vector<LevelTileImage*>& cards);
  // Copies the three hint flags of a rebus from the box record into the view and the asset.
  void SetHintsBought(int rebusNumber);
  // The hint buttons and the open hints (first letter, number of letters) of the rebus in front.
  void ShowHintsOfCurrentRebus();
  // The pages stop (and start again) following a drag.
  void BlockScroll();
  void UnblockScroll();
  // Writes hint flag n (1 to 3) of the rebus in front.
  void SetHintBoughtToSO(int hintNumber, bool bought);
  // The open box's asset, or nullptr.
  BoxSO* OpenBox() const;
  // The tiles of the rebus in front.
  std::vector<LevelTileImage*> CurrentCards() const;

 private:
  rebus::NewModePlayerDatabase* Database();
};

}  // namespace PictavoNewModeUserPlaymode
