/*
 * Shows one box at a time as a row of rebus buttons and tells the stage changer which view to
 * show. The buttons are remembered weakly in buttons_, so closing the box destroys those that
 * still exist and skips the rest.
 */
#include "authoring/box_to_load.h"

#include <fmt/format.h>

#include "authoring/button_look.h"
#include "authoring/level.h"
#include "authoring/stage_changer.h"
#include "engine/find.h"
#include "engine/templates.h"
#include "platform/log.h"

namespace PictavoNewMode {

StageChanger* BoxToLoad::Changer() {
  if (!stageChanger) stageChanger = engine::FindObjectOfType<StageChanger>(true);
  return stageChanger.Get();
}

void BoxToLoad::OpenBox(BoxRef box, const std::string& levelTemplate) {
  if (!box) return;
  // The old box's buttons must go first, or they would stay beside the new ones. This also calls
  // ShowBoxList before ShowOpenBox below.
  if (currentBox) CloseBox();
  currentBox = std::move(box);
  // The button gets the rebus's index in the list, while its name uses inBoxOrder: with orders 1,
  // 2, 4 the third button has levelNumber 2 and the name Level_4.
  for (size_t i = 0; i < currentBox->levelsInBox.size(); ++i)
    AddLevelButton(*currentBox->levelsInBox[i], static_cast<int>(i), levelTemplate, false);
  if (StageChanger* changer = Changer()) changer->ShowOpenBox();
}

void BoxToLoad::CloseBox() {
  for (auto& button : buttons_)
    if (engine::GameObject* object = button.Get()) engine::Destroy(object);
  buttons_.clear();
  currentBox.reset();
  if (StageChanger* changer = Changer()) changer->ShowBoxList();
}

Level* BoxToLoad::AddLevelButton(const LevelSO& level, int levelNumber, const std::string& levelTemplate,
                                 bool isNew) {
  engine::GameObject* parent = levelsContainer ? levelsContainer.Get() : &gameObject();
  engine::GameObject* button = engine::Instantiate(levelTemplate, parent);
  if (!button) return nullptr;
  button->SetName(std::string(isNew ? "New_Rebus_" : "Level_") + std::to_string(level.inBoxOrder));
  Level* component = button->GetComponent<Level>();
  if (!component) component = button->AddComponent<Level>();
  component->levelNumber = levelNumber;
  SetPictureIfNone(*button, level.levelPreviewImage);
  buttons_.emplace_back(button);
  return component;
}

std::vector<Level*> BoxToLoad::LevelButtons() const {
  std::vector<Level*> out;
  // Buttons already marked for destruction are left out, although their objects may still exist.
  for (const auto& button : buttons_)
    if (engine::GameObject* object = button.Get(); object && !object->destroyPending())
      if (Level* level = object->GetComponent<Level>()) out.push_back(level);
  return out;
}

}  // namespace PictavoNewMode
