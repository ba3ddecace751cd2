/*
 * Builds the list of boxes when the catalogue reports how many there are, and refreshes it when
 * the player returns to it. BoxSpawner loads the progress records, then makes an object and an
 * empty asset for each box, then sets the states that depend on both. UpdateBoxes later works on
 * the BoxContainer it is given, adjusting the scroll position, the counters and newly opened
 * boxes. Box numbers start at 1 while positions in the records and the container's lists start at
 * 0, so position i belongs to box i + 1.
 */
#include "box_mode/box_spawner.h"

#include <fmt/format.h>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_rules.h"
#include "box_mode/box_to_load.h"
#include "box_mode/download_boxes.h"
#include "box_mode/game_state_changer.h"
#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/templates.h"
#include "engine/text_mesh.h"
#include "platform/log.h"
#include "shell/game_state.h"

namespace PictavoNewModeUserPlaymode {

void BoxSpawner::Awake() {
  if (downloadBoxes)
    dataSubscription_ = downloadBoxes->OnDataReceived.Subscribe([this](int n) { SpawnEmptyBoxes(n); });
}

// The subscribed handler captures this, so it has to be removed before the component goes away.
void BoxSpawner::OnDestroy() {
  if (downloadBoxes) downloadBoxes->OnDataReceived.Unsubscribe(dataSubscription_);
}

// Keeps the store once it is found; until then each call searches again, so callers check for
// null.
rebus::NewModePlayerDatabase* BoxSpawner::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

void BoxSpawner::SpawnEmptyBoxes(int boxesAmount) {
  rebus::NewModePlayerDatabase* db = Database();
  if (!boxContainer || !db) return;
  // The records come first: the event below hands them out, and SetBoxStates reads them once the
  // boxes exist.
  db->GetAllOpenedBoxes(boxesAmount);
  OnSavesRetrieved.Invoke(*db);
  if (scrollableArea && scrollableArea->content)
    scrollableArea->SetContent(
        scrollableArea->content,
        {scrollableArea->contentSize.x, boxHeight * static_cast<float>(boxesAmount) - contentTrim});
  for (int i = 1; i <= boxesAmount; ++i) {
    engine::GameObject* object = engine::Instantiate(boxTemplate, container);
    if (!object) {
      platform::Logf("box template {0} is missing", boxTemplate);
      // Boxes made before the failure stay in the list and still get their states below.
      break;
    }
    object->SetName(fmt::format("Box_{0}", i));
    // With a height of 5 and no margin, box 1 lies at -2.5 and box 2 at -7.5; ten boxes give a
    // content length of 5 × 10 − 5 = 45.
    object->transform().SetLocalPosition({0, -boxHeight * (static_cast<float>(i) - 0.5f) - topMargin, 0});
    Box* box = object->GetComponent<Box>();
    if (!box) box = object->AddComponent<Box>();
    box->boxNumber = i;
    if (!box->boxSprite) box->boxSprite = object->GetComponentInChildren<SetBoxSprite>(true);
    if (box->boxNumberText) box->boxNumberText->text = std::to_string(i);
    box->boxContainer = boxContainer;
    box->boxToLoad = boxToLoad;
    box->downloadBoxes = downloadBoxes;
    if (auto* button = object->GetComponentInChildren<engine::Button>(true)) {
      // The weak reference makes a tap do nothing once the box is destroyed.
      engine::Weak<Box> weak(box);
      button->onClick.Subscribe([weak] {
        if (Box* tapped = weak.Get(); tapped && tapped->boxToLoad)
          tapped->boxToLoad->ConvertTouchItemToInt(*tapped);
      });
    }
    // The box and its asset are added in the same pass, so one index finds both.
    boxContainer->spawnedBoxes.push_back(box);
    BoxSO asset;
    asset.name = fmt::format("Box_{0}_SO", i);
    asset.boxNumber = i;
    boxContainer->boxes.push_back(std::move(asset));
  }
  SetBoxStates();
  if (db->GetLastOpenedBox() <= 2 && scrollableArea) scrollableArea->SetNormalizedPosition(0);
  if (gameState) gameState->SetStatePlaying();
}

void BoxSpawner::SetBoxStates() {
  rebus::NewModePlayerDatabase* db = Database();
  if (!boxContainer || !db || !db->newModeSaves) return;
  for (Box* box : boxContainer->spawnedBoxes) {
    box->accessible =
        IsBoxAccessible(box->boxNumber, *db->newModeSaves, db->CheckIfSavedBoxExists(box->boxNumber));
    if (box->boxSprite) box->boxSprite->SetImage(*box, box->accessible);
  }
}

bool BoxSpawner::CheckIfPreviousBoxCompleted(int boxNumber) {
  rebus::NewModePlayerDatabase* db = Database();
  // With three records, indexes 0 to 2 are looked up and 3 gives false.
  if (!db || !db->newModeSaves || boxNumber < 0 || boxNumber >= static_cast<int>(db->newModeSaves->size()))
    return false;
  return IsFullyCompleted((*db->newModeSaves)[static_cast<size_t>(boxNumber)]);
}

void UpdateBoxes::Start() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  if (gameStateChanger)
    returnSubscription_ = gameStateChanger->OnReturnToAllBoxes.Subscribe([this] { Refresh(); });
}

void UpdateBoxes::OnDestroy() {
  if (gameStateChanger) gameStateChanger->OnReturnToAllBoxes.Unsubscribe(returnSubscription_);
}

void UpdateBoxes::Refresh() {
  if (!boxContainer || !playerDB || !playerDB->newModeSaves) return;
  const std::vector<rebus::OpenedBox>& saves = *playerDB->newModeSaves;
  const int first = FirstUncompletedBox(saves);
  platform::Logf("last uncompleted box is #{0}", first);
  const float value = BoxListScrollValue(first, static_cast<int>(boxContainer->boxes.size()));
  platform::Logf("setting scrollableArea to value {0}", value);
  if (scrollableArea) scrollableArea->SetNormalizedPosition(value);
  // Stops at the shorter list, as the records and the spawned boxes may differ in number.
  for (size_t i = 0; i < saves.size() && i < boxContainer->spawnedBoxes.size(); ++i) {
    Box* box = boxContainer->spawnedBoxes[i];
    if (box->accessible && !saves[i].rebuses.empty() && box->boxSprite)
      box->boxSprite->SetLevelsLeft(*box, true);
    // For i = 3 this asks whether box 4 had its animation shown and whether box 3, at saves[2], is
    // complete. Box 1 has no predecessor and is skipped.
    if (i >= 1 && playerDB->GetAnimationWasShown(static_cast<int>(i) + 1) >= 1 &&
        IsFullyCompleted(saves[i - 1])) {
      box->accessible = true;
      box->UpdateSprite();
    }
  }
}

}  // namespace PictavoNewModeUserPlaymode
