// The rewards' real windows as the scenes show them: the fortune wheel's window and the daily reward.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "rewards/activate_specific_ad_button.h"
#include "rewards/daily_ai.h"
#include "rewards/daily_reward_window.h"
#include "rewards/fortune_links.h"
#include "rewards/fortune_script.h"
#include "rewards/fortune_wheel_look.h"
#include "rewards/fortune_wheel_window.h"
#include "rewards/rewards_texts.h"
#include "rewards/wheel_art.h"
#include "rewards/wheel_controller_new.h"
#include "rewards/wheel_rules.h"
#include "services/ad_for_coins.h"
#include "services/ads_ai.h"
#include "shell/back_ai_general.h"
#include "shell/ui/coins_award_animation.h"
#include "tests/rewards/rewards_fixture.h"

namespace rebus {
namespace {

namespace t = rewards_texts;

// Every test here starts with 100 coins and one free spin, so a balance above 100 can only come
// from a prize. The back key is linked to the wheel's script, as the test of the key needs.
class WheelWindowTest : public RewardsTest {
 protected:
  void SetUp() override {
    // The store is filled before the scene is built, so the components start from these values.
    prefs().SetInt(keys::kMoney, 100);
    prefs().SetInt(keys::kFortuneCount, 1);
    LoadScene([this] {
      engine::GameObject* root = engine::GameObject::Create("Scene");
      engine::GameObject::Create("CoinFlight")->AddComponent<Animations::CoinsAwardAnimation>();
      back = root->AddComponent<BackAIGeneral>();
      parts = BuildFortuneWheelWindow(root, {.timeDelay = 1.f});
      LinkFortuneToBackKey(*back, *parts.script);
    });
  }

  // Shows the window and gives it one simulated second to open. A failed ASSERT leaves only this
  // helper, and the calling test then runs on.
  void OpenWindow() {
    parts.script->Show();
    headless.Advance(1.0);
    ASSERT_TRUE(parts.window->activeInHierarchy());
  }
  // Presses the spin button and waits until the spin is over; the coins it paid.
  int SpinToTheEnd() {
    // The balance is read before the press, so the difference at the end holds the whole payout
    // whenever it is stored during the spin.
    const int before = prefs().GetInt(keys::kMoney);
    EXPECT_TRUE(parts.spin.button->Click());
    // The start has to be awaited first: the flag is still false right after the press, so waiting
    // only for it to be false would end at once.
    EXPECT_TRUE(RunUntil([&] { return parts.wheel->wheelIsSpinningATM; }, 1));
    EXPECT_TRUE(RunUntil([&] { return !parts.wheel->wheelIsSpinningATM; }, 40));
    return prefs().GetInt(keys::kMoney) - before;
  }
  // The amount the disc shows under the pointer (the label nearest to it).
  std::string AmountUnderThePointer() {
    const engine::Vec3 pointer = parts.window->Find("Pointer")->transform().position();
    std::string nearest;
    // The starting distance is larger than any on the disc, so the first label is always taken and
    // later ones replace it only when strictly nearer.
    float best = 1e9f;
    for (int i = 0; i < kWheelSectors; ++i) {
      engine::GameObject* label = parts.window->Find("Wheel/Disc/Amount_" + std::to_string(i));
      const engine::Vec3 p = label->transform().position();
      // Only x and y count; a difference in depth between the label and the pointer plays no part.
      const float d = std::hypot(p.x - pointer.x, p.y - pointer.y);
      if (d < best) {
        best = d;
        nearest = label->GetComponent<engine::TextMesh>()->text;
      }
    }
    return nearest;
  }
  std::string SpinText() { return parts.spin.label->text; }

  BackAIGeneral* back = nullptr;
  FortuneWheelParts parts;
};

TEST_F(WheelWindowTest, EverySpinPaysWhatTheSectorUnderThePointerShows) {
  OpenWindow();
  for (int sector : {0, 3, 5, 6, 1}) {
    SCOPED_TRACE("sector " + std::to_string(sector));
    // Each spin uses up the free one, so the count is put back to 1 and the script is told to look
    // at it again before the next press.
    prefs().SetInt(keys::kFortuneCount, 1);
    parts.script->CheckFreeSpins();
    // Seeds whose first pick is each sector in turn, so the wheel lands on every kind of amount.
    for (std::uint32_t seed = 1;; ++seed) {
      // The trial pick uses a generator of its own. The engine's is then given the same seed, so
      // its first pick is the same sector, provided nothing else draws from it between here and
      // the pick. The search has no upper limit: a sector added to the list above must be one that
      // PickPrize can give.
      engine::Random probe(seed);
      if (PickPrize(probe).winItem.itemPosition == sector) {
        eng.random().Seed(seed);
        break;
      }
    }
    const int paid = SpinToTheEnd();
    // The same amount is checked in four places: the balance, the art table, the label under the
    // pointer and the won text.
    EXPECT_EQ(paid, kSectorArt[sector]);
    EXPECT_EQ(AmountUnderThePointer(), std::to_string(paid));
    EXPECT_EQ(parts.wonText.text->text, "+" + std::to_string(paid));
    EXPECT_TRUE(parts.wonText->activeInHierarchy());
    // The prize's sector glows while its amount shows.
    EXPECT_TRUE(parts.wheel->_winAreas[static_cast<size_t>(sector)]->activeInHierarchy());
  }
}

TEST_F(WheelWindowTest, TheSpinButtonSaysWhatAPressWillDo) {
  OpenWindow();
  EXPECT_EQ(SpinText(), t::kSpinFree);
  EXPECT_EQ(parts.info.text->text, std::string(t::kFreeSpinsLeft) + "1");
  // The press uses the only free spin. The texts are read after a further frame, which lets the
  // window refresh them.
  parts.spin.button->Click();
  headless.Frames(1);
  EXPECT_EQ(SpinText(), t::kSpinning);
  EXPECT_FALSE(parts.close.button->interactable) << "the window stays until the payout is shown";
  ASSERT_TRUE(RunUntil([&] { return !parts.wheel->wheelIsSpinningATM; }, 40));
  headless.Frames(1);
  EXPECT_EQ(SpinText(), t::kSpinLoading) << "no video has loaded yet";
  EXPECT_EQ(parts.info.text->text, t::kNoFreeSpins);

  // A video that arrives while the window is open must change the button by itself; 0.3 seconds
  // pass without any call to the script.
  network().SetVideoAvailable(true);
  headless.Advance(0.3);
  EXPECT_EQ(SpinText(), t::kSpinForVideo);
  EXPECT_TRUE(parts.spin.button->enabled());

  // The step before left a video loaded, so the flag is cleared along with the network; the button
  // then has neither a free spin nor a video to offer. The network override is lifted by the
  // fixture's destructor.
  platform::SetNetworkOverride(false);
  parts.script->AdLoaded = false;
  parts.script->CheckFreeSpins();
  headless.Frames(1);
  EXPECT_EQ(SpinText(), t::kSpinOffline);
  EXPECT_EQ(parts.info.text->text, t::kNoFreeSpinsOffline);
  EXPECT_FALSE(parts.spin.button->enabled());
}

TEST_F(WheelWindowTest, NeitherTheBackKeyNorTheCloseButtonStopsASpinBeforeItsPayout) {
  OpenWindow();
  parts.spin.button->Click();
  headless.Advance(1.5);
  // Guards the checks below: if the spin were already over, an open window would prove nothing
  // about Hide being held back.
  ASSERT_TRUE(parts.wheel->wheelIsSpinningATM);
  EXPECT_FALSE(back->CheckIfCanGoBack()) << "the key is taken by the open window";
  parts.script->Hide();  // what the map's back key asks for whatever the spin does
  headless.Advance(1.0);
  EXPECT_TRUE(parts.window->activeInHierarchy());
  EXPECT_TRUE(parts.wheel->wheelIsSpinningATM);

  ASSERT_TRUE(RunUntil([&] { return !parts.wheel->wheelIsSpinningATM; }, 40));
  // The prize is stored and the free spin is used by the time the spinning flag falls, while the
  // window still holds the back key.
  EXPECT_GT(prefs().GetInt(keys::kMoney), 100);
  EXPECT_EQ(prefs().GetInt(keys::kFortuneCount), 0);
  EXPECT_FALSE(back->CheckIfCanGoBack());
  // Hide is not called again: the request made during the spin is kept and closes the window
  // within a second of the spin's end, which also gives the back key free.
  headless.Advance(1.0);
  EXPECT_FALSE(parts.window->activeInHierarchy());
  EXPECT_TRUE(back->CheckIfCanGoBack());
}

TEST_F(WheelWindowTest, ThePrizeFliesToTheWindowsOwnCounterWhichCountsUp) {
  OpenWindow();
  // A fixed seed makes the prize the same on every run.
  eng.random().Seed(1);
  parts.spin.button->Click();
  // Waits for the won text, not for the spin's end, to catch the moment when the prize is stored
  // but its coins have not reached the counter.
  ASSERT_TRUE(RunUntil([&] { return parts.wonText->activeInHierarchy(); }, 40));
  const int balance = prefs().GetInt(keys::kMoney);
  ASSERT_GT(balance, 100) << "the prize is stored before the coins fly";
  EXPECT_LT(std::stoi(parts.coins.amount->text), balance) << "the counter waits for the coins";
  headless.Advance(2.5);
  EXPECT_EQ(parts.coins.amount->text, std::to_string(balance));
}

// --- the daily reward ---

class DailyWindowTest : public RewardsTest {
 protected:
  // The server day is one past the day of the last reward, 14 against 13, so a reward is due as
  // soon as the scene runs. With equal days the window would stay closed.
  void SetUp() override {
    prefs().SetInt(keys::kMoney, 100);
    prefs().SetInt(keys::kFortuneCount, -1);
    prefs().SetInt(keys::kServerDay, 14);
    prefs().SetInt(keys::kDailyRewardDay, 13);
    LoadScene([this] {
      // Named apart from the fixture's "AdForCoins", which RewardsTest::Ads looks up by name.
      engine::GameObject::Create("AdForCoins2")->AddComponent<WatchAdForCoins>();
      offers = engine::GameObject::Create("Offers")->AddComponent<ActivateSpecificAdButton>();
      parts = BuildDailyRewardWindow(engine::GameObject::Create("Menu"));
      // The offer's links are set after the window is built, since its buttons do not exist
      // before.
      offers->doubleDailyChoise = parts.doubleButton.object;
      offers->dailyNTYbutton = parts.noThanksButton.object;
    });
  }

  ActivateSpecificAdButton* offers = nullptr;
  DailyRewardParts parts;
};

TEST_F(DailyWindowTest, TheChosenGiftIsDoubledByOneVideoHoweverOftenTheButtonIsPressed) {
  // The video is made available before a box is opened, so the doubling offer can appear once the
  // gift is shown.
  network().SetVideoAvailable(true);
  headless.Advance(2.0);
  ASSERT_EQ(parts.window->transform().localScale().x, 1.f) << "the window grows in after a second";
  ASSERT_TRUE(parts.box1.button->Click());
  EXPECT_FALSE(parts.box0.button->Click()) << "one box a day";
  ASSERT_TRUE(RunUntil([&] { return parts.doubleButton->activeInHierarchy(); }, 6));
  // The gift is random, 60 or 120 coins, so the later checks are written in terms of it. With 60
  // the balance goes from 100 to 160, and to 220 once doubled.
  const int base = parts.daily->coins;
  ASSERT_TRUE(base == 60 || base == 120);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100 + base) << "stored when the bonus shows";
  EXPECT_EQ(prefs().GetInt(keys::kDailyRewardDay), 14);
  EXPECT_EQ(prefs().GetInt(keys::kFortuneCount), 1);
  headless.Advance(1.1);
  EXPECT_TRUE(parts.noThanksButton->activeInHierarchy());

  parts.doubleButton.button->Click();
  parts.doubleButton.button->Click();  // a double tap asks for one video
  EXPECT_EQ(network().shownVideos(), (std::vector<std::string>{"OpenPictavo"}));
  network().CompleteVideo();
  // A second completion of the same video must pay nothing more: with a gift of 60 the balance
  // stays at 220 and does not reach 280.
  network().CompleteVideo();
  headless.Frames(1);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100 + 2 * base);
  EXPECT_FALSE(parts.doubleButton->activeInHierarchy());
  EXPECT_FALSE(parts.noThanksButton->activeInHierarchy());

  // Closing must not pay again, so the balance is compared once more after the window has gone.
  ASSERT_TRUE(RunUntil([&] { return !parts.daily->dailyOpened; }, 6));
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100 + 2 * base);
  EXPECT_EQ(parts.coins.amount->text, std::to_string(100 + 2 * base)) << "the coins landed on the counter";
}

TEST_F(DailyWindowTest, WithoutAVideoTheCoinsFlyAtOnceToTheCoversCounter) {
  // No video was made available in this test, so the doubling offer must stay hidden and the coins
  // must leave without waiting for an answer.
  headless.Advance(2.0);
  ASSERT_TRUE(parts.box0.button->Click());
  ASSERT_TRUE(RunUntil([&] { return parts.daily->coinsMoveIsStart || parts.daily->C > 0; }, 6));
  EXPECT_FALSE(parts.doubleButton->activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return !parts.daily->dailyOpened; }, 6));
  const int balance = prefs().GetInt(keys::kMoney);
  // 100 coins plus a single gift of 60 or 120, with no doubling.
  EXPECT_TRUE(balance == 160 || balance == 220);
  EXPECT_EQ(parts.coins.amount->text, std::to_string(balance));
}

// Uses the plain fixture, whose store holds no server day, instead of DailyWindowTest, where the
// reward is due from the start.
TEST_F(RewardsTest, TheDailyRewardOpensWhenTheServerDayArrivesWhileTheMenuShows) {
  prefs().SetInt(keys::kDailyRewardDay, 13);
  DailyRewardParts parts;
  // LoadScene runs the builder before it returns, so the parts captured by reference are filled in
  // for the lines below.
  LoadScene([&] { parts = BuildDailyRewardWindow(engine::GameObject::Create("Menu")); });
  headless.Advance(2.0);
  EXPECT_FALSE(parts.daily->dailyOpened) << "no server day yet";
  prefs().SetInt(keys::kServerDay, 13);  // the day the reward was taken
  headless.Advance(2.0);
  EXPECT_FALSE(parts.daily->dailyOpened);
  // The day moves past the stored 13 while the scene is running; the window must notice it without
  // a reload and be fully grown two seconds later.
  prefs().SetInt(keys::kServerDay, 14);
  headless.Advance(2.0);
  EXPECT_TRUE(parts.daily->dailyOpened);
  EXPECT_EQ(parts.window->transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace rebus
