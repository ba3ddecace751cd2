// A box made in the authoring tool and then played: `rebus --admin` sends a new box of one rebus with two
// cards to a real rebus-server, and a player of the same server opens it in the box list, sees its cards
// and solves it by typing, paid once.
#include "tests/flows/authoring_flow_fixture.h"

namespace flows {
namespace {

constexpr const char* kFooter = "BoxesPage/BoxFooter/";

class BoxAuthoringFlow : public AuthoringFlowTest {
 protected:
  // The tool's logins that allow sending (the administrator account by code, then the password grant).
  void LogInAsAdministrator() {
    Press("Header/LoginBtn");
    Press("LoginWin/CreateAccountBtn");
    ASSERT_TRUE(WaitReal([&] { return Status() == "Аккаунт администратора создан"; })) << Status();
    Press("LoginWin/CodeLoginBtn");
    ASSERT_TRUE(WaitReal([&] { return Status() == "Администратор вошёл"; })) << Status();
    Press("LoginWin/PasswordLoginBtn");
    ASSERT_TRUE(WaitReal([&] {
      NewLogLines();
      for (const std::string& line : logLines)
        if (line.starts_with(R"(Logined {"access_token":"***")")) return true;
      return false;
    })) << Status();
    Cmd({{"cmd", "key"}, {"key", "back"}});
  }

  // Sends box `number` with one rebus answered `answer` and two cards from the pictures folder.
  void SendBox(int number, const std::string& answer) {
    Press(std::string(kFooter) + "ListButtons/AddBoxBtn");
    Advance(0.1);
    Press("BoxesPage/BoxArea/Boxes/New_Box_" + std::to_string(number));
    Press(std::string(kFooter) + "AuthoringButtons/BoxButtons/AddRebusBtn");
    Advance(0.1);
    Press("BoxesPage/LevelsArea/Rebuses/New_Rebus_1");
    TypeInto("BoxesPage/LevelArea/NewAnswer/Field/Input", answer);
    for (int i = 0; i < 2; ++i) {
      Press(std::string(kFooter) + "AuthoringButtons/RebusButtons/AddCardBtn");
      Json dropped =
          Cmd({{"cmd", "drop"}, {"path", (pictures / ("card_" + std::to_string(i + 2) + ".png")).string()}});
      ASSERT_TRUE(dropped.value("accepted", false)) << dropped.dump();
    }
    for (const char* button : {"SendBoxesBtn", "SendRebusesBtn", "SendCardsBtn"})
      Press(std::string(kFooter) + "SendRow/" + button);
    const std::string last = "Карточка 2 ребуса 1 коробки " + std::to_string(number) + ": отправлено";
    ASSERT_TRUE(WaitReal([&] { return Status() == last; })) << Status();
  }

  // Starts a player's game on this test's data folder; the main menu's daily reward of the server's day
  // (day 3) was taken.
  void LaunchPlayer() {
    Launch(server.process.BaseUrl());
    SetIntPref("DailyD", 3);
  }

  // A player's game on its own data folder against the same server (started when it is not running), in
  // the box list.
  void EnterBoxModeAsPlayer(int boxes) {
    if (!game.Running()) LaunchPlayer();
    for (const char* key : {"firstTutorialStart", "hintTutorialOpened", "buyCardTutorial"})
      SetIntPref(key, 2);
    ReachMainMenu();
    Cmd({{"cmd", "network"}, {"online", true}});
    Advance(2.5);
    Click(PathOf("BTN4Card"));
    ASSERT_TRUE(WaitUntil([&] { return SceneIndex() == 3; }, 5)) << "the box mode never loaded";
    ASSERT_TRUE(WaitReal([&] { return !FindAll("Box_" + std::to_string(boxes)).empty(); }))
        << "the new box is not in the list";
    Advance(1.0);
  }
};

TEST_F(BoxAuthoringFlow, ABoxSentFromTheToolIsOpenedAndSolvedOnTheBoxScreens) {
  const int before = PlayerGet("/multi-card-rebuses/boxes-count")["boxes"];
  ASSERT_GT(before, 0);
  const int number = before + 1;
  LaunchTool(ServerCredentials());
  ASSERT_TRUE(WaitReal([&] { return Status().starts_with("Список коробок получен: "); })) << Status();
  LogInAsAdministrator();
  SendBox(number, "Ёжик");
  QuitGame();

  EnterBoxModeAsPlayer(number);
  const std::string box = "Box_" + std::to_string(number);
  EXPECT_TRUE(ActiveAt(PathBelow(box, "Closed"))) << "locked until the box before is done";

  // Opened before (its record exists), the box downloads and shows its one rebus with both cards.
  QuitGame();
  LaunchPlayer();
  SetIntPref("money", 100);
  Cmd({{"cmd", "set_pref"},
       {"key", "NMOpenedBox" + std::to_string(number)},
       {"string", R"({"orderNumber":)" + std::to_string(number) + R"(,"rebuses":[],"opened":false})"}});
  EnterBoxModeAsPlayer(number);
  Click(PathOf(box));
  ASSERT_TRUE(WaitReal([&] {
    const std::vector<std::string> levels = FindAll("Level_1");
    return !levels.empty() && ClickableAt(levels.front());
  })) << "the new box never opened";
  EXPECT_TRUE(FindAll("Level_2").empty());
  Click(PathOf("Level_1"));
  ASSERT_TRUE(WaitUntil([&] { return ClickableAt(AnswerFieldPath()); }, 3))
      << "the answer field is not ready";
  Advance(0.8);
  EXPECT_EQ(TextAt(PathOf("RebusTitle")), "Ребус 1 из 1");
  const std::string page = PathOf("Full_Level_1");
  for (int card = 1; card <= 2; ++card)
    EXPECT_NE(Node(page + "/Card_" + std::to_string(card) + "/Picture").value("sprite", ""), "") << card;
  EXPECT_TRUE(FindAll("Card_3").empty());

  // A wrong answer, then the author's answer typed with е for ё: solved and paid once.
  TypeAnswer("ЕЖ");
  Cmd({{"cmd", "key"}, {"key", "enter"}});
  Advance(1.2);
  EXPECT_FALSE(ActiveAt(PathOf("LevelCompleteWin")));
  TypeAnswer("ЕЖИК");
  Cmd({{"cmd", "key"}, {"key", "enter"}});
  ASSERT_TRUE(WaitUntil([&] { return ActiveAt(PathOf("LevelCompleteWin")); }, 3)) << "not solved";
  Advance(3.0);
  EXPECT_EQ(IntPref("money"), 110);
  EXPECT_NE(StringPref("NMOpenedBox" + std::to_string(number)).value_or("").find(R"("completed":true)"),
            std::string::npos)
      << StringPref("NMOpenedBox" + std::to_string(number)).value_or("");
}

}  // namespace
}  // namespace flows
