#pragma once

#include <vector>

#include "engine/math.h"
#include "shell/ui/rebus_play.h"

namespace engine {
class GameObject;
class ScrollRect;
class TextMesh;
}  // namespace engine

namespace PictavoNewModeUserPlaymode {

class BoxMarksRow;
class Hint3AmountOfLetters4CardMode;
class SnapLevelInBox;

// The side of a card tile and of a thumbnail; the distance between two rebus pages (one screen).
inline constexpr float kCardSide = 2.6f;
inline constexpr float kThumbnailSide = 2.0f;
inline constexpr float kPageWidth = 7.2f;
// The price on the lock of a card the box's rules leave to the card template (the fourth card of box 2 from
// its seventh rebus on).
inline constexpr int kTemplateLockPrice = 50;

// The places of a rebus's cards on its page, by their number: side by side for two, two rows for three
// and four (the third alone in the middle); and the scale of its cards (two rows are a little smaller).
std::vector<engine::Vec3> CardPlaces(int count);
float CardScale(int count);
// The places of a box's thumbnails in the box view (`PositionsRebuses`): three rows of three.
std::vector<engine::Vec3> ThumbnailPlaces();

// Registers the templates "Level" (a thumbnail), "Full_Level" (a rebus page with its solved marks) and
// "Card" (a card tile with its lock, price and free price).
void RegisterLevelTemplates();

// The box view "OpenedBox": its background "BoxBG" with the box's title, and "Levels", where the
// thumbnails are made.
struct BoxViewParts {
  engine::GameObject* openedBox = nullptr;
  engine::GameObject* background = nullptr;
  engine::TextMesh* title = nullptr;
  engine::GameObject* levelsParent = nullptr;
};
BoxViewParts BuildBoxView(engine::GameObject* root);

// The level view "OpenedLevel", hidden: the pages' scrolling area "Pages" with its content and snapper, the
// number-of-letters display "Hint3", the answer field, the marks row "Marks" and the solved particles.
struct LevelViewParts {
  engine::GameObject* view = nullptr;
  engine::TextMesh* title = nullptr;  // "RebusTitle": which rebus of the box is in front
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* content = nullptr;
  SnapLevelInBox* snapper = nullptr;
  engine::GameObject* hint3 = nullptr;
  Hint3AmountOfLetters4CardMode* hint3Display = nullptr;
  rebus::ui::AnswerField field;
  BoxMarksRow* marks = nullptr;
  engine::GameObject* particles = nullptr;
};
LevelViewParts BuildLevelView(engine::GameObject* root);

}  // namespace PictavoNewModeUserPlaymode
