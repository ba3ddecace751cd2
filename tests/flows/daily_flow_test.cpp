// The daily rebus played on the real game against a real rebus-server whose clock starts at 2021-05-03
// 14:30:12 UTC; the device is at UTC+3, so today is 2021-05-03 for both.
#include <algorithm>

#include "tests/flows/daily_flow_fixture.h"

namespace flows {
namespace {

// Capital letters, as the game's keyboard types them.
std::string Upper(const std::string& text) {
  // Both tables list the same 33 letters in the same order at two UTF-8 bytes each, so an offset
  // found in the first is the capital's offset in the second: "ж" is found at byte 14, and bytes
  // 14 and 15 of the other table are "Ж". Change them together or letters will be mismatched.
  static const std::string kLower = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
  static const std::string kUpper = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // A lead byte of the form 110xxxxx starts a two-byte letter. Any other byte is copied by
    // itself, so ASCII and longer sequences pass through unchanged.
    const size_t length = (static_cast<unsigned char>(text[i]) & 0xE0) == 0xC0 ? 2 : 1;
    const std::string letter = text.substr(i, length);
    const size_t at = length == 2 ? kLower.find(letter) : std::string::npos;
    out += at != std::string::npos && at % 2 == 0 ? kUpper.substr(at, 2) : letter;
    i += length;
  }
  return out;
}

// Object paths as the tree and tap commands take them; a renamed object breaks these at run time,
// not at compile time.
constexpr char kButton[] = "MainMenu/Modes/BTNDaily";
constexpr char kField[] = "DailyRebus/Center/MainScreen/InputObjects/InputBG/TextBoxStart";
constexpr char kHintButton[] = "DailyRebus/Center/MainScreen/InputObjects/HintBtn";
constexpr char kHints[] = "DailyRebus/Center/HintWindow";
constexpr char kPanel[] = "DailyRebus/ConnectionLost/NoInternetPanel";
constexpr char kCoins[] = "DailyRebus/Top/CoinPanel/CoinTxt";

class DailyFlow : public DailyFlowTest {
 protected:
  // The game on the main menu with the daily mode unlocked and `money` coins.
  void OpenMenu(int money = 100) {
    // The order matters: preferences are changed by commands to the running game, so it has to be
    // up and on the menu before the daily mode is unlocked and the coins are set.
    LaunchGame();
    ReachMainMenu();
    UnlockDaily();
    SetIntPref("money", money);
  }
  void OpenHints() {
    Click(kHintButton);
    // The comparison with 1, 1, 1 is exact, so the wait ends when the window has finished growing,
    // not when it first appears.
    ASSERT_TRUE(WaitUntil(
        [&] {
          return Vector(kHints, "scale") == std::vector<double>{1, 1, 1};
        },
        2))
        << "the hint window did not open";
  }
  std::string Part(const std::string& path) { return std::string(kHints) + "/" + path; }
  std::string CellMark(int day) { return TextAt(MayCell(day) + "/Mark"); }
};

TEST_F(DailyFlow, TheDailyButtonStaysLockedUntilARegularRebusIsSolvedAndWhileOffline) {
  LaunchGame();
  ReachMainMenu();
  // ClickableAt and Tap ask the game itself, so this covers both the button's state and which
  // object a touch at that place really hits.
  EXPECT_FALSE(ClickableAt(kButton));
  EXPECT_TRUE(ActiveAt(std::string(kButton) + "/BTNDailyNotUnlocked"));
  // A tap explains instead of entering.
  EXPECT_EQ(Tap(kButton).value("hit", ""), std::string(kButton) + "/BTNDailyNotUnlocked");
  Advance(1.0);
  EXPECT_EQ(TextAt(std::string(kButton) + "/BTNDailyNotUnlocked/DailyNotUnlocked"),
            "сначала пройдите один оригинальный ребус");
  // Together with the second above, 3.5 s pass after the tap, which leaves time for a wrongly
  // started scene change to show.
  Advance(2.5);
  EXPECT_EQ(SceneIndex(), 1);

  // One rebus of the regular mode opens it.
  const std::vector<std::string> answers = StageAnswers(1);
  EnterRegularMode();
  OpenStage(1);
  OpenRebus(0);
  SolveShownRebus(answers[0]);
  EXPECT_EQ(IntPref("origModeFirstTutorial"), 1);
  // The number of back presses needed depends on what is open over the map, so it presses up to
  // four times and gives each press 2 s to reach the menu before trying the next.
  for (int press = 0; press < 4 && SceneIndex() != 1; ++press) {
    Cmd({{"cmd", "key"}, {"key", "back"}});
    WaitUntil([&] { return SceneIndex() == 1; }, 2, 0.25);
  }
  ASSERT_EQ(SceneIndex(), 1);
  EXPECT_TRUE(WaitUntil([&] { return ClickableAt(kButton); }, 3));
  EXPECT_FALSE(ActiveAt(std::string(kButton) + "/BTNDailyNotUnlocked"));

  // Offline it is greyed out and marked within the menu's 2 s poll.
  Cmd({{"cmd", "network"}, {"online", false}});
  // Slightly longer than the 2 s poll, so at least one poll falls inside the step.
  Advance(2.2);
  EXPECT_FALSE(ClickableAt(kButton));
  EXPECT_TRUE(ActiveAt(std::string(kButton) + "/NoInternet"));
  // Tap, not Click: Click would fail the test because the greyed button does not take the press.
  Tap(kButton);
  Advance(1.0);
  EXPECT_EQ(SceneIndex(), 1);
}

TEST_F(DailyFlow, TodaysRebusSolvedByTypingIsReportedAndPaysFiftyOnce) {
  // The expected answer comes from the server over a separate device, so the test holds no copy of
  // the content and the game's own requests are not involved.
  const std::string answer = AnswerOn("2021-05-03");
  ASSERT_FALSE(answer.empty());
  OpenMenu(100);
  EnterDaily();
  WaitForDailyRebus();
  EXPECT_EQ(TextAt("DailyRebus/Center/MainScreen/Title"), "Ребус дня");
  // The flag is 1 while today's rebus is still open and must drop to 0 with the solve, checked
  // again below.
  EXPECT_EQ(IntPref("shouldOpenDailyRebus"), 1);

  AnswerDaily(Upper(answer));
  // The report travels over real loopback, so the wait needs real pauses as well as game time;
  // front() below relies on it having arrived.
  ASSERT_TRUE(WaitForServer([&] { return !Requests("POST", "/rebuses/daily/guess").empty(); }));
  const Json report = Requests("POST", "/rebuses/daily/guess").front();
  EXPECT_EQ(report.value("status", 0), 200) << "the login's token was accepted";
  // The logged token is masked, so this shows that a bearer header was sent, while the 200 above
  // shows that the server took it.
  EXPECT_EQ(report["headers"].value("Authorization", ""), "Bearer ***");
  // The device zone of 180 minutes is 3 hours, written with two digits.
  EXPECT_EQ(report["headers"].value("zoneOffsetInHours", ""), "03");
  // The answer was typed in capitals but has to be reported in the server's own spelling, so the
  // body is compared with the untouched answer.
  EXPECT_EQ(report.value("body", ""), Json({{"rebusWord", answer}}).dump());
  EXPECT_EQ(IntPref("currentDayDailyDone"), 1);
  EXPECT_EQ(IntPref("shouldOpenDailyRebus"), 0);
  EXPECT_EQ(EventsNamed("User_done_daily_rebus").size(), 1u);

  // The coins come 2.1 s after the solve and fly to the counter.
  EXPECT_EQ(IntPref("money"), 100);
  EXPECT_EQ(TextAt("DailyRebus/Center/LevelComplete/CoinHolder/CoinLC/CoinTxt"), "+50");
  // 2.3 s goes past the 2.1 s mark, so the stored amount is 100 + 50 = 150 even if the counter on
  // screen is still catching up.
  Advance(2.3);
  EXPECT_EQ(IntPref("money"), 150);
  EXPECT_TRUE(WaitUntil([&] { return TextAt(kCoins) == "150"; }, 3));
  WaitForResultToLeave();
  EXPECT_TRUE(WaitForServer([&] { return CellMark(3) == "✓"; })) << "today shows solved";

  // Reopening shows the calendar; today's rebus opened there is shown solved and pays nothing more.
  Cmd({{"cmd", "key"}, {"key", "back"}});
  ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 1; }, 3));
  Advance(0.5);
  EnterDaily();
  WaitForCalendar();
  EXPECT_FALSE(ActiveAt("DailyRebus/Center/MainScreen"));
  PlayMayDay(3);
  // A solved day shows its answer as the field's placeholder, not as typed text, and the field and
  // the check button are then out of use.
  ASSERT_TRUE(WaitForServer([&] { return TextAt(PathBelow("TextBoxStart", "Placeholder")) == answer; }));
  EXPECT_FALSE(ClickableAt(kField));
  EXPECT_FALSE(ActiveAt("DailyRebus/Center/MainScreen/InputObjects/CheckAnswBtn"));
  // A new process reads the amount back from the data folder, so 150 here means it was saved and
  // not paid a second time.
  RestartGame();
  ReachMainMenu();
  EXPECT_EQ(IntPref("money"), 150);
}

TEST_F(DailyFlow, APastDayPlayedFromTheCalendarIsReportedUnderItsDateWithoutCoins) {
  const std::string answer = AnswerOn("2021-05-01");
  ASSERT_FALSE(answer.empty());
  OpenMenu(100);
  // Every availability reply writes the flag too (a start can log in twice): set it once all are in.
  ASSERT_TRUE(WaitForServer([&] {
    // Called for its side effect: it moves the game's new log lines into logLines, which both
    // counts below scan.
    Logged("");
    const auto asked = std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
      return line.ends_with("/rebuses/daily/availability");
    });
    const auto answered =
        std::count(logLines.begin(), logLines.end(), std::string(R"({"dailyRebusAvailable":true})"));
    // Without asked > 0 the condition would hold at 0 requests and 0 replies, before the first
    // login. With two requests and one reply it keeps waiting, as the second reply would overwrite
    // the flag set below.
    return asked > 0 && answered >= asked;
  }));
  Advance(0.5);
  // With today marked as done, entering the daily mode leads to the calendar instead of today's
  // rebus.
  SetIntPref("currentDayDailyDone", 1);
  EnterDaily();
  WaitForCalendar();
  EXPECT_EQ(TextAt("DailyRebus/Center/CalendarScreen/Month/YearText"), "Май 2021 г.");
  ASSERT_TRUE(WaitForServer([&] { return CellMark(1) == "✗"; })) << "1 May shows missed";
  EXPECT_TRUE(ActiveAt(MayCell(3) + "/Today"));

  PlayMayDay(1);
  WaitForDailyRebus();
  EXPECT_EQ(TextAt("DailyRebus/Center/MainScreen/Title"), "Ребус за 1 мая 2021");
  // A wrong answer first: it must be refused, and the field must still accept the right one
  // afterwards.
  AnswerDaily("ЁЖ");
  Advance(0.1);
  EXPECT_TRUE(Logged("noooo bad!"));
  Advance(1.0);
  AnswerDaily(Upper(answer));
  ASSERT_TRUE(WaitForServer([&] { return !Requests("POST", "/calendar/2021-05-01").empty(); }));
  EXPECT_EQ(Requests("POST", "/calendar/2021-05-01").front().value("body", ""),
            Json({{"rebusWord", answer}}).dump());
  // A past day goes to its own dated address; a report here would count it as today's solve.
  EXPECT_TRUE(Requests("POST", "/rebuses/daily/guess").empty());
  Advance(1.5);
  EXPECT_FALSE(ActiveAt("DailyRebus/Center/LevelComplete/CoinHolder/CoinLC")) << "no coins are shown";
  // Now 2.5 s after the report, beyond the 2.1 s at which today's solve would pay, so an unchanged
  // 100 means no payment is still to come.
  Advance(1.0);
  EXPECT_TRUE(Logged("no price for winn"));
  EXPECT_EQ(IntPref("money"), 100);
  EXPECT_EQ(EventsNamed("User_done_daily_rebus_by_date").size(), 1u);
  WaitForResultToLeave();
  EXPECT_TRUE(WaitForServer([&] { return CellMark(1) == "✓"; }));
}

TEST_F(DailyFlow, DailyHintsFreeAndPaidAreKeptForTheirDateAcrossRestarts) {
  const std::string answer = AnswerOn("2021-05-03");
  OpenMenu(300);
  // hint2 is the first letter and hint3 the letter count, so with 3 and 0 left one shows as free
  // and the other shows its price.
  Cmd({{"cmd", "set_pref"}, {"key", "freeHints"}, {"string", R"({"hint1":3,"hint2":3,"hint3":0})"}});
  EnterDaily();
  WaitForDailyRebus();
  OpenHints();
  EXPECT_TRUE(ActiveAt(Part("FirstLetter/Free")));
  EXPECT_FALSE(ActiveAt(Part("FirstLetter/Price")));
  EXPECT_TRUE(ActiveAt(Part("LetterCount/Price")));
  EXPECT_EQ(TextAt(Part("LetterCount/Price")), "250");

  Click(Part("FirstLetter"));  // free
  Advance(0.5);
  // Two bytes are one Cyrillic letter in UTF-8.
  const std::string first = Upper(answer.substr(0, 2));
  EXPECT_EQ(TextAt(kField), first);
  EXPECT_EQ(IntPref("money"), 300);
  OpenHints();
  Click(Part("LetterCount"));  // paid
  Advance(2.2);
  // 300 - 250 = 50; the free first letter took nothing.
  EXPECT_EQ(IntPref("money"), 50);
  const std::string bubble = "у этого ребуса ответ состоит из  5  букв";
  EXPECT_EQ(TextAt("DailyRebus/Center/MainScreen/Hint3GO/Hint3Text"), bubble);
  // The record is kept under a key holding the rebus's date and is compared as exact text, so a
  // change in field order or spacing fails here. The free hints below are parsed first and
  // compared by value.
  EXPECT_EQ(StringPref("dailyModeHintOnDay_2021-05-03"),
            R"({"dateOfRebus":"2021-05-03","hintWhatsDrawn":0,"hintFirstLetter":1,"hint3Bought":1})");
  EXPECT_EQ(Json::parse(*StringPref("freeHints")), Json::parse(R"({"hint1":3,"hint2":2,"hint3":0})"));

  // The next run shows both again, and their buttons stay greyed out.
  RestartGame();
  ReachMainMenu();
  Advance(2.5);
  EnterDaily();
  WaitForDailyRebus();
  EXPECT_TRUE(WaitUntil([&] { return TextAt(kField) == first; }, 2));
  EXPECT_EQ(TextAt("DailyRebus/Center/MainScreen/Hint3GO/Hint3Text"), bubble);
  OpenHints();
  EXPECT_FALSE(ClickableAt(Part("FirstLetter")));
  EXPECT_FALSE(ClickableAt(Part("LetterCount")));
  EXPECT_TRUE(ClickableAt(Part("WholeWord")));
  // Showing the bought hints again after the restart must not charge for them again.
  EXPECT_EQ(IntPref("money"), 50);
}

TEST_F(DailyFlow, TheNetworkLostMidVisitShowsThePanelAndItsRetryBringsTheRebusBackWithNothingLost) {
  const std::string answer = AnswerOn("2021-05-03");
  OpenMenu(300);
  // With no free hints left the first letter has to be bought, which gives the visit something to
  // lose: 300 - 100 = 200.
  Cmd({{"cmd", "set_pref"}, {"key", "freeHints"}, {"string", R"({"hint1":0,"hint2":0,"hint3":0})"}});
  EnterDaily();
  WaitForDailyRebus();
  OpenHints();
  Click(Part("FirstLetter"));
  Advance(0.5);
  EXPECT_EQ(IntPref("money"), 200);

  Cmd({{"cmd", "network"}, {"online", false}});
  // Going back to the calendar is the step that meets the lost network and brings up the panel.
  Click("DailyRebus/Top/BackToCalendarBTN");
  Advance(0.2);
  ASSERT_TRUE(ActiveAt(kPanel));
  EXPECT_FALSE(ActiveAt("DailyRebus/Center/MainScreen"));
  EXPECT_FALSE(ActiveAt("DailyRebus/Center/CalendarScreen"));
  // Still offline: the retry shows it is trying, then gives its label back and the panel stays.
  Click(std::string(kPanel) + "/RetryBtn");
  Advance(0.5);
  EXPECT_TRUE(ActiveAt(std::string(kPanel) + "/RetryBtn/Busy"));
  EXPECT_FALSE(ActiveAt(std::string(kPanel) + "/RetryBtn/Text"));
  Advance(2.0);
  EXPECT_TRUE(ActiveAt(std::string(kPanel) + "/RetryBtn/Text"));
  EXPECT_TRUE(ActiveAt(kPanel));

  // Back online: the retry logs in again and today's rebus returns with its bought letter.
  Cmd({{"cmd", "network"}, {"online", true}});
  Click(std::string(kPanel) + "/RetryBtn");
  // Logging in again needs replies from the server, so this waits in real time too; the offline
  // retry above could be followed with game time alone.
  ASSERT_TRUE(WaitForServer([&] { return !ActiveAt(kPanel); }));
  WaitForDailyRebus();
  EXPECT_TRUE(WaitUntil([&] { return TextAt(kField) == Upper(answer.substr(0, 2)); }, 2));
  // Still 200: the letter was restored, not bought again.
  EXPECT_EQ(IntPref("money"), 200);

  // The back key on the panel leads to the main menu.
  Cmd({{"cmd", "network"}, {"online", false}});
  Click("DailyRebus/Top/BackToCalendarBTN");
  Advance(0.2);
  ASSERT_TRUE(ActiveAt(kPanel));
  Cmd({{"cmd", "key"}, {"key", "back"}});
  EXPECT_TRUE(WaitUntil([&] { return SceneIndex() == 1; }, 3));
}

}  // namespace
}  // namespace flows
