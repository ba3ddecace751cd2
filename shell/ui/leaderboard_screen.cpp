/*
 * Keeps one leaderboard dialog among the active scene's root objects and refills it on each
 * showing. A call looks the dialog up by name, builds it if it is not there, replaces its rows and
 * opens it. No pointer is kept between calls, so a scene change leaves nothing stale behind.
 */
#include "shell/ui/leaderboard_screen.h"

#include <string>

#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/text_mesh.h"
#include "shell/shell_texts.h"

namespace rebus::ui {

namespace {

// Both the name given to the holder and the key it is found by later.
constexpr char kRoot[] = "Leaderboard";
constexpr float kRowHeight = 0.8f;
constexpr size_t kMaxRows = 5;

Layer At(int offset) {
  return {Band::System, offset};
}

DialogParts MakeScreen() {
  engine::GameObject* holder = engine::GameObject::Create(kRoot);
  DialogParts parts = MakeDialog(
      holder, {.name = "LeaderboardWin",
               .position = engine::Vec3(0, 0, DepthOf(Band::System) + 1.f),
               .size = {6.4f, 7.2f},
               .layer = At(10),
               .title = texts::kLeaderboardTitle,
               .titleY = 2.9f,
               .body = texts::kLeaderboardSubtitle,
               .bodyY = 2.2f,
               .buttons = {{.name = "CloseLeaderboardBtn", .label = texts::kClose, .closes = true}},
               .firstButtonY = -2.7f,
               .backdrop = true});
  // Rows get a group of their own, so a refill can clear them without touching the title, subtitle
  // or button.
  MakeGroup(parts.root, "Rows", {0, 1.2f, -0.05f});
  return parts;
}

// For a dialog found again, only `root` and `dialog` are filled; the other parts stay empty,
// unlike on the first showing.
DialogParts Find() {
  DialogParts parts;
  engine::GameObject* holder = nullptr;
  for (engine::GameObject* root : engine::SceneManager::GetRootObjects()) {
    // A holder already marked for destruction is passed over, so a new one is built instead of
    // opening one about to vanish.
    if (root->name() == kRoot && !root->destroyPending()) holder = root;
  }
  if (holder == nullptr) return MakeScreen();
  parts.root = holder->Find("LeaderboardWin");
  parts.dialog = parts.root ? parts.root->GetComponent<Dialog>() : nullptr;
  return parts;
}

void Row(engine::GameObject* rows, size_t i, const LeaderboardEntry& line) {
  // Rows go down from the group's origin: the fifth has y = -4 * 0.8 = -3.2, which is -2.0 in the
  // dialog, above the button at -2.7. Panels are 0.7 high, leaving gaps of 0.1.
  const float y = -static_cast<float>(i) * kRowHeight;
  const Shape row = MakePanel(rows, {.name = "Row_" + std::to_string(i + 1),
                                     .at = {0, y, 0},
                                     .size = {5.6f, kRowHeight - 0.1f},
                                     .paint = i == 0 ? Role::Gold : Role::Cream,
                                     .radius = 0.2f,
                                     .layer = At(11)});
  MakeLabel(row, {.name = "Rank",
                  .text = std::to_string(line.rank),
                  .at = {-2.4f, 0.01f, -0.01f},
                  .font = Font::Button,
                  .paint = Role::PrimaryDark,
                  .layer = At(12)});
  auto player = MakeLabel(row, {.name = "Player",
                                .text = line.player,
                                .at = {-1.9f, 0.01f, -0.01f},
                                .font = Font::Body,
                                .layer = At(12)});
  player.text->alignment = engine::TextAlignment::Left;
  auto score = MakeLabel(row, {.name = "Score",
                               .text = std::to_string(line.score),
                               .at = {2.5f, 0.01f, -0.01f},
                               .font = Font::Button,
                               .paint = Role::PrimaryDark,
                               .layer = At(12)});
  score.text->alignment = engine::TextAlignment::Right;
}

}  // namespace

DialogParts ShowLeaderboardScreen(const std::vector<LeaderboardEntry>& lines) {
  DialogParts parts = Find();
  if (parts.root == nullptr || parts.dialog == nullptr) return parts;
  if (engine::GameObject* rows = parts.root->Find("Rows")) {
    // The old rows go before the new ones are made, since names such as "Row_1" are used again.
    for (const auto& child : rows->children()) engine::Destroy(child.get());
    if (lines.empty()) {
      MakeLabel(rows,
                {.name = "Empty", .text = texts::kLeaderboardEmpty, .font = Font::Body, .layer = At(12)});
    }
    // Lines are shown in the order given, without sorting; those past the fifth are dropped, and
    // the first gets the gold panel whatever its `rank` says.
    for (size_t i = 0; i < lines.size() && i < kMaxRows; ++i) Row(rows, i, lines[i]);
  }
  parts.dialog->Open();
  return parts;
}

}  // namespace rebus::ui
