/*
 * Plays the authoring tool against a live server and then checks the outcome from the server's
 * side. The tests launch the tool with chosen credentials, work it through its UI paths and quit
 * it before looking at what the server serves or has logged. The status line is the main meeting
 * point with the server: replies arrive in real time, so a test waits for the expected message
 * before it relies on the result.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "core/answer_normalization.h"
#include "platform/image.h"
#include "tests/flows/authoring_flow_fixture.h"

namespace flows {
namespace {

// These paths start below "AdminPanel/". Press adds that prefix itself, while TextAt, Node,
// ActiveAt and ClickableAt need it written out.
constexpr const char* kBoxes = "BoxesPage/BoxArea/Boxes/";
constexpr const char* kRebuses = "BoxesPage/LevelsArea/Rebuses/";
constexpr const char* kCards = "BoxesPage/LevelArea/Cards/";
constexpr const char* kFooter = "BoxesPage/BoxFooter/";

// A file that cannot be opened reads as an empty string, so a search that expects to find nothing
// would pass on it.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The width of the picture at an absolute address of the server.
int PictureWidth(refserver_test::RunningServer& server, const std::string& url) {
  // The client is already bound to the server, so only the part from "/pictures/" on is requested;
  // the address must contain it. The -1 for a failed request can never equal a real width.
  auto res = server.Client()->Get(url.substr(url.find("/pictures/")));
  return res && res->status == 200 ? platform::DecodeImage(res->body).width : -1;
}

TEST_F(AuthoringFlowTest, TheEditorLogsInBrowsesTestSolvesAndSendsANewBoxThatAPlayerThenSolves) {
  LaunchTool(ServerCredentials());
  ASSERT_TRUE(WaitReal([&] { return Status().starts_with("Список коробок получен: "); })) << Status();
  // The count before anything is sent is the baseline: the new box must get the next number, and
  // the count must end on it.
  const int before = PlayerGet("/multi-card-rebuses/boxes-count")["boxes"];
  ASSERT_GT(before, 0);
  EXPECT_EQ(TextAt("AdminPanel/Header/Heading"), "Коробки на сервере: " + std::to_string(before));
  // The boxes come with their pictures.
  ASSERT_TRUE(WaitReal(
      [&] { return Node(std::string("AdminPanel/") + kBoxes + "Box_1/Preview").value("sprite", "") != ""; }));

  // Both logins: the administrator account made with the code, then the identity server's password grant.
  Press("Header/LoginBtn");
  Press("LoginWin/CreateAccountBtn");
  ASSERT_TRUE(WaitReal([&] { return Status() == "Аккаунт администратора создан"; })) << Status();
  Press("LoginWin/CodeLoginBtn");
  ASSERT_TRUE(WaitReal([&] { return Status() == "Администратор вошёл"; })) << Status();
  // The window tells only that the password and code are set, never their values.
  EXPECT_EQ(TextAt("AdminPanel/LoginWin/Text"),
            "Пароль администратора: задан\nКод администратора: задан\nРебус дня: вход выполнен\nКоробки: "
            "вход выполнен");
  Press("LoginWin/PasswordLoginBtn");
  // The status line already reads "Администратор вошёл" from the code login, so waiting for that
  // text would prove nothing. The log line is awaited instead, and it must show the token masked
  // as ***.
  const auto identityLogin = [&] {
    NewLogLines();
    for (const std::string& line : logLines)
      if (line.starts_with(R"(Logined {"access_token":"***")")) return true;
    return false;
  };
  ASSERT_TRUE(WaitReal(identityLogin)) << Status();
  Cmd({{"cmd", "key"}, {"key", "back"}});
  EXPECT_FALSE(ActiveAt("AdminPanel/LoginWin"));

  // A box from the server, its rebus and cards, and the test-solve wrong and right.
  Press(std::string(kBoxes) + "Box_1");
  Press(std::string(kRebuses) + "Level_1");
  EXPECT_EQ(TextAt("AdminPanel/Header/Heading"), "Коробка 1 · ребус 1 · ответ: кошка");
  EXPECT_NE(Node(std::string("AdminPanel/") + kCards + "Card_2/Picture").value("sprite", ""), "");
  TypeInto("BoxesPage/LevelArea/Try/Field/Input", "КОТ");
  EXPECT_EQ(Status(), "Неверно: «КОТ» не ответ ребуса 1");
  TypeInto("BoxesPage/LevelArea/Try/Field/Input", "КОШКА");
  EXPECT_EQ(Status(), "Верно: «КОШКА» решает ребус 1");
  Advance(0.1);
  EXPECT_TRUE(ActiveAt(std::string("AdminPanel/") + kRebuses + "Level_1/Solved"));
  Cmd({{"cmd", "key"}, {"key", "back"}});

  // A new box with a rebus of three cards from picture files: two dropped, one from the folder's list.
  Press(std::string(kFooter) + "ListButtons/AddBoxBtn");
  const int number = before + 1;
  const std::string box = std::string(kBoxes) + "New_Box_" + std::to_string(number);
  // The new box gets a moment of game time to appear in the list before it is pressed.
  Advance(0.1);
  Press(box);
  Press(std::string(kFooter) + "AuthoringButtons/BoxButtons/AddRebusBtn");
  Advance(0.1);
  Press(std::string(kRebuses) + "New_Rebus_1");
  TypeInto("BoxesPage/LevelArea/NewAnswer/Field/Input", "Ёжик");
  // The answer is stored normalized: lower case, with ё turned into е, so "Ёжик" becomes "ежик".
  EXPECT_EQ(Status(), "Ответ ребуса 1: ежик");
  for (int i = 0; i < 3; ++i) Press(std::string(kFooter) + "AuthoringButtons/RebusButtons/AddCardBtn");
  // The cards exist before their pictures do, and the pictures fill them in order: card_0 goes to
  // card 1, card_1 to card 2, and card_2, picked from the list below, to card 3. The widths
  // checked at the end depend on this order.
  for (int i = 0; i < 2; ++i) {
    Json dropped =
        Cmd({{"cmd", "drop"}, {"path", (pictures / ("card_" + std::to_string(i) + ".png")).string()}});
    EXPECT_TRUE(dropped.value("accepted", false)) << dropped.dump();
  }
  // This file does exist, so the refusal is about its kind and not a missing path. The default of
  // true makes a reply without "accepted" fail the test.
  Json refused = Cmd({{"cmd", "drop"}, {"path", (dataDir / "config" / "local.json").string()}});
  EXPECT_FALSE(refused.value("accepted", true));
  EXPECT_EQ(refused.value("message", ""), "«local.json» — не картинка PNG или JPEG");
  Press(std::string(kFooter) + "AuthoringButtons/RebusButtons/PicturesBtn");
  EXPECT_EQ(TextAt("AdminPanel/PicturesWin/File_2/Text"), "card_2.png");
  Press("PicturesWin/File_2");
  EXPECT_FALSE(ActiveAt("AdminPanel/PicturesWin"));
  Advance(0.1);
  EXPECT_EQ(TextAt(std::string("AdminPanel/") + kCards + "New_Card_3/Caption"), "Карточка 3\nне отправлена");

  // Box, rebus and cards are sent in that order, with no wait between the presses. Only the
  // message for the last card, number 3, is awaited.
  for (const char* button : {"SendBoxesBtn", "SendRebusesBtn", "SendCardsBtn"})
    Press(std::string(kFooter) + "SendRow/" + button);
  const std::string last = "Карточка 3 ребуса 1 коробки " + std::to_string(number) + ": отправлено";
  ASSERT_TRUE(WaitReal([&] { return Status() == last; })) << Status();
  Advance(0.1);
  EXPECT_EQ(TextAt(std::string("AdminPanel/") + kCards + "New_Card_3/Caption"), "Карточка 3");
  // With everything sent there is nothing left for the button to do.
  EXPECT_FALSE(ClickableAt(std::string("AdminPanel/") + kFooter + "SendRow/SendCardsBtn"));
  QuitGame();

  // A player of the same server now downloads the new box and solves its rebus with the game's own check.
  EXPECT_EQ(PlayerGet("/multi-card-rebuses/boxes-count")["boxes"], number);
  const Json boxRecord = PlayerGet("/multi-card-rebuses/" + std::to_string(number));
  ASSERT_EQ(boxRecord["rebuses"].size(), 1u) << boxRecord.dump();
  const Json rebus = PlayerGet("/multi-card-rebuses/" + std::to_string(number) + "/1")["rebus"];
  ASSERT_EQ(rebus["cards"].size(), 3u) << rebus.dump();
  for (int i = 0; i < 3; ++i) {
    // Card order counts from 1 and the loop from 0: for i = 2 the card has order 3 and its picture
    // is 50 pixels wide.
    EXPECT_EQ(rebus["cards"][i]["cardOrder"], i + 1);
    EXPECT_EQ(PictureWidth(server, rebus["cards"][i]["picture"]), 30 + 10 * i);
  }
  std::vector<std::string> words;
  for (const Json& word : rebus["words"]) words.push_back(word);
  // Capitals and Ё must not matter to the player's check, but a mere beginning of the word must
  // not pass.
  EXPECT_TRUE(rebus::IsBoxAnswerCorrect("ЁЖИК", words));
  EXPECT_FALSE(rebus::IsBoxAnswerCorrect("ЕЖ", words));

  // No password, code, device or token in the server's request log or the tool's log file.
  const std::string requests = ReadAll(server.requestLog);
  const std::string log = ReadAll(dataDir / "game" / "rebus.log");
  // Without this check an absent log would pass the searches below, since ReadAll gives an empty
  // string for it.
  ASSERT_FALSE(log.empty());
  for (const char* secret :
       {refserver_test::kAdminPassword, refserver_test::kAdminCode, refserver_test::kAdminBoxDevice}) {
    EXPECT_EQ(requests.find(secret), std::string::npos) << secret;
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  // Matches a bearer header followed by a hex digit, so a masked token does not trip it.
  EXPECT_FALSE(std::regex_search(requests, std::regex("Bearer [0-9a-f]")));
}

TEST_F(AuthoringFlowTest, ADailyRebusUploadedForALaterDayIsServedOnThatDay) {
  LaunchTool(ServerCredentials());
  Press("Header/DailyTab");
  Press("Header/LoginBtn");
  Press("LoginWin/PasswordLoginBtn");
  ASSERT_TRUE(WaitReal([&] { return Status() == "Администратор вошёл"; })) << Status();
  Press("LoginWin/CloseBtn");

  // Latin letters are refused before anything is sent.
  TypeInto("DailyPage/Word/Input", "Lisa");
  EXPECT_EQ(TextAt("AdminPanel/DailyPage/WordCheck"),
            "Ответ — только русские буквы, без пробелов, цифр и знаков");
  Press("DailyPage/DailyFooter/UploadDailyBtn");
  EXPECT_EQ(Status(), "Ответ — только русские буквы, без пробелов, цифр и знаков");

  // TypeInto would add to the refused word, so its four letters are deleted by hand first.
  Press("DailyPage/Word/Input");
  for (int i = 0; i < 4; ++i) Cmd({{"cmd", "key"}, {"key", "backspace"}});
  Cmd({{"cmd", "type"}, {"text", "ЛИСА"}});
  Cmd({{"cmd", "key"}, {"key", "enter"}});
  Press("DailyPage/Date/Input");
  // Ten backspaces cover a date of the form YYYY-MM-DD. The up button then moves the typed
  // 2021-05-09 on by one day.
  for (int i = 0; i < 10; ++i) Cmd({{"cmd", "key"}, {"key", "backspace"}});
  Cmd({{"cmd", "type"}, {"text", "2021-05-09"}});
  Cmd({{"cmd", "key"}, {"key", "enter"}});
  Press("DailyPage/DateUpBtn");
  Press("DailyPage/PrizeUpBtn");
  EXPECT_EQ(TextAt("AdminPanel/DailyPage/Date/Input/Text"), "2021-05-10");
  EXPECT_EQ(TextAt("AdminPanel/DailyPage/Prize/Input/Text"), "60");
  // The picture was missing at the first upload too, but the word was reported then: the word is
  // checked before the picture.
  Press("DailyPage/DailyFooter/UploadDailyBtn");
  EXPECT_EQ(Status(), "Выберите картинку ребуса дня");
  Json dropped = Cmd({{"cmd", "drop"}, {"path", (pictures / "card_3.png").string()}});
  EXPECT_TRUE(dropped.value("accepted", false)) << dropped.dump();
  Press("DailyPage/DailyFooter/UploadDailyBtn");
  ASSERT_TRUE(WaitReal([&] { return Status() == "Ребус дня на 2021-05-10 загружен"; })) << Status();
  QuitGame();

  // Before its day a player cannot have it; on its day (the server's clock set there) it is the day's rebus.
  int status = 0;
  PlayerGet("/calendar/2021-05-10", &status);
  EXPECT_EQ(status, 403);
  // The loop stops one short of the end so that a value always follows "--now". The changed
  // argument takes effect only with the restart, which the uploaded rebus has to survive.
  for (size_t i = 0; i + 1 < server.args.size(); ++i)
    if (server.args[i] == "--now") server.args[i + 1] = "2021-05-10T10:00:00";
  ASSERT_TRUE(server.Restart());
  const Json today = PlayerGet("/rebuses/daily", &status);
  ASSERT_EQ(status, 200) << today.dump();
  EXPECT_EQ(today["rebusWord"], "лиса");
  EXPECT_EQ(today["coinsReward"], 60);
  // This 60 is the width of card_3 (30 + 10 × 3); the equal coin reward above comes from the prize
  // field.
  EXPECT_EQ(PictureWidth(server, today["pictureUrl"]), 60);
}

TEST_F(AuthoringFlowTest, WithABoxLoginOnlyTheToolBrowsesButSendsNothing) {
  // Only the box device is given; code, user and password stay empty.
  LaunchTool({"", "", "", refserver_test::kAdminBoxDevice});
  ASSERT_TRUE(WaitReal([&] { return Status().starts_with("Список коробок получен: "); })) << Status();
  EXPECT_TRUE(ActiveAt("AdminPanel/Header/ReadOnly"));
  Press(std::string(kBoxes) + "Box_1");
  // The unsent rebus gives the send button something to send, so its being disabled comes from the
  // missing login and not from an empty queue.
  Press(std::string(kFooter) + "AuthoringButtons/BoxButtons/AddRebusBtn");
  Advance(0.1);
  EXPECT_FALSE(ClickableAt(std::string("AdminPanel/") + kFooter + "SendRow/SendRebusesBtn"));
  Press("Header/DailyTab");
  EXPECT_FALSE(ClickableAt("AdminPanel/DailyPage/DailyFooter/UploadDailyBtn"));
  EXPECT_EQ(
      TextAt("AdminPanel/DailyPage/LoginState"),
      "Данные администратора не заданы (config/local.json или REBUS_ADMIN_*): только просмотр, загрузка "
      "отключена");
  QuitGame();
  EXPECT_EQ(ReadAll(server.requestLog).find("/admin-panel/multi-card-rebuses/"), std::string::npos);
}

}  // namespace
}  // namespace flows
