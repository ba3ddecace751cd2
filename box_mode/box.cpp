/*
 * Draws one box of the list as open or locked. UpdateSprite passes the accessible flag to
 * SetImage, which switches lids and chains and then hands the same flag to SetLevelsLeft for the
 * counter. The count comes from the progress store, looked up on first need. Each reference is
 * checked before use, so a layout may leave parts out.
 */
#include "box_mode/box.h"

#include <string>

#include "box_mode/box_rules.h"
#include "core/new_mode_player_database.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"

namespace PictavoNewModeUserPlaymode {
namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kRed{1, 0, 0, 1};

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void Box::UpdateSprite() {
  if (boxSprite) boxSprite->SetImage(*this, accessible);
}

// Keeps the first hit in playerDB; the search by type is repeated only while nothing has been
// found.
rebus::NewModePlayerDatabase* SetBoxSprite::Database() {
  if (!playerDB) playerDB = engine::FindObjectOfType<rebus::NewModePlayerDatabase>(true);
  return playerDB;
}

void SetBoxSprite::SetImage(Box& box, bool accessible) {
  Show(boxClosed, !accessible);
  Show(boxOpened, accessible);
  if (accessible) {
    for (engine::GameObject* chains : chainSets) Show(chains, false);
  } else {
    ActivateRandomChains();
  }
  SetLevelsLeft(box, accessible);
}

void SetBoxSprite::SetLevelsLeft(Box& box, bool active) {
  if (!active) {
    if (levelsLeftBackground) levelsLeftBackground->gameObject().SetActive(false);
    Show(allLevelsDone, false);
    if (levelsCounter) levelsCounter->gameObject().SetActive(false);
    return;
  }
  // Box numbers start at 1 and the save records at 0, so box 3 reads record 2.
  const int count = CountLevelsLeft(box.boxNumber - 1);
  if (levelsLeftBackground) {
    levelsLeftBackground->gameObject().SetActive(true);
    levelsLeftBackground->color = count <= 0 ? kGreen : kRed;
  }
  if (levelsCounter) {
    levelsCounter->gameObject().SetActive(count > 0);
    levelsCounter->text = std::to_string(count);
  }
  Show(allLevelsDone, count <= 0);
}

// Without a store, its records or a record at this index the answer is 9, so the box shows a red 9
// and not the all-solved mark.
int SetBoxSprite::CountLevelsLeft(int boxNumber) {
  rebus::NewModePlayerDatabase* db = Database();
  if (!db || !db->newModeSaves || boxNumber < 0 || boxNumber >= static_cast<int>(db->newModeSaves->size()))
    return 9;
  return PictavoNewModeUserPlaymode::CountLevelsLeft((*db->newModeSaves)[static_cast<size_t>(boxNumber)]);
}

void SetBoxSprite::ActivateRandomChains() {
  for (engine::GameObject* chains : chainSets) Show(chains, false);
  if (chainSets.empty()) return;
  // Range leaves out its upper bound, so the pick is a valid index; an empty list has already
  // returned.
  const int pick = engine::Engine::Get().random().Range(0, static_cast<int>(chainSets.size()));
  Show(chainSets[static_cast<size_t>(pick)], true);
}

void SetBoxSprite::ChangeChains() {
  for (engine::GameObject* chains : chainSets) Show(chains, false);
  // With fewer than three sets no chains stay on.
  if (chainSets.size() > 2) Show(chainSets[2], true);
}

}  // namespace PictavoNewModeUserPlaymode
