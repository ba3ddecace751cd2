#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/text_mesh.h"
#include "platform/clock.h"
#include "rewards/availability_reward.h"
#include "rewards/daily_ai.h"
#include "rewards/fortune_script.h"
#include "rewards/reward_checker.h"
#include "rewards/reward_panel.h"
#include "services/ads_ai.h"
#include "tests/rewards/daily_scene.h"
#include "tests/rewards/rewards_fixture.h"
#include "tests/rewards/wheel_scene.h"

namespace rebus {
namespace {

// A seed whose first draw of 0 … 99 gives the large amount (above 60) or not.
std::uint32_t SeedForLargeAmount(bool large) {
  for (std::uint32_t seed = 1;; ++seed) {
    engine::Random random(seed);
    if ((random.Range(0, 100) > 60) == large) return seed;
  }
}

class DailyRewardTest : public RewardsTest {
 protected:
  // Stores the day values (nullopt: no key), then loads the menu's reward.
  void Load(std::optional<int> dailyD, std::optional<int> d) {
    prefs().SetInt(keys::kMoney, 100);
    prefs().SetInt(keys::kFortuneCount, -2);
    if (dailyD) prefs().SetInt(keys::kDailyRewardDay, *dailyD);
    if (d) prefs().SetInt(keys::kServerDay, *d);
    LoadScene([] { BuildDailyScene(); });
    s = FindDailyScene();
  }

  // Opens the window, picks box 1 and runs until the bonus is shown.
  void ChooseBox(bool large) {
    eng.random().Seed(SeedForLargeAmount(large));
    headless.Advance(1.7);
    ASSERT_TRUE(s.window->transform().localScale().x > 0.99f);
    headless.TapObject(&s.box1->gameObject());
    ASSERT_TRUE(RunUntil([this] { return prefs().GetInt(keys::kDailyRewardDay) == 12; }, 5));
  }

  // The counter's value as shown.
  int Shown() const { return std::stoi(s.counter->text); }

  int Played(const std::string& clip) {
    int n = 0;
    for (const auto& played : eng.audio().history()) n += played.clip == clip;
    return n;
  }

  // Runs until the window has closed; the counter's values as the coins land.
  std::vector<int> FlyToTheEnd() {
    std::vector<int> seen{Shown()};
    closed = false;
    s.daily->OnDailyRewardClosed.Subscribe([this] { closed = true; });
    RunUntil(
        [&] {
          if (Shown() != seen.back()) seen.push_back(Shown());
          return closed;
        },
        10);
    return seen;
  }

  DailyScene s;
  bool closed = false;
};

TEST_F(DailyRewardTest, OffersTheRewardOncePerServerDay) {
  const struct {
    std::optional<int> dailyD, d;
    bool opens;
  } cases[] = {
      {std::nullopt, 12, true},  // a first run with a known server day
      {5, 6, true},
      {5, 5, false},  // also when the 5th is of the next month: only the day of the month counts
      {std::nullopt, std::nullopt, false},  // no server day read yet
      {3, 0, false},
  };
  for (const auto& c : cases) {
    prefs().DeleteAll();
    Load(c.dailyD, c.d);
    EXPECT_EQ(s.daily->dailyOpened, c.opens) << c.dailyD.value_or(-1) << " " << c.d.value_or(-1);
    EXPECT_EQ(s.blocker->activeSelf(), c.opens);
    EXPECT_TRUE(prefs().HasKey(keys::kDailyRewardDay));
  }
}

TEST_F(DailyRewardTest, AChosenBoxPaysItsCoinsInThreePartsAndRenewsTheFreeSpin) {
  Load(5, 12);
  headless.Advance(1.1);
  EXPECT_FALSE(s.modeButton->enabled());  // the mode buttons wait while the window opens
  ChooseBox(false);
  EXPECT_TRUE(s.modeButton->enabled());
  // Taken and paid as soon as the bonus shows; the counter still shows the old balance.
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 160);
  EXPECT_EQ(prefs().GetInt(keys::kFortuneCount), 1);
  EXPECT_EQ(Shown(), 100);
  EXPECT_EQ(s.daily->coins, 60);
  EXPECT_FALSE(s.box0->interactable);
  EXPECT_EQ(Played("OpenBox"), 1);

  EXPECT_EQ(FlyToTheEnd(), (std::vector<int>{100, 120, 140, 160}));
  EXPECT_EQ(Played("Coin"), 3);
  EXPECT_FALSE(s.daily->dailyOpened);
  EXPECT_EQ(s.window->transform().localScale().x, 0);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 160);
  headless.Advance(1);
  EXPECT_FALSE(s.blocker->activeSelf());
}

TEST_F(DailyRewardTest, TheLargeAmountComesFromTheDrawOrTheWeeklyRebus) {
  Load(5, 12);
  ChooseBox(true);
  EXPECT_EQ(s.daily->coins, 120);
  EXPECT_EQ(FlyToTheEnd().back(), 220);

  prefs().SetInt(keys::kDailyRewardDay, 11);
  LoadScene([] { BuildDailyScene(); });
  s = FindDailyScene();
  s.daily->isWeeklyActive = [] { return true; };
  ChooseBox(false);
  EXPECT_EQ(s.daily->coins, 120);
}

TEST_F(DailyRewardTest, AWatchedVideoDoublesTheCoinsOnceHoweverOftenItIsReported) {
  network().SetVideoAvailable(true);
  Load(5, 12);
  ChooseBox(false);
  headless.Advance(1.25);
  EXPECT_TRUE(s.doubleButton->activeSelf());
  EXPECT_FALSE(s.noThanks->activeSelf());
  headless.Advance(1.0);
  EXPECT_TRUE(s.noThanks->activeSelf());

  headless.TapObject(s.doubleButton);
  EXPECT_EQ(network().showingVideo(), "OpenPictavo");
  ASSERT_TRUE(network().CompleteVideo());
  network().videoRewarded.Invoke("OpenPictavo");  // a repeated callback
  s.daily->OnRewardReceivedAndButtonsDisabled();  // and a late one
  EXPECT_EQ(s.daily->coins, 120);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 220);
  EXPECT_FALSE(s.doubleButton->activeSelf());
  EXPECT_FALSE(s.noThanks->activeSelf());
  EXPECT_EQ(FlyToTheEnd(), (std::vector<int>{100, 140, 180, 220}));
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"User_watched_rewarded_ad_for_Daily_Reward"});
}

TEST_F(DailyRewardTest, NoThanksPaysTheCoinsUndoubledAndAVideoClosedEarlyGivesNothing) {
  network().SetVideoAvailable(true);
  Load(5, 12);
  ChooseBox(false);
  headless.Advance(2.3);
  headless.TapObject(s.doubleButton);
  ASSERT_TRUE(network().SkipVideo());
  headless.Advance(0.5);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 160);
  EXPECT_TRUE(s.daily->dailyOpened);  // the window waits for no-thanks

  headless.TapObject(s.noThanks);
  s.daily->OnRewardReceivedAndButtonsDisabled();  // a doubling reported after no-thanks
  s.daily->onMoveCoins();                         // and a second no-thanks
  EXPECT_EQ(FlyToTheEnd(), (std::vector<int>{100, 120, 140, 160}));
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 160);
}

TEST_F(DailyRewardTest, LeavingDuringTheOfferLosesNothingAndDoesNotBringTheRewardBack) {
  network().SetVideoAvailable(true);
  Load(5, 12);
  ChooseBox(true);
  headless.Advance(1.5);
  ASSERT_TRUE(s.doubleButton->activeSelf());
  // The player leaves the menu (a quit and a new start are the same to the store).
  LoadScene([] { BuildDailyScene(); });
  s = FindDailyScene();
  EXPECT_FALSE(s.daily->dailyOpened);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 220);
  EXPECT_EQ(prefs().GetInt(keys::kFortuneCount), 1);
}

// --- the 24-hour panel ---

class RewardPanelTest : public RewardsTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(platform::SetDeviceClockLocal("2021-05-03T14:30:12", 180, &error)) << error;
    LoadScene([] {
      engine::GameObject::Create("Checker")->AddComponent<RewardChecker>();
      engine::GameObject* panel = engine::GameObject::Create("RewardPanel");
      auto* p = panel->AddComponent<RewardPanel>();
      p->infoText = engine::GameObject::Create("Info", panel)->AddComponent<engine::TextMesh>();
      engine::GameObject* button = engine::GameObject::Create("Btn", panel);
      p->button = button->AddComponent<engine::Button>();
      p->buttonLabel = button->AddComponent<engine::TextMesh>();
      p->fortune = BuildWheelScene().window;
    });
    panel = engine::FindObjectOfType<RewardPanel>(true);
  }
  void TearDown() override { platform::ResetDeviceClock(); }
  RewardPanel* panel = nullptr;
};

TEST_F(RewardPanelTest, TellsTheTimeLeftAndOpensOnlyWhenAvailable) {
  const struct {
    const char* last;
    bool available;
    const char* text;
  } cases[] = {
      {"", true, "Your First Reward!"},
      {"2021-05-02 14:30:12", true, "You can get your reward!"},
      {"2021-05-02 15:30:11", false, "00:59:59"},
      {"2021-05-03 09:18:03", false, "18:47:51"},
  };
  for (const auto& c : cases) {
    prefs().SetString(keys::kLastTimeReward, c.last);
    EXPECT_EQ(AvailabilityReward::CheckRewardTime(), c.available) << c.last;
    EXPECT_EQ(AvailabilityReward::TimeLeftText, c.text) << c.last;
  }
  headless.Frames(1);
  EXPECT_EQ(panel->infoText->text, "18:47:51");
  EXPECT_EQ(panel->buttonLabel->text, panel->notAvailableLabel);
  panel->button->Click();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(FindWheelScene().fortune->activeSelf()) << "no reward: the wheel stays shut";
  EXPECT_EQ(prefs().GetString(keys::kLastTimeReward), "2021-05-03 09:18:03");
}

// Taking the reward opens the wheel and stores its local time, so the panel counts the next 24 hours.
TEST_F(RewardPanelTest, TakingTheRewardStoresItsTime) {
  prefs().SetString(keys::kLastTimeReward, "2021-05-02 09:00:00");
  headless.Frames(1);
  ASSERT_EQ(panel->buttonLabel->text, panel->availableLabel);
  panel->button->Click();
  EXPECT_TRUE(FindWheelScene().fortune->activeSelf());
  EXPECT_EQ(prefs().GetString(keys::kLastTimeReward).substr(0, 18), "2021-05-03 14:30:1");
  EXPECT_FALSE(AvailabilityReward::CheckRewardTime());
  const std::string& left = AvailabilityReward::TimeLeftText;
  EXPECT_TRUE(left == "24:00:00" || left.starts_with("23:59:")) << left;
}

}  // namespace
}  // namespace rebus
