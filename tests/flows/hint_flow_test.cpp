/*
 * Plays the hint window of the regular mode through the automation driver: free uses, coin prices,
 * the refusal when coins are short, and what a purchase leaves behind after a swipe or a restart.
 * The three HintCase records feed the loops of the tests, so one set of checks covers the letter,
 * the brain hint and the whole word. OpenRebusWith comes first in a test because it prepares the
 * store in the menu and then walks to a rebus of stage 1; a hint button can be tapped only after
 * OpenHintWindow. Results are read twice over, from the scene tree and from the stored prefs.
 */
#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

struct HintCase {
  const char* button;     // in the hint window
  const char* counter;    // member of the "freeHints" record
  int price;              // coins when no free hint is left
  const char* freeEvent;  // analytics when free
  const char* paidEvent;  // analytics when paid
};

// The record's numbers do not follow the order of the loops: the letter is counted in hint2, the
// brain in hint3 and the whole word in hint1.
const HintCase kLetter = {"LetterBtn", "hint2", 100, "User_used_free_hint_Show_first_letter",
                          "User_used_hint_Show_first_letter"};
const HintCase kBrain = {"BrainBtn", "hint3", 250, "User_used_free_hint_Brain", "User_used_hint_Brain"};
const HintCase kWord = {"WordBtn", "hint1", 350, "User_used_free_hint_Show_full_word",
                        "User_used_hint_Show_full_word"};

class HintFlow : public FlowTest {
 protected:
  // Stage 1 open at `place`, hint tutorial already closed; `prepare` runs in the menu first.
  void OpenRebusWith(int place, const std::function<void()>& prepare = {}) {
    answers = StageAnswers(1);
    ReachMainMenu();
    SetIntPref("hintTutorialOpened", 2);
    // An empty std::function tests false, so a test with nothing to prepare leaves the argument
    // out. It runs after the tutorial pref is set and before the map is entered, so the stage
    // opens with the prepared values.
    if (prepare) prepare();
    EnterRegularMode();
    OpenStage(1);
    OpenRebus(place);
  }
  void OpenHintWindow() {
    Click(HintButtonPath());
    const std::string window = PathOf("HintWindow");
    // Waits for the scale to be exactly 1 on all three axes, so that no button is tapped while the
    // window still grows. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(WaitUntil(
        [&] {
          return Vector(window, "scale") == std::vector<double>{1, 1, 1};
        },
        2))
        << "the hint window did not open";
  }
  Json FreeHints() {
    const std::optional<std::string> text = StringPref("freeHints");
    // Exceptions are switched off: broken text gives a discarded value and a missing pref gives
    // null. Neither equals an expected object, so the comparison fails instead of throwing.
    return text ? Json::parse(*text, nullptr, false) : Json();
  }
  std::string BrainText() { return TextAt(PathBelow("BrainHint", "HintText")); }
  bool BrainShowing() { return ActiveAt(PathBelow("BrainHint", "HintText")); }
  void NoFreeHintsAndCoins(int coins) {
    // The three counters share one JSON string, while the coins are an int pref, hence the two
    // ways of writing.
    Cmd({{"cmd", "set_pref"}, {"key", "freeHints"}, {"string", R"({"hint1":0,"hint2":0,"hint3":0})"}});
    SetIntPref("money", coins);
  }

  std::vector<std::string> answers;
};

TEST_F(HintFlow, FreeHintsCountDownAndCostNothing) {
  OpenRebusWith(0);
  OpenHintWindow();
  for (const HintCase* hint : {&kLetter, &kBrain, &kWord}) {
    EXPECT_TRUE(ActiveAt(PathBelow(hint->button, "Free"))) << hint->button << " is offered free";
    EXPECT_FALSE(ActiveAt(PathBelow(hint->button, "Price"))) << hint->button;
    EXPECT_EQ(TextAt(PathBelow(hint->button, "Free")), "Бесплатно\nещё 3") << "the uses left are told";
  }
  Click(PathBelow("HintWindow", kLetter.button));
  Advance(0.5);
  EXPECT_EQ(TextAt(AnswerFieldPath()), "Н") << "the first letter is put into the field";
  // The key ends in stage 1 and place 0; the letter of place 2 is under FL_12 in the restart test.
  EXPECT_EQ(StringPref("FL_10"), "Н");
  // The game's own flags agree: a rebus open, not busy, one free letter used; the held letter is cleared
  // when the hint window closes (the stored one stays).
  const Json state = Cmd({{"cmd", "state"}});
  EXPECT_EQ(state["RebInGame"], true);
  EXPECT_EQ(state["busy"], false);
  EXPECT_EQ(state["isUserOnMenu"], false);
  EXPECT_EQ(state["FLetter"], "");
  EXPECT_EQ(state["hintStatus"], Json::parse(R"({"hint1":3,"hint2":2,"hint3":3})"));

  OpenHintWindow();
  // Only the letter was used, so it went from 3 to 2 while the brain hint still has 3.
  EXPECT_EQ(TextAt(PathBelow(kLetter.button, "Free")), "Бесплатно\nещё 2");
  EXPECT_EQ(TextAt(PathBelow(kBrain.button, "Free")), "Бесплатно\nещё 3");
  Click(PathBelow("HintWindow", kBrain.button));
  Advance(1.2);
  EXPECT_TRUE(BrainShowing());
  EXPECT_EQ(BrainText(), "На картинке: нос, буквы «ОК».");

  OpenHintWindow();
  Click(PathBelow("HintWindow", kWord.button));
  // No check button is pressed: the bought word alone must bring up the level-complete window.
  WaitForOffer();
  EXPECT_EQ(IntPref("allLevel_1"), 1) << "the whole word solves the rebus";
  EXPECT_EQ(IntPref("score"), 1000);
  EXPECT_EQ(FreeHints(), Json::parse(R"({"hint1":2,"hint2":2,"hint3":2})"));
  // The prize is not paid while the offer shows. The balance is still 100 here and becomes 110
  // only after PressNext.
  EXPECT_EQ(IntPref("money"), 100) << "free hints cost nothing";
  for (const HintCase* hint : {&kLetter, &kBrain, &kWord}) {
    EXPECT_EQ(EventsNamed(hint->freeEvent).size(), 1u) << hint->freeEvent;
  }
  PressNext();
  Advance(0.2);
  EXPECT_EQ(IntPref("money"), 110) << "a whole-word solve pays the first-solve prize";
  EXPECT_FALSE(StringPref("FL_10").has_value()) << "solving deletes the bought letter";
}

TEST_F(HintFlow, PaidHintsTakeTheirPriceOnceFreeOnesAreUsedUp) {
  // 1000 coins cover all three prices: 100 + 250 + 350 = 700, which leaves 300.
  OpenRebusWith(2, [&] { NoFreeHintsAndCoins(1000); });
  OpenHintWindow();
  for (const HintCase* hint : {&kLetter, &kBrain, &kWord}) {
    EXPECT_FALSE(ActiveAt(PathBelow(hint->button, "Free"))) << hint->button;
    EXPECT_EQ(TextAt(PathBelow(hint->button, "Price")), std::to_string(hint->price)) << hint->button;
  }
  int coins = 1000;
  // The balance runs 1000, 900, 650, 300. The whole word has to stay last, because it solves the
  // rebus and brings up the level-complete window.
  for (const HintCase* hint : {&kLetter, &kBrain, &kWord}) {
    SCOPED_TRACE(hint->button);
    // The window is already open for the first round, from the price check; a purchase closes it,
    // so later rounds open it again.
    if (hint != &kLetter) OpenHintWindow();
    Click(PathBelow("HintWindow", hint->button));
    Advance(0.5);
    coins -= hint->price;
    EXPECT_EQ(IntPref("money"), coins);
    EXPECT_EQ(EventsNamed(hint->paidEvent).size(), 1u);
    EXPECT_EQ(TextAt(PathBelow("Top", "CoinTxt")), std::to_string(coins)) << "the coin counter follows";
  }
  EXPECT_EQ(FreeHints(), Json::parse(R"({"hint1":0,"hint2":0,"hint3":0})"));
  WaitForOffer();
  EXPECT_EQ(IntPref("allLevel_3"), 1);
}

TEST_F(HintFlow, TooFewCoinsOpensThePopUpAndBuysNothing) {
  // 99 is one coin below the cheapest price, 100, so all three hints must be refused.
  OpenRebusWith(0, [&] { NoFreeHintsAndCoins(99); });
  for (const HintCase* hint : {&kLetter, &kBrain, &kWord}) {
    SCOPED_TRACE(hint->button);
    OpenHintWindow();
    Click(PathBelow("HintWindow", hint->button));
    const std::string popUp = PathOf("NotEnoughMoney");
    ASSERT_TRUE(WaitUntil([&] { return ActiveAt(popUp); }, 1));
    EXPECT_EQ(TextAt(popUp + "/Title"), "Не хватает монет") << "titled from its first frame";
    Advance(1.5);
    // The pop-up comes to rest at 0.9 of its size, not at 1 like the hint window.
    EXPECT_EQ(Vector(popUp, "scale"), (std::vector<double>{0.9, 0.9, 1}));
    EXPECT_FALSE(TextAt(popUp + "/Text").empty()) << "the pop-up tells why";
    EXPECT_EQ(IntPref("money"), 99);
    Click(PathBelow("NotEnoughMoney", "OkBtn"));
    Advance(0.5);
    EXPECT_FALSE(ActiveAt(popUp));
    // A refused purchase leaves the hint window open, so it is closed here for the next round to
    // open it afresh.
    CloseHintWindow();
  }
  EXPECT_EQ(TextAt(AnswerFieldPath()), "");
  EXPECT_FALSE(BrainShowing());
  EXPECT_FALSE(IntPref("allLevel_1").has_value());
  EXPECT_FALSE(StringPref("openedHintsRegularMode_1").has_value());
}

TEST_F(HintFlow, BoughtLetterAndBrainHintSurviveASwipeAndARestart) {
  OpenRebusWith(2);
  OpenHintWindow();
  Click(PathBelow("HintWindow", kLetter.button));
  Advance(0.5);
  OpenHintWindow();
  Click(PathBelow("HintWindow", kBrain.button));
  Advance(1.2);
  const std::string brainText = BrainText();
  EXPECT_FALSE(brainText.empty());
  EXPECT_EQ(TextAt(AnswerFieldPath()), "Д");
  // The pref name counts levels from 1 while rebusNumber counts places from 0, so place 2 is
  // stored under _3. A missing pref parses as null and fails the comparison.
  EXPECT_EQ(Json::parse(StringPref("openedHintsRegularMode_3").value_or("null")),
            Json::parse(
                R"({"exists":false,"boxNumber":1,"rebusNumber":2,"hintWhatsDrawn":1,"hintFirstLetter":1})"));

  // Swipe to the next rebus (more than half a screen) and back.
  const std::string cell = PathOf("R_3");
  // Cells are numbered from 1, so R_3 is place 2. Dragging left brings place 3, whose cell R_4 is
  // then dragged right to return.
  Cmd({{"cmd", "drag"}, {"path", cell}, {"dx", -5.0}, {"dy", 0.0}, {"seconds", 0.4}});
  WaitForStripAt(3);
  EXPECT_EQ(TextAt(AnswerFieldPath()), "") << "the next rebus has no bought letter";
  EXPECT_FALSE(BrainShowing());
  Cmd({{"cmd", "drag"}, {"path", PathOf("R_4")}, {"dx", 5.0}, {"dy", 0.0}, {"seconds", 0.4}});
  WaitForStripAt(2);
  Advance(1.2);
  EXPECT_EQ(TextAt(AnswerFieldPath()), "Д");
  EXPECT_TRUE(BrainShowing());
  EXPECT_EQ(BrainText(), brainText);
  OpenHintWindow();
  EXPECT_FALSE(ClickableAt(PathBelow("HintWindow", kLetter.button))) << "a bought letter is not sold twice";
  EXPECT_FALSE(ClickableAt(PathBelow("HintWindow", kBrain.button)));
  CloseHintWindow();

  // A new run of the program on the same data folder.
  QuitGame();
  Launch();
  ReachMainMenu();
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(2);
  Advance(1.2);
  EXPECT_EQ(TextAt(AnswerFieldPath()), "Д");
  EXPECT_TRUE(BrainShowing());
  EXPECT_EQ(BrainText(), brainText);
  EXPECT_EQ(IntPref("money"), 100);
  // One letter and one brain hint were used, 3 to 2 each, and the word is untouched. Showing them
  // again after the swipe and the restart must not count as another use.
  EXPECT_EQ(FreeHints(), Json::parse(R"({"hint1":3,"hint2":2,"hint3":2})"));

  // Solving it clears the purchase.
  TypeAnswer(answers[2]);
  SubmitWithCheckButton();
  WaitForOffer();
  EXPECT_FALSE(StringPref("FL_12").has_value());
  // Solving deletes the letter's pref, but this record stays with both hint flags back at 0.
  EXPECT_EQ(Json::parse(StringPref("openedHintsRegularMode_3").value_or("null")),
            Json::parse(
                R"({"exists":false,"boxNumber":1,"rebusNumber":2,"hintWhatsDrawn":0,"hintFirstLetter":0})"));
}

}  // namespace
}  // namespace flows
