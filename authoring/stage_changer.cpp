/*
 * Switches the box-authoring screen between its stages by setting the local x of areas and
 * toggling the button row. The Show methods only change what is visible; closing a rebus or box is
 * left to LevelToLoad and BoxToLoad, looked up on their areas at each call. An unset area is
 * skipped.
 */
#include "authoring/stage_changer.h"

#include "authoring/box_to_load.h"
#include "authoring/level_to_load.h"
#include "engine/game_object.h"

namespace PictavoNewMode {

void SetLocalX(engine::GameObject& object, float x) {
  engine::Vec3 position = object.transform().localPosition();
  position.x = x;
  object.transform().SetLocalPosition(position);
}

BoxToLoad* StageChanger::boxToLoad() const {
  engine::GameObject* area = levelsArea.Get();
  return area ? area->GetComponent<BoxToLoad>() : nullptr;
}

LevelToLoad* StageChanger::levelToLoad() const {
  engine::GameObject* area = specificLevelArea.Get();
  return area ? area->GetComponent<LevelToLoad>() : nullptr;
}

void StageChanger::ExitToAllBoxes() {
  if (LevelToLoad* level = levelToLoad(); level && level->currentLevel) {
    // The return keeps one call from going on to close the box as well.
    level->CloseLevel();
    return;
  }
  if (BoxToLoad* box = boxToLoad(); box && box->currentBox) box->CloseBox();
}

void StageChanger::ShowOpenBox() {
  if (engine::GameObject* area = boxArea.Get()) SetLocalX(*area, kOutOfView);
  if (engine::GameObject* buttons = buttonsBlock.Get()) buttons->SetActive(true);
}

void StageChanger::ShowBoxList() {
  if (engine::GameObject* area = boxArea.Get()) SetLocalX(*area, kInView);
  if (engine::GameObject* buttons = buttonsBlock.Get()) buttons->SetActive(false);
}

void StageChanger::ShowOpenLevel(bool open) {
  // Opening a rebus puts the area at x = -10, closing it at x = 0.
  if (engine::GameObject* area = levelsArea.Get()) SetLocalX(*area, open ? kOutOfView : kInView);
}

}  // namespace PictavoNewMode
