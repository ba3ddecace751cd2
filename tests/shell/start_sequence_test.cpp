/*
 * Runs the real start sequence through the ShellTest fixture and checks what it leaves in the
 * store, the log and the persistent objects. What a test puts into prefs() before the game starts
 * decides the path taken: a first start, a later start, a start after a reset, or the conversion
 * of an old save. The ordinary paths reach the main menu, scene 1, through a timed transition from
 * scene 0, while a conversion gets there within two frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/find.h"
#include "engine/scene_manager.h"
#include "shell/new_start_ai.h"
#include "shell/start_values.h"
#include "tests/shell/shell_fixture.h"

namespace rebus {
namespace {

TEST_F(ShellTest, FirstStartWritesStartingValuesAndTheTransitionOpensTheMainMenu) {
  StartGame();
  // Still in scene 0 at 0.4 s and in scene 1 by about 0.9 s, which brackets the half-second
  // animation without depending on the exact frame.
  headless.Advance(0.4);
  EXPECT_EQ(Scene(), 0) << "the closing animation takes 0.5 s";
  ASSERT_TRUE(RunUntilScene(1, 0.5));

  EXPECT_EQ(prefs().GetInt("money"), 100);
  EXPECT_EQ(prefs().GetInt("LastStage"), 1);
  EXPECT_EQ(prefs().GetInt("FortuneCount"), 1);
  EXPECT_EQ(prefs().GetInt("lastBoxToFocusOn"), 2);
  // The key is checked as well as the value, since a zero alone would not show that the start
  // wrote it.
  EXPECT_TRUE(prefs().HasKey("adsWatched"));
  EXPECT_EQ(prefs().GetInt("adsWatched"), 0);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 1.f);
  EXPECT_EQ(prefs().GetInt("levels"), 1);
  EXPECT_EQ(prefs().GetInt("score"), 0);
  EXPECT_EQ(prefs().GetInt("Update2"), 1);
  EXPECT_EQ(prefs().GetInt("menuBrainWasShown"), 0);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Aspect"), 720.f / 1280.f);
  EXPECT_TRUE(Logged("aspect 0.5625"));
  // Only the leading digits are matched: 720 / 1164 - 0.04 is about 0.57856.
  EXPECT_TRUE(Logged("ZoomF 0.578"));
  for (const char* name : {"AdForCoins", "AudioM", "BackAI", "PlayerInfo"}) {
    EXPECT_EQ(PersistentCount(name), 1) << name;
  }
  EXPECT_NE(Obj("MainMenu"), nullptr);
  EXPECT_EQ(Obj("null"), nullptr) << "the start component does not survive the scene change";
}

TEST_F(ShellTest, ZoomFollowsTheScreenWidth) {
  // The zoom is width / 1164 - 0.04, so 1080 gives 0.9278 - 0.04 = 0.8878.
  EXPECT_NEAR(CamZoomForWidth(1080), 0.8878f, 1e-4);
  EXPECT_NEAR(CamZoomForWidth(720), 0.5786f, 1e-4);

  // Must come before the start, which reads the screen size. 1080 x 1920 has the same aspect as
  // 720 x 1280, so only the zoom changes.
  eng.SetScreenSize(1080, 1920);
  StartGame();
  headless.Frames(2);
  EXPECT_NEAR(prefs().GetFloat("CamZoom"), 1080.f / 1164.f - 0.04f, 1e-5);
  EXPECT_NEAR(NewStartAi::CamZoom, 0.8878f, 1e-4);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Aspect"), 0.5625f);
}

TEST_F(ShellTest, StartAfterAResetKeepsTheCoinsAndDoesNotRewriteFortuneCount) {
  // The coins and DailyD must survive the reset, while LastStage, FortuneCount and Volume get
  // values that differ from the starting ones, so a missed reset would show.
  prefs().SetInt("money", 750);
  prefs().SetInt("D", 12);
  prefs().SetInt("DailyD", 12);  // today's daily reward was taken: the menu opens without it
  prefs().SetInt("LastStage", 6);
  prefs().SetInt("FortuneCount", 4);
  prefs().SetFloat("Volume", 0.f);
  OpenMainMenu();

  // The reset from the main menu's settings panel.
  Tap("SettingsBTN");
  headless.Advance(0.7);
  Tap("Setting/ResetBtn");
  Tap("ResetWin/YesBtn");
  // Waits for scene 0 first: the menu is still active after the tap, so waiting for scene 1
  // straight away would succeed before the reset had run.
  ASSERT_TRUE(RunUntilScene(0, 0.5));
  ASSERT_TRUE(RunUntilScene(1));

  EXPECT_EQ(prefs().GetInt("money"), 750);
  // This sets a reset apart from a first start, which writes FortuneCount as 1.
  EXPECT_FALSE(prefs().HasKey("FortuneCount"));
  EXPECT_FALSE(prefs().HasKey("reset"));
  EXPECT_EQ(prefs().GetInt("DailyD"), 12);
  EXPECT_EQ(prefs().GetInt("LastStage"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 1.f);
  EXPECT_EQ(prefs().GetInt("Update2"), 1);
  for (const char* name : {"AdForCoins", "AudioM", "BackAI", "PlayerInfo"}) {
    EXPECT_EQ(PersistentCount(name), 1) << name << " is made once per run";
  }
}

TEST_F(ShellTest, ALaterStartChangesNoProgress) {
  prefs().SetInt("LastStage", 4);
  prefs().SetInt("money", 230);
  prefs().SetFloat("Volume", 0.f);
  prefs().SetInt("menuBrainWasShown", 1);
  OpenMainMenu();
  EXPECT_EQ(prefs().GetInt("LastStage"), 4);
  EXPECT_EQ(prefs().GetInt("money"), 230);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 0.f);
  EXPECT_FALSE(prefs().HasKey("FortuneCount"));
  // The one seeded value a later start does change: the mark goes from 1 back to 0 on each run.
  EXPECT_EQ(prefs().GetInt("menuBrainWasShown"), 0);
}

// An old star count and the progress it converts to. In each row solved is the sum of completed,
// and lastStage is the length of completed, or 1 when that is empty.
struct OldSave {
  int stars;
  int lastStage;
  std::vector<int> completed;  // CompletedInStage_1, _2, ... expected present
  int solved;                  // allLevel_1 .. allLevel_solved present, the next absent
  bool starsKept;
};

class OldSavesTest : public ShellTest, public ::testing::WithParamInterface<OldSave> {};

TEST_P(OldSavesTest, AreConvertedAndTheMainMenuOpensWithoutTheTransition) {
  const OldSave& c = GetParam();
  prefs().SetInt("Update1", 1);
  prefs().SetInt("Stars", c.stars);
  // Stage 9 is expected in no row, so a value left unconverted cannot pass. Likewise mark 150 lies
  // beyond the largest converted count, 35.
  prefs().SetInt("LastStage", 9);
  prefs().SetInt("allLevel_150", 1);  // a mark of the earlier layout
  StartGame();
  // Two frames are far too short for the half-second transition, so reaching scene 1 proves it was
  // skipped.
  headless.Frames(2);
  EXPECT_EQ(Scene(), 1) << "the conversion loads the main menu directly";

  EXPECT_EQ(prefs().GetInt("LastStage"), c.lastStage);
  for (size_t k = 0; k < c.completed.size(); ++k) {
    const std::string key = "CompletedInStage_" + std::to_string(k + 1);
    EXPECT_TRUE(prefs().HasKey(key)) << key;
    EXPECT_EQ(prefs().GetInt(key), c.completed[k]) << key;
  }
  // The first key past the list must be missing, so extra stages are caught; for an empty list
  // that is CompletedInStage_1.
  EXPECT_FALSE(prefs().HasKey("CompletedInStage_" + std::to_string(c.completed.size() + 1)));
  for (int i = 1; i <= c.solved; ++i) EXPECT_EQ(prefs().GetInt("allLevel_" + std::to_string(i)), 1) << i;
  EXPECT_FALSE(prefs().HasKey("allLevel_" + std::to_string(c.solved + 1)));
  EXPECT_FALSE(prefs().HasKey("allLevel_150"));
  EXPECT_EQ(prefs().HasKey("Stars"), c.starsKept);
  EXPECT_FALSE(prefs().HasKey("Update1"));
  EXPECT_EQ(prefs().GetInt("Update2"), 1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume"), 1.f);
}

// The rows sit on the edges: 18 stars convert to nothing, 19 give 9 + 9 + 1, and 27 and 36 leave
// the last stage at 8, so 27 stars mark 26 levels.
INSTANTIATE_TEST_SUITE_P(Stars, OldSavesTest,
                         ::testing::Values(OldSave{18, 1, {}, 0, false}, OldSave{19, 3, {9, 9, 1}, 19, true},
                                           OldSave{27, 3, {9, 9, 8}, 26, true}, OldSave{0, 1, {}, 0, false},
                                           OldSave{36, 4, {9, 9, 9, 8}, 35, true}),
                         [](const ::testing::TestParamInfo<OldSave>& info) {
                           // Test names must be unique and alphanumeric, so each row needs its own
                           // star count.
                           return "Stars" + std::to_string(info.param.stars);
                         });

}  // namespace
}  // namespace rebus
