#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class GameObject;
class TextMesh;
template <typename... Args>
class Event;
}  // namespace engine

namespace rebus {

class MapController;

// The lock window ("LockStWindow"): unlocking the next stage early with four rewarded videos.
class OpenPictavoScript : public engine::Component {
 public:
  MapController* mapController = nullptr;
  engine::GameObject* stage = nullptr;           // the box whose lock window is open
  std::vector<engine::GameObject*> checkImages;  // the progress marks, one per video (the fourth opens)
  engine::TextMesh* title = nullptr;             // names the tapped stage
  engine::TextMesh* text = nullptr;              // how it opens
  engine::GameObject* buttonWatch = nullptr;
  engine::GameObject* buttonBack = nullptr;
  engine::GameObject* NoADSObject = nullptr;  // shown when no video is available
  bool addedPrize = false;                    // set for 0.5 s after a counted video
  // Stage-box name → videos counted (0..3), for as long as the scene lives.
  std::map<std::string, int> StageDictionary;

  // Shows as many progress marks as the open box's count.
  void HideOrUnhideCheck();
  // Words the title and the text for the open box and the stages open now.
  void UpdateWording();
  // The watch button: a "DoubleWin" video, or the no-video panel.
  void ShowAdsForUnlocking();
  void NoADS();
  void HideNoADS();
  // The back button: closes the window.
  void HidePop();
  // A video watched to unlock was rewarded.
  void AddCounterToChoosedStage();
  void SetPrizeToFalse() { addedPrize = false; }
  // The open box's count (0 when none is open).
  int CountOfOpenBox() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetButtonsInteractable(bool on);
  engine::Event<>* rewardEvent_ = nullptr;
  std::uint64_t rewardSub_ = 0;
};

}  // namespace rebus
