#pragma once

#include <vector>

#include "engine/component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
namespace rebus {
class NewModePlayerDatabase;
}

namespace PictavoNewModeUserPlaymode {

class BoxContainer;
class BoxToLoad;
class DownloadBoxes;
class SetBoxSprite;

// One entry of the box list: its number, whether it can be opened, and the references the layout gives it.
class Box : public engine::Component {
 public:
  int boxNumber = 0;  // from 1
  bool accessible = false;
  engine::TextMesh* boxNumberText = nullptr;
  SetBoxSprite* boxSprite = nullptr;
  BoxContainer* boxContainer = nullptr;
  BoxToLoad* boxToLoad = nullptr;
  DownloadBoxes* downloadBoxes = nullptr;
  // Where the preview of the box's first rebus is shown (the box list fetches it).
  engine::SpriteRenderer* previewPicture = nullptr;

  // Redraws the box for its accessible flag.
  void UpdateSprite();
};

// The look of one box: the closed or the open lid, one of the chain sets on a locked box, and on an open
// box the counter of unsolved rebuses (red with the number, or green with the all-solved mark).
class SetBoxSprite : public engine::Component {
 public:
  engine::GameObject* boxClosed = nullptr;
  engine::GameObject* boxOpened = nullptr;
  std::vector<engine::GameObject*> chainSets;
  engine::SpriteRenderer* levelsLeftBackground = nullptr;
  engine::GameObject* allLevelsDone = nullptr;
  engine::TextMesh* levelsCounter = nullptr;
  // The progress store; found by type when not set.
  rebus::NewModePlayerDatabase* playerDB = nullptr;

  // Shows the box open (lid open, no chains, the counter) or locked (lid closed, a random chain set).
  void SetImage(Box& box, bool accessible);
  // Shows (for an open box) or hides the counter of unsolved rebuses.
  void SetLevelsLeft(Box& box, bool active);
  // Unsolved rebuses of the box with this index (0-based): 9 while its record holds no rebuses.
  int CountLevelsLeft(int boxNumber);
  // Every chain set off, then one chosen at random on.
  void ActivateRandomChains();
  // Every chain set off, then the third on (the unlock animation's chains).
  void ChangeChains();

 private:
  rebus::NewModePlayerDatabase* Database();
};

}  // namespace PictavoNewModeUserPlaymode
