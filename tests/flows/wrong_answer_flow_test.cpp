#include <cmath>

#include "tests/flows/flow_fixture.h"

namespace flows {
namespace {

class WrongAnswerFlow : public FlowTest {
 protected:
  // Opens stage 1's first rebus; `hintTutorialDone` marks the hint tutorial as closed before.
  void OpenFirstRebus(bool hintTutorialDone) {
    answers = StageAnswers(1);
    ReachMainMenu();
    if (hintTutorialDone) SetIntPref("hintTutorialOpened", 2);
    EnterRegularMode();
    OpenStage(1);
    OpenRebus(0);
  }
  std::string NearMissLabel() {
    Json field = Node(PathOf("TextInput"));
    return field["children"].back()["path"].get<std::string>();  // the answer field's last child
  }
  bool HintTutorialShowing() { return ActiveAt(PathBelow("HintTutorial", "TutorialText")); }

  std::vector<std::string> answers;
};

bool IsRed(const std::vector<double>& c) {
  return c.size() == 4 && c[0] > 0.7 && c[1] < 0.3 && c[2] < 0.3;
}
bool IsAnswerColour(const std::vector<double>& c) {
  return c.size() == 4 && std::abs(c[0] - kAnswerRed) < 1e-3 && std::abs(c[1] - kAnswerGreen) < 1e-3 &&
         std::abs(c[2] - kAnswerBlue) < 1e-3;
}

TEST_F(WrongAnswerFlow, ScoreDropsBy200PerWrongAttempt) {
  OpenFirstRebus(/*hintTutorialDone=*/true);
  const std::string wrong = "ЗЗЗЗЗЗЗЗ";
  int total = 0;
  for (int place = 0; place < 3; ++place) {
    SCOPED_TRACE("place " + std::to_string(place) + " with " + std::to_string(place) + " wrong attempts");
    for (int k = 0; k < place; ++k) {
      Answer(wrong);
      Advance(1.0);
    }
    Answer(answers[static_cast<size_t>(place)]);
    WaitForOffer();
    const int expected = 1000 - 200 * place;
    total += expected;
    EXPECT_EQ(TextAt(PathOf("LScoreTxt")), "Счет: " + std::to_string(expected));
    EXPECT_EQ(IntPref("score"), total);
    EXPECT_EQ(TextAt(PathBelow("CoinLC", "CoinTxt")), "+10") << "the prize does not depend on mistakes";
    const std::string name = "UserID__number_of_mistakes_in_rebus_" + std::to_string(place) +
                             "_pictavo_number_1_number_of_rebus_" + std::to_string(place);
    EXPECT_EQ(EventsNamed(name).size(), 1u) << name;
    PressNext();
    WaitForStripAt(place + 1);
  }
  EXPECT_EQ(IntPref("money"), 130);
}

TEST_F(WrongAnswerFlow, WrongAnswerShakesTheFieldAndTintsTheText) {
  OpenFirstRebus(/*hintTutorialDone=*/true);
  Answer("ЗЗЗЗЗЗЗЗ");
  const std::string bg = InputBGPath();
  const std::string text = InputTextPath();
  bool rotated = false, red = false;
  for (int frame = 0; frame < 42; ++frame) {  // 0.7 s of the 0.8 s shake
    Json node = Node(bg);
    rotated = rotated || std::abs(node.value("rotationZ", 0.0)) > 0.5;
    EXPECT_LE(std::abs(node.value("rotationZ", 0.0)), 7.0 + 1e-3) << "a punch of 7 degrees at most";
    red = red || IsRed(Vector(text, "color"));
    Cmd({{"cmd", "frames"}, {"count", 1}});
  }
  EXPECT_TRUE(rotated) << "InputBG never turned";
  EXPECT_TRUE(red) << "the typed text never turned red";
  Advance(0.2);
  EXPECT_EQ(Node(bg).value("rotationZ", -1.0), 0.0);
  EXPECT_TRUE(IsAnswerColour(Vector(text, "color"))) << Node(text).dump();
  EXPECT_FALSE(IntPref("allLevel_1").has_value());
  EXPECT_FALSE(ActiveAt(PathOf("LevelComplete")));
}

TEST_F(WrongAnswerFlow, AWrongWordIsSelectedSoTheNextLetterReplacesIt) {
  OpenFirstRebus(/*hintTutorialDone=*/true);
  Click(AnswerFieldPath());
  // Latin letters land on the Russian keys, as a physical keyboard's do.
  EXPECT_EQ(Cmd({{"cmd", "type"}, {"text", "NJHN"}})["text"], "ТОРТ");
  Advance(0.1);
  EXPECT_TRUE(Node(InputTextPath()).value("caret", false)) << "a cursor stands after the typed word";
  SubmitWithCheckButton();
  Advance(1.0);
  EXPECT_TRUE(Node(InputTextPath()).value("selected", false)) << "the wrong word is not selected";
  EXPECT_EQ(TextAt(AnswerFieldPath()), "ТОРТ") << "the player still sees what was wrong";

  // One tap on a key of the game's keyboard starts a new word, and the key shows it was pressed.
  const std::string key = "OnscreenKeyboard/Keys/Key_Н";
  Click(key);
  EXPECT_EQ(TextAt(AnswerFieldPath()), "Н");
  EXPECT_FALSE(Node(InputTextPath()).value("selected", false));
  EXPECT_GT(Vector(key, "scale")[0], 1.05) << "no visible feedback on the pressed key";
  Advance(0.3);
  EXPECT_EQ(Vector(key, "scale")[0], 1.0);
}

TEST_F(WrongAnswerFlow, OneBackspaceClearsTheSelectedWrongWord) {
  OpenFirstRebus(/*hintTutorialDone=*/true);
  Answer("ЗЗЗЗЗЗЗЗ");
  Advance(1.0);
  Cmd({{"cmd", "key"}, {"key", "backspace"}});
  EXPECT_EQ(TextAt(AnswerFieldPath()), "");
  EXPECT_TRUE(ActiveAt(AnswerFieldPath() + "/Placeholder"));
}

TEST_F(WrongAnswerFlow, NearMissLabelShowsOnlyForOneLetterOff) {
  OpenFirstRebus(/*hintTutorialDone=*/true);
  ASSERT_EQ(answers[0], "НОСОК");
  const struct {
    const char* typed;
    bool nearMiss;
  } cases[] = {
      {"носик", true},   // one letter differs in place
      {"носо", true},    // one letter short at the end
      {"носокк", true},  // one letter too many at the end
      {"осок", false},   // letter missing at the front
      {"кот", false},
  };
  const std::string label = NearMissLabel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Answer(c.typed);
    Advance(0.4);
    EXPECT_EQ(ActiveAt(label), c.nearMiss);
    if (c.nearMiss) {
      EXPECT_EQ(Vector(label, "scale"), (std::vector<double>{1, 1, 1}));
    }
    Advance(0.8);
    EXPECT_FALSE(ActiveAt(label)) << "the label hides 1 s after it appears";
  }
  EXPECT_FALSE(IntPref("allLevel_1").has_value());
}

TEST_F(WrongAnswerFlow, ThirdWrongAttemptOpensTheHintTutorial) {
  OpenFirstRebus(/*hintTutorialDone=*/false);
  const std::string label = NearMissLabel();
  Answer("ЗЗЗЗЗЗЗЗ");
  Advance(1.0);
  Answer("ЗЗЗЗЗЗЗЗ");
  Advance(1.0);
  EXPECT_FALSE(HintTutorialShowing()) << "two wrong attempts do not open it";

  // The third attempt is a near miss, but the tutorial takes its place.
  Answer("носик");
  Advance(0.5);
  EXPECT_TRUE(HintTutorialShowing());
  EXPECT_TRUE(ActiveAt(PathBelow("HintTutorial", "Hand")));
  EXPECT_FALSE(ActiveAt(label)) << "no near-miss label while the tutorial opens";
  EXPECT_TRUE(ClickableAt(HintButtonPath())) << "the hint button stays usable above the backdrop";

  // The way out is the hint button: the tutorial closes for good and the hint window opens.
  Click(HintButtonPath());
  Advance(0.8);
  EXPECT_FALSE(HintTutorialShowing());
  EXPECT_EQ(IntPref("hintTutorialOpened"), 2);
  EXPECT_EQ(Vector(PathOf("HintWindow"), "scale"), (std::vector<double>{1, 1, 1}));
}

}  // namespace
}  // namespace flows
