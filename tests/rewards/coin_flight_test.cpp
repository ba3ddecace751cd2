/*
 * Checks how awarded coins fly to a counter, by calling the animation directly and through
 * GrantCoinsWithFlight. The stored balance and the number on the label are separate: a grant
 * writes the balance at once and the label follows as coins land, so the tests read both. RunUntil
 * lets frames pass until a callback, or the counts of runs and coins in flight, show the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/coins.h"
#include "core/prefs_keys.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "engine/text_mesh.h"
#include "shell/ui/coin_flight.h"
#include "shell/ui/coins_add_animation.h"
#include "shell/ui/coins_award_animation.h"
#include "tests/rewards/rewards_fixture.h"

namespace rebus {
namespace {

using Animations::CoinsAwardAnimation;

class CoinFlightTest : public RewardsTest {
 protected:
  void SetUp() override {
    // Stored before the scene is built, so the counter and each expected total start from 100.
    prefs().SetInt(keys::kMoney, 100);
    LoadScene([] {
      engine::GameObject::Create("Flight")->AddComponent<CoinsAwardAnimation>();
      engine::GameObject* counter = engine::GameObject::Create("CoinPanel");
      counter->transform().SetLocalPosition({2.5f, 5.8f, 0});
      counter->AddComponent<engine::TextMesh>();
      counter->AddComponent<Coins>();
      engine::GameObject::Create("Award")->transform().SetLocalPosition({0, -1, 0});
    });
    animation = engine::FindObjectOfType<CoinsAwardAnimation>();
    counter = engine::FindObject("CoinPanel");
    label = counter->GetComponent<engine::TextMesh>();
    award = engine::FindObject("Award");
  }

  CoinsAwardAnimation* animation = nullptr;
  engine::GameObject* counter = nullptr;
  engine::TextMesh* label = nullptr;
  engine::GameObject* award = nullptr;
};

TEST_F(CoinFlightTest, TheNumberOfCoinsFollowsTheItemValueAndTheTimeBudget) {
  const struct {
    float amount;
    int coins;
  } cases[] = {{1000, 1}, {25, 1}, {2500, 3}, {100000, 75}};
  // The rows fit one coin per 1000, rounded up: 25 still gives 1 and 2500 gives 3. 100000 would
  // need 100 but is held at 75.
  for (const auto& c : cases) {
    // coinsMade keeps counting over all runs, so each row compares the difference.
    const int before = animation->coinsMade();
    bool ended = false;
    animation->StartTask(animation->RunAnimation(
        c.amount, true, false, award, nullptr, counter, label, [&] { ended = true; }, false, false, 0));
    ASSERT_TRUE(RunUntil([&] { return ended; }, 20));
    EXPECT_EQ(animation->coinsMade() - before, c.coins) << c.amount;
    EXPECT_EQ(animation->coinsInFlight(), 0) << c.amount;
  }
}

TEST_F(CoinFlightTest, TheCounterCountsUpAsCoinsLandAndPulses) {
  std::vector<int> shown;
  float largest = 1;
  counter->transform().SetLocalScale({1, 1, 1});
  animation->Fly(60, award, counter, label, 160, nullptr);
  ASSERT_TRUE(RunUntil(
      [&] {
        largest = std::max(largest, counter->transform().localScale().x);
        // std::stoi throws on an empty string, so an empty label is read as 0.
        const int value = std::stoi(label->text.empty() ? "0" : label->text);
        // Only changes are recorded. Coins landing in one frame skip a value, which is why at
        // least four values are asked for below and not ten.
        if (shown.empty() || shown.back() != value) shown.push_back(value);
        return animation->coinsInFlight() == 0 && animation->runs() == 0;
      },
      20));
  // Ten coins of 6 (106, 112, ... 160; some land in the same frame).
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 160);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_GE(shown.size(), 4u);
  // Each shown number has to be a whole count of landed coins: 112 is (112 − 100) / 6 = 2 coins.
  for (int value : shown) EXPECT_EQ((value - 100) % 6, 0) << value;
  EXPECT_NEAR(largest, 1.1f, 0.02f);
  headless.Advance(0.5);
  EXPECT_FLOAT_EQ(counter->transform().localScale().x, 1);
  bool done = false;
  animation->Fly(0, award, counter, label, 160, [&] { done = true; });
  EXPECT_TRUE(done);  // nothing to fly ends at once
}

TEST_F(CoinFlightTest, AGrantIsStoredBeforeTheCoinsFlySoQuittingMidFlightLosesNothing) {
  // A real file is needed because a second store is opened on it below. It is removed first so
  // that an earlier run cannot supply the 150.
  const std::string path = (std::filesystem::temp_directory_path() / "rewards_flight_prefs.sqlite").string();
  std::filesystem::remove(path);
  eng.SetPrefs(engine::PlayerPrefs::Open(path));
  prefs().SetInt(keys::kMoney, 100);
  prefs().Save();
  label->text = "100";
  bool ended = false;
  // The new balance, 100 + 50, is returned right away, while the label must still say 100.
  EXPECT_EQ(GrantCoinsWithFlight(50, {award, counter}, [&] { ended = true; }), 150);
  EXPECT_EQ(label->text, "100");
  headless.Advance(0.3);
  EXPECT_FALSE(ended);
  // What a new start would read from the disk now.
  EXPECT_EQ(engine::PlayerPrefs::Open(path)->GetInt(keys::kMoney), 150);
  ASSERT_TRUE(RunUntil([&] { return ended; }, 10));
  EXPECT_EQ(label->text, "150");
  EXPECT_EQ(counter->GetComponent<Coins>()->coinsCurrent, 150);
  // The engine is moved to an in-memory store before the file is deleted, so it no longer works on
  // that file.
  eng.SetPrefs(engine::PlayerPrefs::Open(""));
  std::filesystem::remove(path);
}

TEST_F(CoinFlightTest, WithoutAnAnimationTheCountersRefreshAtOnce) {
  // With its object inactive the animation is not used: the callback runs and the label changes
  // inside the call, without a frame passing.
  animation->gameObject().SetActive(false);
  bool ended = false;
  EXPECT_EQ(GrantCoinsWithFlight(25, {award, counter}, [&] { ended = true; }), 125);
  EXPECT_TRUE(ended);
  EXPECT_EQ(label->text, "125");
}

TEST_F(CoinFlightTest, TheTestStarterFliesAThousandAndLogsTheEnd) {
  auto* starter = award->AddComponent<CoinsAddAnimation>();
  starter->animation = animation;
  starter->winIcon = award;
  starter->counter = counter;
  starter->counterLabel = label;
  // Lines captured so far are thrown away, so the "AnimationEnd" found later comes from this run.
  TakeLog();
  starter->Test();
  ASSERT_TRUE(RunUntil([&] { return animation->runs() == 0 && animation->coinsInFlight() == 0; }, 10));
  const auto log = TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "AnimationEnd"), log.end());
  EXPECT_EQ(label->text, "100");  // the stored balance: the test award stores nothing
}

}  // namespace
}  // namespace rebus
