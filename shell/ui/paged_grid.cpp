/*
 * Recomputes the whole grid from the live children every frame, so added and removed children need
 * no notice to the grid.
 */
#include "shell/ui/paged_grid.h"

#include <algorithm>

#include "engine/game_object.h"

namespace rebus::ui {

int PagedGrid::ItemCount() const {
  int count = 0;
  for (const auto& child : gameObject().children())
    if (!child->destroyPending()) ++count;
  return count;
}

int PagedGrid::PageCount() const {
  const int perPage = std::max(1, columns * rows);
  // Rounds up: 7 children at 3 a page give (7 + 2) / 3 = 3 pages.
  return std::max(1, (ItemCount() + perPage - 1) / perPage);
}

void PagedGrid::ShowPage(int page) {
  page_ = std::clamp(page, 0, PageCount() - 1);
  Layout();
}

void PagedGrid::Layout() {
  const int perPage = std::max(1, columns * rows);
  const int across = std::max(1, columns);
  // Children may have gone since the last layout, leaving the old page past the end.
  page_ = std::clamp(page_, 0, PageCount() - 1);
  int index = 0;
  for (const auto& child : gameObject().children()) {
    if (child->destroyPending()) continue;
    const int onPage = index - page_ * perPage;
    ++index;
    const bool shown = onPage >= 0 && onPage < perPage;
    if (shown) {
      engine::Vec3 at = child->transform().localPosition();
      // With 3 columns, place 4 on the page falls in column 1 of row 1, both counted from 0.
      at.x = firstCell.x + static_cast<float>(onPage % across) * cell.x;
      at.y = firstCell.y - static_cast<float>(onPage / across) * cell.y;
      child->transform().SetLocalPosition(at);
    }
    child->SetActive(shown);
  }
}

void PagedGrid::Update() {
  Layout();
}

}  // namespace rebus::ui
