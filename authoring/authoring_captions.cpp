/*
 * Refreshes the box buttons, rebus buttons and card tiles each frame by reading the content they
 * stand for, so code that changes the content need not notify them. Refresh handles the three
 * kinds in turn and skips a kind whose view is gone. An item found in the pending lists counts as
 * unsent and gets the Danger colour. Nothing here changes the content itself.
 */
#include "authoring/authoring_captions.h"

#include <algorithm>

#include <fmt/format.h>

#include "authoring/authoring_templates.h"
#include "authoring/authoring_texts.h"
#include "authoring/box.h"
#include "authoring/box_container.h"
#include "authoring/box_to_load.h"
#include "authoring/level.h"
#include "authoring/level_tile_image.h"
#include "authoring/level_to_load.h"
#include "authoring/prepare_level_to_send.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "shell/ui/style.h"

namespace PictavoNewMode {
namespace {

namespace ui = rebus::ui;

// The longest answer a rebus button shows whole.
constexpr size_t kCaptionLetters = 12;

// Finds the child by name and does nothing when the child or its text mesh is absent, so a
// template may leave a caption out.
void SetText(engine::GameObject& object, const char* child, const std::string& text, ui::Role paint) {
  engine::GameObject* found = object.Find(child);
  auto* mesh = found ? found->GetComponent<engine::TextMesh>() : nullptr;
  if (!mesh) return;
  // This runs every frame, so the text is assigned only when it differs; the colour is written
  // each time because it can change while the text stays the same.
  if (mesh->text != text) mesh->text = text;
  mesh->color = ui::ColorOf(paint);
}

void ShowPicture(engine::GameObject& object, const char* child, const Picture& picture) {
  engine::GameObject* found = object.Find(child);
  auto* sprite = found ? found->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!sprite) return;
  // No picture gives an empty key, which clears a sprite left from an earlier picture.
  const std::string key = picture ? picture->sprite() : std::string();
  if (sprite->sprite == key) return;
  sprite->sprite = key;
  sprite->pixelsPerUnit = kPicturePixelsPerUnit;
}

template <class T>
bool Holds(const std::vector<std::shared_ptr<T>>& list, const T* item) {
  // Compares addresses, so the pending list must share the very object the screen shows; an equal
  // copy would not count as unsent.
  return std::any_of(list.begin(), list.end(), [item](const auto& held) { return held.get() == item; });
}

// The first picture of a box: its first rebus's preview, else that rebus's first card.
Picture FirstPicture(const BoxSO& box) {
  // A rebus with neither a preview nor a card picture is passed over, so the result can come from
  // a later rebus. Null means that no rebus in the box has a picture.
  for (const LevelRef& level : box.levelsInBox) {
    if (level->levelPreviewImage) return level->levelPreviewImage;
    for (const CardRef& card : level->cards)
      if (card->cardSprite) return card->cardSprite;
  }
  return nullptr;
}

}  // namespace

void AuthoringCaptions::Update() {
  Refresh();
}

void AuthoringCaptions::Refresh() {
  // With no pending list, everything is captioned as already sent.
  const PrepareLevelToSend* pending = prepare.Get();
  if (BoxContainer* list = boxContainer.Get()) {
    for (Box* button : list->BoxButtons()) {
      BoxRef box = list->FindBox(button->boxNumber);
      // A button whose number matches no box keeps its last caption.
      if (!box) continue;
      engine::GameObject& object = button->gameObject();
      const bool unsent = pending && Holds(pending->additionalBoxes, box.get());
      SetText(object, "Caption", fmt::format(texts::kBoxCaption, box->boxNumber), ui::Role::Text);
      // A box that waits to be sent shows the "new" text in place of its rebus count.
      SetText(object, "Info",
              unsent ? std::string(texts::kNewBox) : fmt::format(texts::kBoxRebuses, box->levelsInBox.size()),
              unsent ? ui::Role::Danger : ui::Role::PrimaryDark);
      ShowPicture(object, "Preview", FirstPicture(*box));
    }
  }
  const BoxToLoad* boxes = boxToLoad.Get();
  if (boxes && boxes->currentBox) {
    for (Level* button : boxes->LevelButtons()) {
      const auto& levels = boxes->currentBox->levelsInBox;
      // levelNumber is an index from 0, while inBoxOrder counts from 1. With 9 rebuses the indexes
      // 0 to 8 pass; a button outside the current box's list is skipped instead of reading past
      // its end.
      if (button->levelNumber < 0 || button->levelNumber >= static_cast<int>(levels.size())) continue;
      const LevelSO& level = *levels[static_cast<size_t>(button->levelNumber)];
      engine::GameObject& object = button->gameObject();
      const bool unsent = pending && Holds(pending->additionalLevels, &level);
      // HasAnswer is tested first because rightAnswer may hold no value, and dereferencing it then
      // would be undefined.
      std::string caption = HasAnswer(level) ? fmt::format(texts::kRebusCaption, level.inBoxOrder,
                                                           ShortText(*level.rightAnswer, kCaptionLetters))
                                             : fmt::format(texts::kRebusNoAnswer, level.inBoxOrder);
      SetText(object, "Caption", caption, unsent ? ui::Role::Danger : ui::Role::Text);
      // A new rebus has no preview of its own: its first card stands in, as players will see it.
      Picture picture = level.levelPreviewImage;
      // Only the first card is tried here, unlike in FirstPicture, which goes on to later cards.
      if (!picture && !level.cards.empty()) picture = level.cards.front()->cardSprite;
      ShowPicture(object, "Picture", picture);
      // Set in both directions, so the mark disappears again if isCompleted is cleared.
      if (engine::GameObject* solved = object.Find("Solved")) solved->SetActive(level.isCompleted);
    }
  }
  if (const LevelToLoad* view = levelToLoad.Get()) {
    for (LevelTileImage* tile : view->Tiles()) {
      if (!tile->card) continue;
      const CardSO& card = *tile->card;
      const bool unsent = pending && Holds(pending->additionalCards, &card);
      // Three cases: a sent card shows just its place, an unsent one with a picture is marked as
      // new, and an unsent one without a picture says that the picture is still missing.
      std::string caption = !unsent           ? fmt::format(texts::kCardCaption, card.cardOrder)
                            : card.cardSprite ? fmt::format(texts::kNewCard, card.cardOrder)
                                              : fmt::format(texts::kNewCardNoPicture, card.cardOrder);
      SetText(tile->gameObject(), "Caption", caption, unsent ? ui::Role::Danger : ui::Role::Text);
    }
  }
}

}  // namespace PictavoNewMode
