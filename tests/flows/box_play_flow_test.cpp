// Box 1 played through by typing: wrong answers, a near miss, free and paid hints, each solve paying 10 coins
// once, and box 2 unlocked by the last solve with its pop-up and animation; locked cards of later boxes
// opened at their prices.
#include "tests/flows/box_flow_fixture.h"

namespace flows {
namespace {

// The answer with its last letter changed (one letter off).
std::string NearMiss(const std::string& word) {
  std::string text = word.substr(0, word.size() - 2);  // Cyrillic letters are two bytes
  return text + (word.substr(word.size() - 2) == "а" ? "о" : "а");
}

class BoxPlayFlow : public BoxFlowTest {
 protected:
  void OpenHints() {
    Click(HintButtonPath());
    ASSERT_TRUE(WaitUntil(
        [&] {
          return Vector(PathOf("HintWindow"), "scale") == std::vector<double>{1, 1, 1};
        },
        2))
        << "the hint window did not open";
  }
  void UseHint(const std::string& button) {
    Click(PathBelow("HintWindow", button));
    Advance(0.5);
  }
  // Solves the rebus in front by typing its answer and moves on with the window's button.
  void Solve(const std::string& answer, const std::string& button = "NextBtn") {
    AnswerBox(answer);
    PressWindowButton(button);
  }
  std::string Card(int page, int card, const std::string& part = "") {
    const std::string path = PathBelow("Full_Level_" + std::to_string(page), "Card_" + std::to_string(card));
    return part.empty() ? path : path + "/" + part;
  }
  int Money() { return IntPref("money").value_or(-1); }
};

TEST_F(BoxPlayFlow, BoxOnePlayedByTypingPaysEachSolveOnceAndUnlocksBoxTwo) {
  const std::vector<BoxRebus>& box = ContentBoxes().at(0);
  LaunchGame();
  SkipTutorials();
  EnterBoxMode();
  OpenBox(1);
  OpenBoxRebus(0);
  ASSERT_EQ(Money(), 100);
  EXPECT_EQ(RebusTitle(), "Ребус 1 из 9");
  for (int card = 1; card <= box[0].cards; ++card)
    EXPECT_FALSE(ActiveAt(Card(1, card, "LockIcon"))) << "every card of box 1 is open, card " << card;

  AnswerBox("кот");
  Advance(1.2);
  EXPECT_TRUE(Logged("incorrect answer"));
  EXPECT_FALSE(ActiveAt(PathOf("AlmostLabel")));
  AnswerBox(NearMiss(box[0].words[0]));
  Advance(0.5);
  EXPECT_TRUE(Logged("only one symbol differs: true"));
  EXPECT_TRUE(ActiveAt(PathOf("AlmostLabel"))) << "a near miss shows its label";
  Advance(1.0);
  EXPECT_FALSE(ActiveAt(PathOf("AlmostLabel")));
  AnswerBox(box[0].words[0]);
  Advance(0.1);
  EXPECT_EQ(Money(), 110) << "a first solve pays 10 coins at once";
  PressWindowButton("NextBtn");
  EXPECT_EQ(RebusTitle(), "Ребус 2 из 9");

  // A free hint: the first letter, from the counter, for nothing.
  OpenHints();
  EXPECT_TRUE(ActiveAt(PathBelow("LetterBtn", "Free")));
  UseHint("LetterBtn");
  EXPECT_EQ(TextAt(AnswerFieldPath()), box[1].words[0].substr(0, 2));
  EXPECT_EQ(StringPref("freeHints").value_or(""), R"({"hint1":3,"hint2":2,"hint3":3})");
  EXPECT_EQ(Money(), 110);
  Solve(box[1].words[0]);
  EXPECT_EQ(Money(), 120);

  // Paid hints: the number of letters for 250 coins, then the whole word for 350, which solves the rebus.
  Back();  // to the box (which stores the counters) and in again: the level view reads them when it opens
  Cmd({{"cmd", "set_pref"}, {"key", "freeHints"}, {"string", R"({"hint1":0,"hint2":0,"hint3":0})"}});
  SetIntPref("money", 700);
  OpenBoxRebus(2);
  OpenHints();
  EXPECT_TRUE(ActiveAt(PathBelow("CountBtn", "Price")));
  EXPECT_EQ(TextAt(PathBelow("CountBtn", "Price")), "250");
  UseHint("CountBtn");
  EXPECT_EQ(Money(), 450);
  EXPECT_EQ(TextAt(PathBelow("Hint3", "HintText")), "у этого ребуса ответ состоит из  5  букв");
  OpenHints();
  UseHint("WordBtn");
  Advance(0.5);
  EXPECT_EQ(Money(), 100 + 10) << "350 for the word, 10 for the solve";
  PressWindowButton("NextBtn");

  // Hint 1 is all-or-nothing: with fewer coins than its price the pop-up says so and nothing is taken.
  SetIntPref("money", 349);
  OpenHints();
  UseHint("WordBtn");
  EXPECT_TRUE(Showing("NotEnoughCoins"));
  EXPECT_EQ(Money(), 349);
  Click(PathBelow("NotEnoughCoins", "OkBtn"));
  Back();
  EXPECT_FALSE(Showing("HintWindow"));

  for (int place = 3; place < 8; ++place) {
    EXPECT_EQ(RebusTitle(), "Ребус " + std::to_string(place + 1) + " из 9");
    Solve(box[place].words[0]);
  }
  EXPECT_EQ(Money(), 349 + 50);
  EXPECT_FALSE(IntPref("AnimationShownBox1").has_value());

  // The last solve completes the box: box 2 is unlocked and the pop-up says so.
  AnswerBox(box[8].words[0]);
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(PathOf("NextBtn")); }, 5));
  Click(PathOf("NextBtn"));
  ASSERT_TRUE(WaitUntil([&] { return Showing("NewBoxPopUp") && Logged("gz appeared"); }, 5));
  EXPECT_EQ(Money(), 349 + 60);
  EXPECT_EQ(IntPref("AnimationShownBox1"), 0);
  EXPECT_TRUE(StringPref("NMOpenedBox2").has_value()) << "the unlocked box is recorded at once";
  EXPECT_TRUE(Logged("saved box 1 was unlocked"));
  Click(PathOf("ShowBtn"));
  ASSERT_TRUE(WaitUntil([&] { return Logged("displaying box 1 animation"); }, 3));
  EXPECT_TRUE(Showing("AllBoxes")) << "the pop-up leads back to the list";
  EXPECT_FALSE(FindAll("UnlockFx").empty()) << "the box's unlock plays";
  Advance(2.0);
  EXPECT_EQ(IntPref("AnimationShownBox1"), 1);
  EXPECT_TRUE(ActiveAt(PathBelow("Box_2", "Opened")));
  EXPECT_TRUE(ActiveAt(PathBelow("Box_1", "AllDone"))) << "box 1 shows the all-solved mark";
  EXPECT_FALSE(ActiveAt(PathBelow("Box_3", "Opened")));

  // A solve pays once: box 1's first rebus solved again gives nothing, and its window goes by itself.
  const int before = Money();
  OpenBox(1);
  OpenBoxRebus(0);
  AnswerBox(box[0].words[0]);
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelCompleteWin")); }, 3));
  EXPECT_TRUE(WaitUntil([&] { return !ActiveAt(PathOf("LevelCompleteWin")); }, 8)) << "no button to press";
  EXPECT_FALSE(ClickableAt(PathOf("NextBtn")));
  EXPECT_EQ(Money(), before);
}

TEST_F(BoxPlayFlow, LockedCardsOpenAtTheirPricesAndBoxTwoGivesItsCardsFree) {
  LaunchGame();
  SkipTutorials();
  // Boxes 2 and 6 were opened before (their records exist).
  for (int box : {2, 6})
    Cmd({{"cmd", "set_pref"},
         {"key", "NMOpenedBox" + std::to_string(box)},
         {"string", R"({"orderNumber":)" + std::to_string(box) + R"(,"rebuses":[],"opened":false})"}});
  EnterBoxMode();
  SetIntPref("money", 200);

  // Box 2, fifth rebus: cards 1 and 2 open, 3 and 4 free to open.
  OpenBox(2);
  OpenBoxRebus(4);
  EXPECT_FALSE(ActiveAt(Card(5, 2, "LockIcon")));
  for (int card : {3, 4}) {
    EXPECT_TRUE(ActiveAt(Card(5, card, "LockIcon")));
    EXPECT_TRUE(ActiveAt(Card(5, card, "LockIcon/Free"))) << "card " << card << " is free";
  }
  Click(Card(5, 3, "Lock"));
  Advance(0.3);
  EXPECT_FALSE(ActiveAt(Card(5, 3, "LockIcon")));
  EXPECT_EQ(Money(), 200);
  EXPECT_NE(StringPref("NMOpenedBox2").value_or("").find(R"("bought":true)"), std::string::npos);

  // Seventh rebus: cards 2 and 3 free, the fourth at the card's own price.
  Click(PathOf("Mark_7"));
  Advance(1.0);
  EXPECT_EQ(RebusTitle(), "Ребус 7 из 9");
  EXPECT_TRUE(ActiveAt(Card(7, 2, "LockIcon/Free")));
  EXPECT_EQ(TextAt(Card(7, 4, "LockIcon/Price")), "50");
  Click(Card(7, 4, "Lock"));
  Advance(0.3);
  EXPECT_EQ(Money(), 150);
  EXPECT_FALSE(ActiveAt(Card(7, 4, "LockIcon")));

  // Box 6, first rebus of three cards: two closed at 25 each, then the last one at 50.
  Back();
  Back(2.0);
  OpenBox(6);
  OpenBoxRebus(0);
  EXPECT_EQ(TextAt(Card(1, 2, "LockIcon/Price")), "25");
  EXPECT_EQ(TextAt(Card(1, 3, "LockIcon/Price")), "25");
  Click(Card(1, 2, "Lock"));
  Advance(0.3);
  EXPECT_EQ(Money(), 125);
  EXPECT_EQ(TextAt(Card(1, 3, "LockIcon/Price")), "50") << "the last closed card costs 50";
  SetIntPref("money", 49);
  Click(Card(1, 3, "Lock"));
  Advance(0.3);
  EXPECT_TRUE(ActiveAt(Card(1, 3, "LockIcon"))) << "too few coins open nothing";
  EXPECT_EQ(Money(), 49);
  SetIntPref("money", 50);
  Click(Card(1, 3, "Lock"));
  Advance(0.3);
  EXPECT_FALSE(ActiveAt(Card(1, 3, "LockIcon")));
  EXPECT_EQ(Money(), 0);
}

}  // namespace
}  // namespace flows
