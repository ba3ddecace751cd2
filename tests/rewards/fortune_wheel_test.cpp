/*
 * Tests the prize wheel from its rules up to its window. The table, the pick and the sector
 * arithmetic are checked as plain functions; after that, taps and simulated time drive the wheel,
 * its spin button, the video offer, the back key and the tutorial. A spin's prize is fixed by
 * seeding the engine's random with SeedFor, which works as long as the wheel's pick is the first
 * draw after seeding. Results are read from the stored balance and spin count as well as from the
 * scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/prefs_keys.h"
#include "engine/button.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "rewards/fortune_links.h"
#include "rewards/fortune_script.h"
#include "rewards/fortune_tutorial.h"
#include "rewards/wheel_controller_new.h"
#include "rewards/wheel_rules.h"
#include "rewards/win_item.h"
#include "shell/audio_m.h"
#include "shell/back_ai_general.h"
#include "shell/ui/coins_award_animation.h"
#include "tests/rewards/rewards_fixture.h"
#include "tests/rewards/wheel_scene.h"

namespace rebus {
namespace {

// --- the prize table and the pick ---

TEST(PrizeTable, SevenSectorsInOrderWithTheirCoins) {
  // Later tests rely on this order: they seed sector 2 to win 50 and sector 5 to win 1000. As 25
  // and 50 each occur twice, the coins alone do not identify a sector.
  const auto table = BuildPrizeTable();
  const int coins[] = {25, 100, 50, 200, 25, 1000, 50};
  for (int i = 0; i < kWheelSectors; ++i) {
    EXPECT_EQ(table[i].winItem.itemPosition, i);
    EXPECT_EQ(table[i].winItem.multiplyTicket, coins[i]);
  }
}

TEST(PrizeTable, EverySectorIsPickedWithTheSameChance) {
  constexpr int kPicks = 70000;
  // Fixed seeds make the result repeatable. Of 70000 picks each sector should get about 10000, and
  // a miss of up to 420 (0.006 of the picks) is accepted.
  for (std::uint32_t seed : {1u, 7u, 2024u}) {
    engine::Random random(seed);
    std::array<int, kWheelSectors> counts{};
    for (int i = 0; i < kPicks; ++i) ++counts[PickPrize(random).winItem.itemPosition];
    for (int sector = 0; sector < kWheelSectors; ++sector) {
      const double share = static_cast<double>(counts[sector]) / kPicks;
      // 1/7 ± 0.006 is about four standard deviations of 70 000 picks.
      EXPECT_NEAR(share, 1.0 / 7, 0.006) << "seed " << seed << " sector " << sector;
    }
  }
}

// The angle is wrapped into one turn, divided by the step and rounded: 25.5 / 51 = 0.5 goes to 0,
// but 76.5 / 51 = 1.5 goes to 2. -10 wraps to 350, and 350 / 51 = 6.86 gives 7. The result can
// thus be 7, although the table's sectors end at 6.
TEST(WheelRules, SectorUnderThePointerRoundsToTheNearestStepHalfwayToEven) {
  const struct {
    float z;
    int sector;
  } cases[] = {{0, 0},   {25.4f, 0},  {25.5f, 0},  {25.6f, 1},  {51, 1},  {76.5f, 2},
               {306, 6}, {331.4f, 6}, {331.6f, 7}, {359.9f, 7}, {-10, 7}, {370, 0}};
  for (const auto& c : cases) EXPECT_EQ(SectorAt(c.z, 51), c.sector) << c.z;
  // The step is a whole number, while 360 / 7 is about 51.43, so seven steps cover 357 degrees and
  // not the full turn.
  EXPECT_EQ(SectorStep(7), 51);
}

// --- the wheel in its window ---

// A seed of the engine's random whose first pick is the sector.
std::uint32_t SeedFor(int sector) {
  // Tries seeds upwards from 1. With a chance of one in seven for each, a match comes after a few
  // tries, but the loop has no other end, so the sector must be from 0 to 6.
  for (std::uint32_t seed = 1;; ++seed) {
    engine::Random random(seed);
    if (PickPrize(random).winItem.itemPosition == sector) return seed;
  }
}

// Starts each test with 100 coins and one free spin. The values are stored before the scene loads,
// so that whatever its components read on loading is already there.
class WheelTest : public RewardsTest {
 protected:
  void SetUp() override {
    prefs().SetInt(keys::kMoney, 100);
    prefs().SetInt(keys::kFortuneCount, 1);
    LoadScene([] {
      // "tick" is the one wheel sound set here, which lets a test count the ticks by clip name.
      engine::GameObject::Create("AudioM")->AddComponent<AudioM>()->fortuneSounds = {"tick"};
      BuildWheelScene();
    });
    s = FindWheelScene();
  }

  // Waits past the slide-in, which another test finds finished after 0.6 seconds.
  void Open() {
    s.window->Show();
    headless.Advance(1.0);
  }

  // Presses the spin button and runs until the spin is over; the seconds it took.
  double SpinToTheEnd() {
    // Each call adds one more handler, so a second call on the same wheel could count a single
    // stop twice. That is why the wait is for more than zero stops and not for exactly one.
    const double start = eng.time().time;
    stops = 0;
    s.wheel->OnWheelStoppedSpinning.Subscribe([this] { ++stops; });
    headless.TapObject(&s.spinButton->gameObject());
    EXPECT_TRUE(RunUntil([this] { return stops > 0; }, 60));
    return eng.time().time - start;
  }

  float WheelZ() const { return s.wheel->transform().localEulerAngles().z; }

  WheelScene s;
  int stops = 0;
};

// The window has to be opened first, since the items are laid out when it is shown.
TEST_F(WheelTest, SectorItemsAreLaidOutAroundTheCentreAndNamedByIndex) {
  Open();
  ASSERT_EQ(s.wheel->spinItems.size(), 7u);
  EXPECT_EQ(s.wheel->angle, 51);
  const float item0 = s.wheel->spinItems[0]->transform().localEulerAngles().z;
  for (int i = 0; i < 7; ++i) {
    engine::GameObject* item = s.wheel->spinItems[i].Get();
    EXPECT_EQ(item->name(), std::to_string(i));
    // For i = 1 the angle is -51.43 degrees, which puts the item at x = 0.78 and y = 0.62 of the
    // radius, to the right of the top. The items are spread by the exact 360 / 7, not by the whole
    // step of 51.
    const float a = -2 * 3.14159265f * i / 7;  // clockwise from the top
    const engine::Vec3 p = item->transform().localPosition();
    EXPECT_NEAR(p.x, -kSectorRadius * std::sin(a), 1e-4) << i;
    EXPECT_NEAR(p.y, kSectorRadius * std::cos(a), 1e-4) << i;
    // Each item is turned against item 0 by its share of the circle: with item 0 at 0 degrees,
    // item 1 stands at -51.43, which wraps to 308.57.
    EXPECT_NEAR(item->transform().localEulerAngles().z, WrapDegrees(item0 - 360.f * i / 7), 1e-3) << i;
    EXPECT_NEAR(s.wheel->_winAreas[i]->transform().localPosition().y, kWinAreaRadius * std::cos(a), 1e-4);
  }
  // Item 0 sits at the top; its x axis points at the centre, turned a further 90°.
  EXPECT_NEAR(item0, WrapDegrees(-90 + 90), 1e-3);
}

// The parameter is the sector to win, so each sector gets a full spin of its own.
class WheelSectorTest : public WheelTest, public ::testing::WithParamInterface<int> {};

TEST_P(WheelSectorTest, AFreeSpinComesToRestOnThePrizesSectorAndPaysIt) {
  const int sector = GetParam();
  // Seeded before the window opens, so this also requires that opening draws nothing from the
  // engine's random.
  eng.random().Seed(SeedFor(sector));
  Open();
  EXPECT_EQ(s.spinImage->sprite, "FreeSpin");
  EXPECT_EQ(s.window->spinBTNState, SpinBTNState::active);
  // Discards the events recorded so far, so that the comparison below sees just those of the spin.
  TakeEvents();
  SpinToTheEnd();

  ASSERT_TRUE(WheelControllerNew::rewardItem.has_value());
  const WinItem prize = WheelControllerNew::rewardItem->winItem;
  EXPECT_EQ(prize.itemPosition, sector);
  // The wheel rests one degree past the sector's step. Sector 6 stops at 51 * 6 + 1 = 307, and 307
  // / 51 = 6.02 still rounds to 6.
  EXPECT_NEAR(WheelZ(), WrapDegrees(51.f * sector + 1), 1e-3);
  EXPECT_EQ(s.wheel->SectorUnderPointer(), sector);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100 + prize.multiplyTicket);
  EXPECT_EQ(prefs().GetInt(keys::kFortuneCount), 0);
  // The prize's coins have flown to the counter, which ends on the balance.
  auto* flight = engine::FindObjectOfType<Animations::CoinsAwardAnimation>();
  // The payout must be complete when the stop event has fired: balance stored, coins made and
  // counter at its final value, with no further waiting.
  EXPECT_GT(flight->coinsMade(), 0);
  EXPECT_EQ(engine::FindObject("CoinPanel")->GetComponent<engine::TextMesh>()->text,
            std::to_string(100 + prize.multiplyTicket));
  EXPECT_TRUE(s.wonText->gameObject().activeSelf());
  EXPECT_EQ(s.wonText->text, "+" + std::to_string(prize.multiplyTicket));
  EXPECT_EQ(TakeEvents(),
            std::vector<std::string>{"User_won_in_fortune_" + std::to_string(prize.multiplyTicket)});
  EXPECT_TRUE(s.closeButton->interactable);
  EXPECT_FALSE(s.wheel->wheelIsSpinningATM);
  // No free spin left: the button asks for a video.
  EXPECT_EQ(s.spinImage->sprite, "AdsSpin");
  EXPECT_FALSE(s.window->canFreeSpin);
}

// The end of Range is exclusive, so this runs sectors 0 to 6.
INSTANTIATE_TEST_SUITE_P(EverySector, WheelSectorTest, ::testing::Range(0, 7));

TEST_F(WheelTest, TheSpinTicksAndKeepsTheCloseButtonLockedUntilThePayoutIsShown) {
  eng.random().Seed(SeedFor(3));
  Open();
  // Taps directly instead of calling SpinToTheEnd, because the buttons have to be checked in
  // mid-spin.
  headless.TapObject(&s.spinButton->gameObject());
  headless.Advance(1.0);
  EXPECT_TRUE(s.wheel->wheelIsSpinningATM);
  EXPECT_FALSE(s.closeButton->interactable);
  EXPECT_FALSE(s.spinButton->interactable);
  // The back key's rule: the wheel window is not closed while it spins (the close button takes no tap).
  headless.TapObject(&s.closeButton->gameObject());
  EXPECT_TRUE(s.window->opened);
  ASSERT_TRUE(RunUntil([this] { return !s.wheel->wheelIsSpinningATM; }, 60));
  size_t ticks = 0;
  // The comparison adds 1 for each matching clip and 0 for the others.
  for (const auto& played : eng.audio().history()) ticks += played.clip == "tick";
  EXPECT_GT(ticks, 20u);
}

TEST_F(WheelTest, ASecondPressHeadsForThePrizeOnceItIsKnownAndAThirdIsIgnored) {
  // A long delay separates the two ways to stop: the first spin has to last more than 20 seconds,
  // the second, with a stop request, less than 15.
  s.wheel->timeDelay = 20;
  eng.random().Seed(SeedFor(2));
  Open();
  const double waited = SpinToTheEnd();
  EXPECT_GT(waited, 20);  // without a stop the wheel runs at top speed until timeDelay

  prefs().SetInt(keys::kFortuneCount, 1);
  // The free spin was written straight to the store, so the window has to read the count again
  // before the button offers it.
  s.window->CheckFreeSpins();
  // The first spin has used up draws, so the seed is set again to get sector 2 a second time.
  eng.random().Seed(SeedFor(2));
  stops = 0;
  const double start = eng.time().time;
  headless.TapObject(&s.spinButton->gameObject());
  headless.Advance(0.5);
  // Calls the handler itself, since the spin button is not interactable during a spin, as the test
  // above checks.
  s.wheel->SpinBttnOnClick();  // the stop request
  EXPECT_TRUE(s.wheel->_userStoped);
  s.wheel->SpinBttnOnClick();  // ignored
  ASSERT_TRUE(RunUntil([this] { return !s.wheel->wheelIsSpinningATM; }, 60));
  EXPECT_LT(eng.time().time - start, 15);
  // Two prizes of 50 and no more: the ignored press must not lead to a third payout.
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100 + 2 * 50);
}

TEST_F(WheelTest, WithoutAFreeSpinTheButtonFollowsTheConnectionAndTheVideo) {
  prefs().SetInt(keys::kFortuneCount, 0);
  platform::SetNetworkOverride(false);
  Open();
  EXPECT_EQ(s.spinImage->sprite, "AdsSpin");
  EXPECT_EQ(s.window->spinBTNState, SpinBTNState::disabled);
  EXPECT_FALSE(s.spinButton->enabled());

  platform::SetNetworkOverride(true);
  // With a connection but no video yet, the state goes from disabled to loading, and the button
  // stays off in both.
  s.window->CheckFreeSpins();
  EXPECT_EQ(s.window->spinBTNState, SpinBTNState::loading);
  headless.Advance(1.0);
  EXPECT_EQ(s.window->spinBTNState, SpinBTNState::loading);
  EXPECT_FALSE(s.spinButton->enabled());

  network().SetVideoAvailable(true);
  // CheckFreeSpins is not called again here: the window has to notice the video by itself within
  // 0.2 seconds.
  headless.Advance(0.2);
  EXPECT_EQ(s.window->spinBTNState, SpinBTNState::active);
  EXPECT_TRUE(s.spinButton->enabled());
  EXPECT_TRUE(s.window->AdLoaded);
}

TEST_F(WheelTest, AVideoWatchedToTheEndSpinsAndPaysAndOneClosedEarlyPaysNothing) {
  prefs().SetInt(keys::kFortuneCount, 0);
  network().SetVideoAvailable(true);
  // The seed has to last through the video that is closed early. Sector 5 still comes up
  // afterwards, so the skipped attempt must not draw.
  eng.random().Seed(SeedFor(5));
  Open();
  ASSERT_EQ(s.window->spinBTNState, SpinBTNState::active);

  // Closed early: no spin, nothing paid, the button asks again once the next video is there.
  headless.TapObject(&s.spinButton->gameObject());
  EXPECT_EQ(network().showingVideo(), "Fortune");
  EXPECT_FALSE(s.spinButton->interactable);
  headless.TapObject(&s.spinButton->gameObject());  // a second tap asks for no second video
  EXPECT_EQ(network().shownVideos().size(), 1u);
  ASSERT_TRUE(network().SkipVideo());
  headless.Advance(0.5);
  EXPECT_FALSE(s.wheel->wheelIsSpinningATM);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100);
  EXPECT_TRUE(s.spinButton->interactable);
  EXPECT_EQ(s.window->spinBTNState, SpinBTNState::active);

  // Watched to the end: the wheel spins and pays; the count goes below zero and a video is still asked for.
  headless.TapObject(&s.spinButton->gameObject());
  ASSERT_TRUE(network().CompleteVideo());
  EXPECT_TRUE(s.wheel->wheelIsSpinningATM);
  // The spin starts within CompleteVideo, so the stop is awaited by hand; SpinToTheEnd would tap
  // the button again.
  stops = 0;
  s.wheel->OnWheelStoppedSpinning.Subscribe([this] { ++stops; });
  ASSERT_TRUE(RunUntil([this] { return stops > 0; }, 60));
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100 + 1000);
  // A spin paid by a video lowers the count just as a free one does, here from 0 to -1.
  EXPECT_EQ(prefs().GetInt(keys::kFortuneCount), -1);
  EXPECT_EQ(s.spinImage->sprite, "AdsSpin");
  EXPECT_EQ(network().shownVideos(), (std::vector<std::string>{"Fortune", "Fortune"}));
}

// Leaving the game while a spin paid by a video turns keeps that spin: the wheel offers it without a video
// next time, it pays once, and the count ends as after any paid spin.
TEST_F(WheelTest, ASpinPaidByAVideoSurvivesLeavingMidSpin) {
  prefs().SetInt(keys::kFortuneCount, 0);
  network().SetVideoAvailable(true);
  Open();
  headless.TapObject(&s.spinButton->gameObject());
  ASSERT_TRUE(network().CompleteVideo());
  headless.Advance(1.0);
  ASSERT_TRUE(s.wheel->wheelIsSpinningATM);
  // The mark is already stored while the wheel turns, which is what lets the spin outlive the
  // scene.
  EXPECT_EQ(prefs().GetInt(keys::kFortuneVideoSpin), 1);

  LoadScene([] { BuildWheelScene(); });  // the game left mid-spin and started again
  // The old pointers belong to the scene that was left, so they are fetched anew before any
  // further use.
  s = FindWheelScene();
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100);
  // With no video on offer, an active button can come only from the kept spin.
  network().SetVideoAvailable(false);
  Open();
  EXPECT_EQ(s.spinImage->sprite, "FreeSpin");
  EXPECT_EQ(s.window->spinBTNState, SpinBTNState::active);
  eng.random().Seed(SeedFor(2));
  SpinToTheEnd();
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 100 + 50);  // sector 2
  EXPECT_EQ(network().shownVideos().size(), 1u) << "the kept spin asked for no video";
  // The key is removed, not set to 0, once the spin has been paid. The count of -1 below shows
  // that the broken-off spin and its repeat lowered it once between them.
  EXPECT_FALSE(prefs().HasKey(keys::kFortuneVideoSpin));
  EXPECT_EQ(prefs().GetInt(keys::kFortuneCount), -1);
  EXPECT_EQ(s.spinImage->sprite, "AdsSpin");
}

TEST_F(WheelTest, TheWindowSlidesInAndOutAndCoversTheScene) {
  s.window->Show();
  headless.Frames(1);
  EXPECT_TRUE(s.window->opened);
  EXPECT_TRUE(s.window->beingTweened);
  EXPECT_TRUE(s.fortune->activeSelf());
  EXPECT_TRUE(s.barrier->activeSelf());
  EXPECT_FALSE(s.canvas->activeSelf());
  // If this call took effect, the wheel would not be resting at y = 0 after the 0.6 seconds below.
  s.window->Hide();  // ignored while it opens
  headless.Advance(0.6);
  EXPECT_FALSE(s.window->beingTweened);
  EXPECT_NEAR(s.wheel->transform().localPosition().y, 0, 1e-4);

  headless.TapObject(&s.closeButton->gameObject());
  // Closing has two stages: fortuneCanvasOpened drops at once, while opened stays true until the
  // slide-out has ended.
  EXPECT_FALSE(s.window->fortuneCanvasOpened);
  EXPECT_TRUE(s.window->opened);
  headless.Advance(0.6);
  EXPECT_FALSE(s.window->opened);
  EXPECT_FALSE(s.fortune->activeSelf());
  EXPECT_FALSE(s.barrier->activeSelf());
  EXPECT_TRUE(s.canvas->activeSelf());
  EXPECT_NEAR(s.wheel->transform().localPosition().y, s.window->wheelDisplacementY, 1e-4);
  // Shown again, the sector items are laid out again.
  Open();
  // Exactly seven children means that the items of the first showing are gone; if they were kept,
  // there would be fourteen.
  EXPECT_EQ(s.wheel->holder->children().size(), 7u);
}

TEST_F(WheelTest, TheBackKeyClosesTheOpenWindowButNotWhileTheWheelSpins) {
  auto* back = engine::GameObject::Create("BackAIGeneral")->AddComponent<BackAIGeneral>();
  // CheckIfCanGoBack returns true when the key may go on to its usual action and false when the
  // window has used it up. While the wheel spins the key is used up without closing anything.
  LinkFortuneToBackKey(*back, *s.window);
  EXPECT_TRUE(back->CheckIfCanGoBack()) << "closed: the key goes on";
  Open();
  headless.TapObject(&s.spinButton->gameObject());
  EXPECT_FALSE(back->CheckIfCanGoBack());
  // 0.7 seconds is longer than the slide-out, so a window that had begun to close would be shut by
  // now.
  headless.Advance(0.7);
  EXPECT_TRUE(s.window->opened) << "the spinning wheel stays";
  ASSERT_TRUE(RunUntil([this] { return !s.wheel->wheelIsSpinningATM; }, 60));
  EXPECT_FALSE(back->CheckIfCanGoBack());
  headless.Advance(0.7);
  EXPECT_FALSE(s.window->opened);
}

// Loads the wheel with 2 as LoadScene's second argument and stores no coins or spins, as these
// checks concern just the window and the tutorial.
class WheelOnMapTest : public RewardsTest {
 protected:
  void SetUp() override {
    LoadScene([] { BuildWheelScene(); }, 2);
    s = FindWheelScene();
  }
  WheelScene s;
};

TEST_F(WheelOnMapTest, OpeningTheWindowWhileTheTutorialShowsClosesItForGood) {
  // The stored value follows the tutorial: 0 before it is shown, 1 while it is open and 2 once the
  // window has closed it.
  EXPECT_EQ(prefs().GetInt(keys::kFortuneWheelTutorial), 0);
  s.tutorial->OpenTutorial();
  headless.Advance(1.0);
  EXPECT_EQ(prefs().GetInt(keys::kFortuneWheelTutorial), 1);
  EXPECT_TRUE(s.tutorial->tutorialOpened);
  EXPECT_TRUE(s.tutorial->hand->activeSelf());
  EXPECT_TRUE(s.tutorial->darkBackground->gameObject().activeSelf());

  s.window->Show();
  // Show does not open the window at once here. After one frame it is still shut, and it must be
  // open within another 0.35 seconds, with the hand and the dark background gone.
  headless.Frames(1);
  EXPECT_FALSE(s.window->opened);  // waits for the tutorial to go
  headless.Advance(0.35);
  EXPECT_TRUE(s.window->opened);
  EXPECT_EQ(prefs().GetInt(keys::kFortuneWheelTutorial), 2);
  EXPECT_FALSE(s.tutorial->tutorialOpened);
  EXPECT_FALSE(s.tutorial->hand->activeSelf());
  EXPECT_FALSE(s.tutorial->darkBackground->gameObject().activeSelf());
}

}  // namespace
}  // namespace rebus
