/*
 * Carries a tapped box from the list to its laid-out thumbnails. ConvertTouchItemToInt freezes the
 * list and picks a source: levels already in memory, the save file, or the server. Successful
 * routes meet in StartAnimationOnLevelDownloadFinished, which leads to FinishOpening and LoadBox,
 * while failed downloads end in CancelOpening, which frees the list. currentBox and
 * loadedLevelsInBox describe the box on show until CloseBox clears them. Box indexes here start at
 * 0, although Box::boxNumber starts at 1.
 */
#include "box_mode/box_to_load.h"

#include <fmt/format.h>

#include "box_mode/box.h"
#include "box_mode/box_container.h"
#include "box_mode/box_sprite.h"
#include "box_mode/download_boxes.h"
#include "box_mode/download_levels.h"
#include "box_mode/game_state_changer.h"
#include "box_mode/save_to_disk.h"
#include "box_mode/unlock_box.h"
#include "core/new_mode_player_database.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/tween_shortcuts.h"
#include "platform/log.h"
#include "services/ads_port.h"
#include "shell/audio_m.h"
#include "shell/game_state.h"

namespace PictavoNewModeUserPlaymode {
namespace {

// Searches anew on each call and may find nothing, so callers check the result.
rebus::AudioM* Audio() {
  return engine::FindObjectOfType<rebus::AudioM>(true);
}

// Accepts null, so a thumbnail without some of its marks still works.
void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void BoxToLoad::OnEnable() {
  if (!boxContainer) boxContainer = engine::FindObjectOfType<BoxContainer>(true);
  if (saveToDisk)
    diskReadSubscription_ =
        saveToDisk->OnDiskRead.Subscribe([this](int box, bool ok) { FileWasLoaded(box, ok); });
  if (downloadLevels) {
    downloadedSubscription_ = downloadLevels->OnAllBoxLevelsDownloaded.Subscribe(
        [this](int box) { StartAnimationOnLevelDownloadFinished(box); });
    levelsFailedSubscription_ = downloadLevels->OnDownloadFailed.Subscribe([this] { CancelOpening(); });
  }
  if (downloadBoxes)
    previewFailedSubscription_ = downloadBoxes->OnDownloadFailed.Subscribe([this] { CancelOpening(); });
}

// Mirrors OnEnable: the handlers capture this and must not stay subscribed while the component is
// disabled.
void BoxToLoad::OnDisable() {
  if (saveToDisk) saveToDisk->OnDiskRead.Unsubscribe(diskReadSubscription_);
  if (downloadLevels) {
    downloadLevels->OnAllBoxLevelsDownloaded.Unsubscribe(downloadedSubscription_);
    downloadLevels->OnDownloadFailed.Unsubscribe(levelsFailedSubscription_);
  }
  if (downloadBoxes) downloadBoxes->OnDownloadFailed.Unsubscribe(previewFailedSubscription_);
}

rebus::NewModePlayerDatabase* BoxToLoad::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

// Reaches the buttons below each box, inactive or not by the same search flag used when the tap
// handler was attached.
void BoxToLoad::EnableBoxButtons(bool on) {
  if (!boxContainer) return;
  for (Box* box : boxContainer->spawnedBoxes)
    if (box)
      for (auto* button : box->gameObject().GetComponentsInChildren<engine::Button>(true))
        button->interactable = on;
}

void BoxToLoad::ConvertTouchItemToInt(Box& box) {
  // A locked box returns before the list is frozen, so nothing has to be restored on this path.
  if (!box.accessible) {
    platform::Log("box closed");
    if (unlockBox) unlockBox->ClickedLockedBox(box.boxNumber);
    return;
  }
  if (scrollableArea) {
    scrollableArea->SetEnabled(false);
    scrollableAreaLastValue = scrollableArea->normalizedPosition();
  }
  platform::Logf("cur scroll value is {0}", scrollableAreaLastValue);
  // Blocks further taps until CancelOpening runs, so a second box can't be started while one is
  // opening.
  EnableBoxButtons(false);
  const int index = box.boxNumber - 1;
  openingBox = index;
  BoxSO* asset = boxContainer ? boxContainer->BoxAt(index) : nullptr;
  if (!asset) {
    // The list is already frozen here, so leaving without this call would keep it that way.
    CancelOpening();
    return;
  }
  // The cheapest source goes first. Levels stay in the asset after CloseBox, so reopening a box
  // normally needs neither file nor server.
  if (!asset->levelsInBox.empty()) {
    StartAnimationOnLevelDownloadFinished(index);
  } else if (saveToDisk && saveToDisk->CheckIfFileExists(index)) {
    // The answer comes back through OnDiskRead to FileWasLoaded.
    OnReadFile.Invoke(index, *asset);
  } else if (downloadBoxes) {
    downloadBoxes->DownloadLevelsPreview(index);
  }
}

void BoxToLoad::FileWasLoaded(int boxNumber, bool succesfully) {
  if (succesfully) {
    StartAnimationOnLevelDownloadFinished(boxNumber);
    return;
  }
  if (BoxSO* asset = boxContainer ? boxContainer->BoxAt(boxNumber) : nullptr) {
    // Sprites are released while the textures that give their names still exist. The levels are
    // then cleared, because a partly read box would otherwise count as loaded on the next tap.
    ReleaseBoxSprites(*asset);
    asset->levelsInBox.clear();
  }
  if (downloadBoxes) downloadBoxes->DownloadLevelsPreview(boxNumber);
  platform::Log("reloading boxes, file is corrupted");
}

void BoxToLoad::StartAnimationOnLevelDownloadFinished(int pressedBoxNumber) {
  if (gameState) gameState->SetStatePlaying();
  if (openingAnimation) {
    // The animation now has control: the list stays frozen until it calls FinishOpening.
    openingAnimation(pressedBoxNumber);
  } else {
    FinishOpening(pressedBoxNumber);
  }
}

void BoxToLoad::FinishOpening(int index) {
  // Used here for its clean-up: it resets openingBox and gives the list back before the box view
  // is filled.
  CancelOpening();
  LoadBox(index);
}

void BoxToLoad::CancelOpening() {
  openingBox = -1;
  if (scrollableArea) {
    scrollableArea->SetEnabled(true);
    // A remembered value of 0 is not restored; the list then stays where it is.
    if (scrollableAreaLastValue > 0) scrollableArea->SetNormalizedPosition(scrollableAreaLastValue);
  }
  EnableBoxButtons(true);
}

void BoxToLoad::LoadBox(int chosenBox) {
  BoxSO* box = boxContainer ? boxContainer->BoxAt(chosenBox) : nullptr;
  if (!box) return;
  // Indexes above 2 mean the fourth box onwards.
  if (chosenBox > 2 && ads) ads->DisplayBanner();
  if (gameStateChanger) gameStateChanger->OpenBox();
  // Set before the loop, because UpdateLevelsState returns at once without a current box.
  currentBox = box;
  loadedLevelsInBox.clear();
  for (size_t i = 0; i < box->levelsInBox.size(); ++i) {
    engine::GameObject* object = engine::Instantiate(levelTemplate, levelsParent);
    if (!object) break;
    object->SetName(fmt::format("Level_{0}", i + 1));
    Level* level = object->GetComponent<Level>();
    if (!level) level = object->AddComponent<Level>();
    // The name counts from 1 and the place from 0: the first thumbnail is "Level_1" with
    // levelNumber 0.
    level->levelNumber = static_cast<int>(i);
    if (!level->button) level->button = object->GetComponentInChildren<engine::Button>(true);
    if (!level->picture) level->picture = object->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (level->button) {
      // Taps stay off while the thumbnails move; the callback at the end turns them on.
      level->button->interactable = false;
      engine::Weak<Level> weak(level);
      level->button->onClick.Subscribe([this, weak] {
        if (Level* tapped = weak.Get(); tapped && onLevelTapped) onLevelTapped(*tapped);
      });
    }
    LevelSO& rebus = box->levelsInBox[i];
    if (level->picture) {
      // Prefers the first card's picture and falls back to the preview. It is a reference so that
      // the sprite name ShowBoxSprite stores is kept in the asset.
      BoxSprite& picture = !rebus.cards.empty() && rebus.cards[0].cardSprite ? rebus.cards[0].cardSprite
                                                                             : rebus.levelPreviewImage;
      ShowBoxSprite(*level->picture, picture);
    }
    UpdateLevelsState(*level);
    loadedLevelsInBox.push_back(level);
  }
  if (auto* audio = Audio()) audio->onPlayOpenBox();
  const float kMove = 0.5f;
  // With six thumbnails and four positions, only the first four move; the rest stay where they
  // were made.
  for (size_t i = 0; i < loadedLevelsInBox.size() && i < rebusPositions.size(); ++i)
    engine::DoLocalMove(loadedLevelsInBox[i]->transform(), rebusPositions[i], kMove);
  engine::Weak<BoxToLoad> self(this);
  engine::Sequence done = engine::NewSequence();
  done.SetTarget(&gameObject());
  // The wait equals the length of the moves, so the buttons wake when the thumbnails arrive.
  done.AppendInterval(kMove).AppendCallback([self, chosenBox] {
    BoxToLoad* view = self.Get();
    // CloseBox may have run during the wait; then the back button, music and event are skipped.
    if (!view || view->currentBox == nullptr) return;
    if (view->gameStateChanger) Show(view->gameStateChanger->backButton, true);
    for (Level* level : view->loadedLevelsInBox)
      if (level && level->button) level->button->interactable = true;
    if (auto* audio = Audio()) audio->Play4CardModeMusic();
    view->OnBoxLaidOut.Invoke(chosenBox);
  });
}

void BoxToLoad::CloseBox() {
  for (Level* level : loadedLevelsInBox)
    if (level) engine::Destroy(&level->gameObject());
  // The pointers are dropped with their objects, so later calls such as UpdateAllLevelPreviews
  // don't reach destroyed thumbnails.
  loadedLevelsInBox.clear();
  if (auto* audio = Audio()) audio->PlayMenuMusic();
  currentBox = nullptr;
}

void BoxToLoad::UpdateLevelsState(Level& level) {
  rebus::NewModePlayerDatabase* db = Database();
  if (!currentBox || !db) return;
  rebus::OpenedBox record = db->GetOpenedBox(currentBox->boxNumber);
  if (record.rebuses.empty()) {
    db->SaveCurrentBox(*currentBox);
    // The record is a local copy, so it has to be read again after saving.
    record = db->GetOpenedBox(currentBox->boxNumber);
  }
  const auto place = static_cast<size_t>(level.levelNumber);
  // A place beyond the end of the record counts as unsolved.
  const bool solved = place < record.rebuses.size() && record.rebuses[place].completed;
  Show(level.paper, solved);
  Show(level.skrepka, solved);
  Show(level.greenBackground, solved);
}

void BoxToLoad::UpdateAllLevelPreviews() {
  for (Level* level : loadedLevelsInBox)
    if (level) UpdateLevelsState(*level);
}

void BoxToLoad::SetScrollValue(float value) {
  if (scrollableArea) scrollableArea->SetNormalizedPosition(value);
}

}  // namespace PictavoNewModeUserPlaymode
