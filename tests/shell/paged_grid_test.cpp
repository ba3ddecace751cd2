/*
 * Checks a grid that spreads child objects over pages: where the cells lie, which page is visible
 * and how the grid follows children that come and go. The fixture loads a scene with a 2 by 2 grid
 * and five items, so a page holds four and the fifth item starts page 1. Turning a page takes
 * effect at once, while children added or destroyed are checked after a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "shell/ui/paged_grid.h"

namespace rebus {
namespace {

class PagedGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder runs inside LoadSceneNow, so `grid` and `items` are filled only once that call
    // has returned.
    engine::SceneManager::Register(5, "Grid", [this] {
      auto* list = engine::GameObject::Create("List");
      grid = list->AddComponent<ui::PagedGrid>();
      grid->columns = 2;
      grid->rows = 2;
      grid->cell = {3.f, 1.5f};
      grid->firstCell = {-1.5f, 2.f};
      for (int i = 0; i < 5; ++i) Add();
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
    headless.Frames(1);
  }
  engine::GameObject* Add() {
    auto* item = engine::GameObject::Create("Item" + std::to_string(items.size()), &grid->gameObject());
    // A depth of its own for the item: the layout sets x and y but has to leave z as it is.
    item->transform().SetLocalPosition({0, 0, -0.25f});
    items.push_back(item);
    return item;
  }
  // Gives the indices of the active items. It reads through every pointer, so destroyed items must
  // be taken out of `items` first.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }

  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
  ui::PagedGrid* grid = nullptr;
  std::vector<engine::GameObject*> items;
};

TEST_F(PagedGridTest, LaysOutRowByRowAndShowsOnePageAtATime) {
  EXPECT_EQ(grid->PageCount(), 2);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3}));
  // Columns step right by 3 and rows step down by 1.5 from the first cell. Item 3 sits in column
  // 1, row 1: x = -1.5 + 3 = 1.5 and y = 2 - 1.5 = 0.5.
  const std::vector<engine::Vec3> expected{
      {-1.5f, 2.f, -0.25f}, {1.5f, 2.f, -0.25f}, {-1.5f, 0.5f, -0.25f}, {1.5f, 0.5f, -0.25f}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const engine::Vec3 at = items[i]->transform().localPosition();
    EXPECT_FLOAT_EQ(at.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(at.y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(at.z, expected[i].z) << i;
  }

  grid->NextPage();
  EXPECT_EQ(grid->page(), 1);
  EXPECT_EQ(Shown(), (std::vector<int>{4}));
  EXPECT_FLOAT_EQ(items[4]->transform().localPosition().x, -1.5f);  // first cell of its page
  grid->NextPage();                                                 // no page 3: stays on the last
  EXPECT_EQ(grid->page(), 1);
  // A page number below the range is clamped to 0.
  grid->ShowPage(-4);
  EXPECT_EQ(grid->page(), 0);
}

TEST_F(PagedGridTest, FollowsChildrenAddedAndDestroyed) {
  for (int i = 0; i < 4; ++i) Add();  // nine children: three pages
  headless.Frames(1);
  EXPECT_EQ(grid->PageCount(), 3);
  grid->ShowLastPage();
  EXPECT_EQ(Shown(), (std::vector<int>{8}));

  // Destroying children of the last page leaves it empty: the grid falls back to the last page there is.
  engine::Destroy(items[8]);
  engine::Destroy(items[7]);
  engine::Destroy(items[6]);
  engine::Destroy(items[5]);
  headless.Frames(1);
  // Drops the four destroyed items, whose pointers Shown() would otherwise follow.
  items.resize(5);
  EXPECT_EQ(grid->PageCount(), 2);
  // Page 2 was showing; with five children left the highest index is 1.
  EXPECT_EQ(grid->page(), 1);
  EXPECT_EQ(Shown(), (std::vector<int>{4}));
}

}  // namespace
}  // namespace rebus
