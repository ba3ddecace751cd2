// The kit's screens of the outside services: the leaderboard, the information links, the error log strip,
// and controls shown only in one state of a scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/scene_manager.h"
#include "engine/text_mesh.h"
#include "platform/log.h"
#include "platform/settings.h"
#include "services/error_logs_displayer.h"
#include "services/info_links.h"
#include "services/service_ports.h"
#include "shell/ui/dialog.h"
#include "shell/ui/error_log_overlay.h"
#include "shell/ui/info_links_panel.h"
#include "shell/ui/leaderboard_screen.h"
#include "shell/ui/show_while.h"

namespace rebus {
namespace {

// Each test builds a small scene of its own and holds on to the objects it wants to watch, so the
// screens run without the rest of the game.
class ServiceScreensTest : public ::testing::Test {
 protected:
  // Registers the builder as scene 5, loads it at once and runs one frame so that the new
  // components have had their first turn. The builder is copied into the registered callback, but
  // whatever it captures by reference must stay alive in the test.
  void Load(std::function<void(engine::GameObject* root)> build) {
    engine::SceneManager::Register(5, "Screens",
                                   [this, build] { build(engine::GameObject::Create("Root")); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(5));
    headless.Frames(1);
  }
  std::string Text(engine::GameObject* object, const std::string& path) {
    engine::GameObject* found = object->Find(path);
    return found ? found->GetComponent<engine::TextMesh>()->text : "<none>";
  }

  // Declared before the engine, so the services are there for its whole life and are destroyed
  // after it.
  LocalServices services;
  engine::Engine eng;
  engine::HeadlessBackend headless{eng};
};

TEST_F(ServiceScreensTest, TheLeaderboardShowsOneRowPerLineAndClosesByTheBackKey) {
  // An empty scene is enough, because the leaderboard call creates its own objects.
  Load([](engine::GameObject*) {});
  ui::DialogParts board = ui::ShowLeaderboardScreen({{"Вы", 1250, 1}, {"Гость", 900, 2}});
  ASSERT_NE(board.root, nullptr);
  EXPECT_TRUE(board.dialog->IsOpen());
  EXPECT_EQ(Text(board.root, "Rows/Row_1/Player"), "Вы");
  EXPECT_EQ(Text(board.root, "Rows/Row_1/Score"), "1250");
  // Rows are named by position from 1, while the rank shown is the line's own third value.
  EXPECT_EQ(Text(board.root, "Rows/Row_2/Rank"), "2");

  EXPECT_TRUE(ui::CloseTopDialog());
  EXPECT_FALSE(board.dialog->IsOpen());
  headless.Frames(1);
  // Shown again: the same dialog with the new lines only.
  ui::DialogParts again = ui::ShowLeaderboardScreen({});
  EXPECT_EQ(again.root, board.root);
  // Gives the rows of the first showing a frame to leave the tree before they are looked up.
  headless.Frames(1);
  EXPECT_EQ(again.root->Find("Rows/Row_1"), nullptr);
  // An empty list brings a line of text in place of the rows.
  EXPECT_EQ(Text(again.root, "Rows/Empty"), "Пока нет результатов");
}

TEST_F(ServiceScreensTest, TheInformationPanelStandsInForTheSettingsAndOpensItsLinks) {
  // The builder fills these in by reference. Load runs it before returning, so they can be used
  // right after that call.
  ui::InfoLinksPanel panel;
  engine::GameObject* settings = nullptr;
  Load([&](engine::GameObject* root) {
    settings = engine::GameObject::Create("Setting", root);
    panel = ui::MakeInfoLinksPanel(root, settings, {"https://s", "https://m", "https://c"}, -1.f);
  });
  panel.links->ShowInfoPanel();
  EXPECT_TRUE(panel.dialog.dialog->IsOpen());
  EXPECT_FALSE(settings->activeSelf());
  // The buttons come in the order in which the links were given, so clicking them in turn must
  // record the links in that same order.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(panel.dialog.buttons[i].button->Click());
  EXPECT_EQ(services.ads.openedLinks(), (std::vector<std::string>{"https://s", "https://m", "https://c"}));

  EXPECT_TRUE(ui::CloseTopDialog());  // the back key
  // Closing by the back key has to reset the `opened` flag as well as hide the dialog, and to
  // bring the settings back.
  EXPECT_FALSE(panel.links->opened);
  EXPECT_FALSE(panel.dialog.dialog->IsOpen());
  EXPECT_TRUE(settings->activeSelf());
}

TEST_F(ServiceScreensTest, TheErrorStripShowsACaughtFailureForAWhileAndNothingElse) {
  engine::GameObject* strip = nullptr;
  ErrorLogsDisplayer* log = nullptr;
  Load([&](engine::GameObject* root) {
    log = ui::MakeErrorLogOverlay(root);
    // Set inside the builder, before the first line is logged, so that the filter applies from the
    // start.
    log->excludeWithWords = {"local ads"};
    strip = root->Find("ErrorLog");
  });
  platform::Log("opened stage Stages_1");
  // Says "failed" just like the lines that are shown further down; only the excluded words "local
  // ads" keep it out.
  platform::Log("local ads: video load failed");
  headless.Frames(1);
  EXPECT_FALSE(strip->activeSelf()) << "plain lines and excluded words are not shown";

  platform::Log("task failed: picture decode");
  headless.Frames(2);
  ASSERT_TRUE(strip->activeSelf());
  // The whole text is compared, so neither of the two earlier lines may have been collected along
  // with this one.
  EXPECT_EQ(Text(strip, "Text"), "-----\nException: task failed: picture decode in -----\n");
  // The strip takes itself away within 6.1 seconds, without any input.
  headless.Advance(6.1);
  EXPECT_FALSE(strip->activeSelf()) << "gone after a few seconds";

  // A new failure brings the strip back after the first one has timed out.
  platform::Log("tween callback failed");
  headless.Frames(2);
  ASSERT_TRUE(strip->activeSelf());
  // The tap has to land on the strip itself, not on something in front of it.
  EXPECT_EQ(headless.TapObject(strip), strip);
  headless.Frames(1);
  EXPECT_FALSE(strip->activeSelf()) << "a tap takes it away";
}

TEST_F(ServiceScreensTest, ShowWhileFollowsItsConditionEveryFrame) {
  bool shown = false;
  engine::GameObject* target = nullptr;
  Load([&](engine::GameObject* root) {
    target = engine::GameObject::Create("Button", root);
    // The condition reads the test's local variable by reference. It is handed over with `root`,
    // which stays active while `target` is switched off.
    ui::ShowOnlyWhile(root, target, [&] { return shown; });
  });
  // Load has already run a frame, so the false condition has taken effect by now.
  EXPECT_FALSE(target->activeSelf());
  shown = true;
  headless.Frames(1);
  EXPECT_TRUE(target->activeSelf());
}

}  // namespace
}  // namespace rebus
