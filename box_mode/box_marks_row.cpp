/*
 * Keeps a centred row of tappable marks, one per rebus. OpenMarks builds the row from scratch, and
 * later changes only update the state and repaint the marks concerned. Paint alone decides colour
 * and scale, from current_ and solved_. Marks are held weakly, because their objects belong to the
 * container.
 */
#include "box_mode/box_marks_row.h"

#include <string>

#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "shell/ui/sprites.h"

namespace PictavoNewModeUserPlaymode {

namespace ui = rebus::ui;

void BoxMarksRow::OpenMarks(int count, int chosen, const std::vector<bool>& solved) {
  CloseMarks();
  if (!container || count <= 0) return;
  solved_ = solved;
  // Pads missing entries with unsolved and cuts extra ones, so solved_ is as long as marks_ and
  // one index check in Paint covers both.
  solved_.resize(static_cast<size_t>(count), false);
  const std::string disc = ui::DiscSprite(markSize);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* mark = engine::GameObject::Create("Mark_" + std::to_string(i + 1), container);
    // Centres the row on the container: with 3 marks at 0.62 they stand at -0.62, 0 and 0.62, with
    // 2 at -0.31 and 0.31.
    mark->transform().SetLocalPosition({(static_cast<float>(i) - (count - 1) / 2.f) * spacing, 0, 0});
    auto* sprite = mark->AddComponent<engine::SpriteRenderer>(disc);
    sprite->size = {markSize, markSize};
    sprite->sortingOrder = ui::OrderOf(layer);
    // As wide as the spacing, so neighbouring tap areas meet without overlapping although the
    // marks are smaller.
    mark->AddComponent<engine::BoxCollider>(engine::Vec3{spacing, spacing, 0.2f});
    auto* button = mark->AddComponent<engine::Button>();
    // The button may outlive the row, so a tap then does nothing.
    engine::Weak<BoxMarksRow> self(this);
    button->onClick.Subscribe([self, i] {
      if (BoxMarksRow* row = self.Get()) row->OnMarkClicked.Invoke(i);
    });
    marks_.emplace_back(sprite);
  }
  // Has to be set before painting, since CloseMarks has reset it to -1.
  current_ = chosen;
  for (int i = 0; i < count; ++i) Paint(i);
  container->SetActive(true);
}

// If this rebus is in front, its mark keeps the front colour and turns green only once the
// highlight moves on.
void BoxMarksRow::SetSolved(int index, bool solved) {
  if (index < 0 || index >= count()) return;
  solved_[static_cast<size_t>(index)] = solved;
  Paint(index);
}

// The old mark is repainted after current_ has changed, so it loses the highlight. An index out of
// range leaves no mark highlighted.
void BoxMarksRow::MoveToMark(int index) {
  const int before = current_;
  current_ = index;
  Paint(before);
  Paint(index);
}

// An empty row stays hidden even when asked to show.
void BoxMarksRow::EnableContainer(bool on) {
  if (container) container->SetActive(on && !marks_.empty());
}

void BoxMarksRow::CloseMarks() {
  for (auto& mark : marks_)
    if (engine::SpriteRenderer* sprite = mark.Get()) engine::Destroy(&sprite->gameObject());
  marks_.clear();
  solved_.clear();
  current_ = -1;
  if (container) container->SetActive(false);
}

void BoxMarksRow::Paint(int index) {
  if (index < 0 || index >= count()) return;
  engine::SpriteRenderer* sprite = marks_[static_cast<size_t>(index)].Get();
  if (!sprite) return;
  const bool front = index == current_;
  sprite->color = front
                      ? ui::colors::kPrimary
                      : (solved_[static_cast<size_t>(index)] ? ui::colors::kSuccess : ui::colors::kPanelRim);
  const float scale = front ? currentScale : 1.f;
  sprite->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace PictavoNewModeUserPlaymode
