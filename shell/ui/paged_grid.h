#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace rebus::ui {

// Lays out the children of its object in a grid, row by row from the top left, `columns` × `rows` cells a
// page, and shows only the children of the current page. The grid owns its children's active flags and
// local x and y (z stays); children being destroyed are left out. Children added later are laid out in
// the next frame.
class PagedGrid : public engine::Component {
 public:
  int columns = 1;
  int rows = 1;
  // Distance between the centres of neighbouring cells (x to the right, y downwards).
  engine::Vec2 cell{1.f, 1.f};
  // Local x, y of the top left cell's centre.
  engine::Vec2 firstCell;

  // The page shown, from 0.
  int page() const { return page_; }
  // Pages needed for the children (at least 1).
  int PageCount() const;
  // Children on all pages.
  int ItemCount() const;
  // Shows a page (clamped to the pages there are) and lays the children out at once.
  void ShowPage(int page);
  void NextPage() { ShowPage(page_ + 1); }
  void PreviousPage() { ShowPage(page_ - 1); }
  // Shows the page of the last child.
  void ShowLastPage() { ShowPage(PageCount() - 1); }
  // Places and shows or hides every child for the current page.
  void Layout();

 protected:
  void Update() override;

 private:
  int page_ = 0;
};

}  // namespace rebus::ui
