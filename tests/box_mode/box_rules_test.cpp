/*
 * Checks the box mode's rules as plain functions, with no scene and no frames: card prices and
 * opening, box access, the ad counter, answer checking and a few texts. Most tests walk a table of
 * inputs and expected results, so a changed rule shows up as the row that no longer holds. Boxes
 * are numbered from 1, while places, cards and save files are counted from 0. The tests share no
 * state apart from the data directory, which the last one sets before it asks for file names.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "box_mode/box_congratulations.h"
#include "box_mode/box_rules.h"
#include "box_mode/hint_window_4card.h"
#include "box_mode/save_to_disk.h"
#include "core/answer_normalization.h"
#include "core/check_almost_correct_answer.h"
#include "engine/random.h"
#include "platform/device.h"

namespace {

using namespace PictavoNewModeUserPlaymode;

// One row of the price table. Both vectors have an entry for each card of the rebus, so they must
// be of equal length.
struct PriceCase {
  const char* name;
  int box;
  int place;
  std::vector<bool> opened;
  std::vector<int> prices;  // -1 free, -2 unchanged
};

class CardPrices : public ::testing::TestWithParam<PriceCase> {};

TEST_P(CardPrices, FollowTheClosedCards) {
  const PriceCase& c = GetParam();
  // The qualified name is needed because the test class is also called CardPrices and would hide
  // the function.
  const std::vector<CardPrice> prices = PictavoNewModeUserPlaymode::CardPrices(c.box, c.place, c.opened);
  // The length must match before the loop, which indexes both vectors with the same counter.
  ASSERT_EQ(prices.size(), c.prices.size());
  for (size_t i = 0; i < prices.size(); ++i) {
    SCOPED_TRACE(i);
    if (c.prices[i] == -2) {
      // An entry that is not set leaves the card with the price it already has; it does not mean
      // that the card is free.
      EXPECT_FALSE(prices[i].set);
    } else if (c.prices[i] == -1) {
      EXPECT_TRUE(prices[i].set && prices[i].free && prices[i].lockPrice == 0);
    } else {
      EXPECT_TRUE(prices[i].set && !prices[i].free);
      EXPECT_EQ(prices[i].lockPrice, c.prices[i]);
    }
  }
}

// Outside box 2 the price goes by the closed cards: three cost 10 each, two cost 25, a last one
// 50, whatever the rebus's size. In box 2 every card is free, except that from place 6 on the
// fourth keeps its price. The row names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CardPrices,
    ::testing::Values(
        PriceCase{"three_closed_cost_10", 3, 0, {true, false, false, false}, {-2, 10, 10, 10}},
        PriceCase{"two_closed_cost_25", 3, 4, {true, true, false, false}, {-2, -2, 25, 25}},
        PriceCase{"last_closed_costs_50", 7, 8, {true, true, true, false}, {-2, -2, -2, 50}},
        PriceCase{"none_closed_unchanged", 5, 2, {true, true, true}, {-2, -2, -2}},
        PriceCase{"two_cards_one_closed", 4, 1, {true, false}, {-2, 50}},
        PriceCase{"box2_early_all_free", 2, 5, {true, true, false, false}, {-1, -1, -1, -1}},
        PriceCase{"box2_late_fourth_keeps_price", 2, 6, {true, false, false, false}, {-1, -1, -1, -2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoxRules, CardOpeningByBoxAndPlace) {
  struct Case {
    int box, place;
    std::vector<bool> open;  // cards 1 to 4, nothing bought
  };
  // Box 1 opens every card. Box 2 opens one fewer with each group of three places: three cards at
  // places 0 to 2, two at 3 to 5, one from 6. Later boxes open only the first card.
  const Case cases[] = {
      {1, 8, {true, true, true, true}},    {2, 0, {true, true, true, false}},
      {2, 2, {true, true, true, false}},   {2, 3, {true, true, false, false}},
      {2, 5, {true, true, false, false}},  {2, 6, {true, false, false, false}},
      {3, 0, {true, false, false, false}}, {9, 4, {true, false, false, false}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(IsCardOpen(c.box, c.place, i, false), c.open[static_cast<size_t>(i)])
          << "box " << c.box << " place " << c.place << " card " << i + 1;
  EXPECT_TRUE(IsCardOpen(3, 0, 2, true));  // a bought card is open anywhere
}

// Buying the cards of a four-card rebus in box 3 one by one costs 10, then 25, then 50: 85 coins in all.
TEST(BoxRules, OpeningEveryCardCosts85) {
  std::vector<bool> opened{true, false, false, false};
  int total = 0;
  // Bought out of order on purpose: only the number of closed cards sets the price, so any order
  // comes to 85.
  for (int card : {2, 1, 3}) {
    total += PictavoNewModeUserPlaymode::CardPrices(3, 0, opened)[static_cast<size_t>(card)].lockPrice;
    // Opened after its price is taken; marking it first would count one closed card too few.
    opened[static_cast<size_t>(card)] = true;
  }
  EXPECT_EQ(total, 85);
}

// Builds a saved box with one rebus for each flag, numbered from 1 and without cards.
rebus::OpenedBox Record(int box, std::vector<bool> completed) {
  rebus::OpenedBox record{box, {}, false};
  for (size_t i = 0; i < completed.size(); ++i)
    record.rebuses.push_back({static_cast<int>(i) + 1, {}, completed[i]});
  return record;
}

TEST(BoxRules, AccessCountersAndScrolling) {
  // Box 1 is complete with nine solved rebuses, which opens box 2. Box 2 is half done, so box 3
  // stays locked unless it has a record of its own.
  const std::vector<rebus::OpenedBox> saves = {Record(1, std::vector<bool>(9, true)),
                                               Record(2, {true, false}), Record(3, {}), Record(4, {})};
  struct Case {
    int box;
    bool ownRecord, accessible;
  };
  for (const Case& c : {Case{1, false, true}, Case{2, false, true}, Case{3, false, false},
                        Case{3, true, true}, Case{4, false, false}, Case{5, false, false}})
    EXPECT_EQ(IsBoxAccessible(c.box, saves, c.ownRecord), c.accessible) << "box " << c.box;
  EXPECT_EQ(CountLevelsLeft(saves[0]), 0);
  EXPECT_EQ(CountLevelsLeft(saves[1]), 1);
  // An empty record counts as nine rebuses left, so it must not pass for a completed box either.
  EXPECT_EQ(CountLevelsLeft(saves[2]), 9);  // never opened
  EXPECT_FALSE(IsFullyCompleted(saves[2]));
  // The result is an index from 0, so 1 stands for box 2; -1 means that every box given is
  // complete.
  EXPECT_EQ(FirstUncompletedBox(saves), 1);
  EXPECT_EQ(FirstUncompletedBox({saves[0]}), -1);
  EXPECT_FLOAT_EQ(BoxListScrollValue(1, 10), 0.f);
  EXPECT_FLOAT_EQ(BoxListScrollValue(4, 10), 0.4f);
  EXPECT_EQ(SelectLastUnOpenedBox({true, true, false, false}), 3);
  EXPECT_EQ(SelectLastUnOpenedBox({true, true}), -1);
}

TEST(BoxRules, InterstitialCounter) {
  struct Case {
    int box;
    bool online;
    int before;
    bool ready;
    int after;
    bool show;
  };
  // Solves count only from box 3 on, when online and with an ad ready; in any other case the
  // counter stays as it was. The third counted solve shows the ad and starts again: 0 to 1 shows
  // nothing, 2 to 0 shows it.
  for (const Case& c : {Case{1, true, 2, true, 2, false}, Case{2, true, 0, true, 0, false},
                        Case{3, false, 1, true, 1, false}, Case{3, true, 0, true, 1, false},
                        Case{3, true, 2, true, 0, true}, Case{4, true, 2, false, 2, false}}) {
    const AdCount count = CountSolveForAds(c.box, c.online, c.before, c.ready);
    EXPECT_EQ(count.adsWatched, c.after) << "box " << c.box << " from " << c.before;
    EXPECT_EQ(count.showInterstitial, c.show) << "box " << c.box << " from " << c.before;
  }
}

TEST(BoxRules, AnswersAndNearMisses) {
  using rebus::IsBoxAnswerCorrect;
  auto IsNearMiss = [](std::string_view answer, std::string_view input) {
    return rebus::CheckAlmostCorrectAnswer().CheckIfAnswerIsAlmostCorrect(answer, input);
  };
  const std::vector<std::string> answers{"елка", "ель"};
  // Case is ignored and ё is read as е, so "Ёлка" matches "елка". A trailing space is not trimmed
  // and makes the answer wrong.
  EXPECT_TRUE(IsBoxAnswerCorrect("Ёлка", answers));
  EXPECT_TRUE(IsBoxAnswerCorrect("ЕЛЬ", answers));
  EXPECT_FALSE(IsBoxAnswerCorrect("елка ", answers));
  // Empty input is refused even where the list holds an empty answer.
  EXPECT_FALSE(IsBoxAnswerCorrect("", {""}));
  // One wrong letter or one extra at the end is a near miss. A missing first letter or two swapped
  // letters are not, and neither is the exact answer, which has to go through the normal check.
  EXPECT_TRUE(IsNearMiss("кот", "кит"));
  EXPECT_TRUE(IsNearMiss("кот", "коты"));
  EXPECT_FALSE(IsNearMiss("кот", "от"));
  EXPECT_FALSE(IsNearMiss("кот", "кто"));
  EXPECT_FALSE(IsNearMiss("кот", "кот"));
}

TEST(BoxRules, CongratulationByMistakes) {
  engine::Random random(3);
  const auto positions = [&](int mistakes) {
    std::set<std::string_view> seen;
    // With a fixed seed the 200 draws repeat exactly on every run, and they are plenty to bring up
    // each of at most six texts.
    for (int i = 0; i < 200; ++i) seen.insert(SelectGZText(mistakes, random));
    return seen;
  };
  EXPECT_EQ(positions(5), (std::set<std::string_view>{"Чудесно!", "Замечательно!"}));
  EXPECT_EQ(positions(0).size(), 6u);
  EXPECT_EQ(positions(9), (std::set<std::string_view>{"Верно!", "Отлично!", "Хорошо!"}));
}

TEST(BoxRules, NumberOfLettersText) {
  // The word has 6 letters but 12 bytes in UTF-8, so a count of bytes would fail here.
  EXPECT_EQ(HintWindow4Card::AmountOfLettersText("ёлочка"), "у этого ребуса ответ состоит из  6  букв");
}

TEST(BoxRules, SaveFileNamesCarryTheBoxIndex) {
  platform::SetDataDir(::testing::TempDir() + "box_rules_data");
  // The expected path is built from DataDir() and not from the string passed in, so the test does
  // not depend on how the directory is stored.
  EXPECT_EQ(SaveToDisk::FilePath(0), platform::DataDir() + "SavedBoxN0.asset");  // box 1
  EXPECT_EQ(SaveToDisk::FilePath(2), platform::DataDir() + "SavedBoxN2.asset");  // box 3
}

}  // namespace
