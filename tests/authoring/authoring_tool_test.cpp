/*
 * Plays through an editor's work in the real scene: browsing and solving, going back, building and
 * sending a new box, filling in the daily form and choosing pictures. Each scene test calls Open,
 * acts through taps and keys, and then checks the texts on screen, the status line or the requests
 * that reached the scripted server. Work that goes over the network is awaited with StepUntil,
 * while Frame lets the screen catch up with a change. The date helpers at the end are tested
 * without a scene.
 */
#include <gtest/gtest.h>

#include "authoring/admin_script.h"
#include "authoring/authoring_texts.h"
#include "authoring/box_to_load.h"
#include "authoring/daily_form.h"
#include "authoring/new_data_to_post.h"
#include "authoring/picture_chooser.h"
#include "authoring/picture_list.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "tests/authoring/authoring_tool_fixture.h"

namespace {

using testing_authoring::AuthoringToolTest;

// A tap can work only if all three hold: there is a button, it is interactable, and no parent is
// hidden. A null object counts as not pressable.
bool Pressable(engine::GameObject* object) {
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  return button && button->interactable && object->activeInHierarchy();
}

// Gives an empty string for a null object or one with no sprite renderer, so a comparison with a
// real sprite name fails instead of crashing.
std::string SpriteOf(engine::GameObject* object) {
  auto* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite ? sprite->sprite : std::string();
}

// The prefixes are relative to AdminPanel, which Obj puts in front, and end in a slash so that an
// object's name can follow directly.
constexpr const char* kBoxes = "BoxesPage/BoxArea/Boxes/";
constexpr const char* kRebuses = "BoxesPage/LevelsArea/Rebuses/";
constexpr const char* kCards = "BoxesPage/LevelArea/Cards/";
constexpr const char* kFooter = "BoxesPage/BoxFooter/";

TEST_F(AuthoringToolTest, BrowsesTheBoxesWithTheirPicturesAndTestSolvesARebus) {
  Open();
  EXPECT_EQ(Text("Header/Heading"), "Коробки на сервере: 2");
  EXPECT_EQ(StatusText(), "Список коробок получен: 2");
  EXPECT_EQ(Text(std::string(kBoxes) + "Box_1/Caption"), "Коробка 1");
  EXPECT_EQ(Text(std::string(kBoxes) + "Box_1/Info"), "ребусов: 2");
  EXPECT_EQ(Text(std::string(kBoxes) + "Box_2/Label"), "2");
  const auto& box1 = *Container().FindBox(1);
  // Compares the button's sprite with the one held in the box data, which shows that the
  // downloaded picture reached the right button.
  EXPECT_EQ(SpriteOf(Obj(std::string(kBoxes) + "Box_1/Preview")),
            box1.levelsInBox[0]->levelPreviewImage->sprite());
  EXPECT_FALSE(Shown("Header/ReadOnly"));

  Tap(std::string(kBoxes) + "Box_1");
  EXPECT_EQ(Text("Header/Heading"), "Коробка 1 · ребусов: 2 из 9");
  EXPECT_EQ(Text(std::string(kRebuses) + "Level_1/Caption"), "1 · кошка");
  // A rebus without a preview shows its first card.
  EXPECT_EQ(SpriteOf(Obj(std::string(kRebuses) + "Level_2/Picture")),
            box1.levelsInBox[1]->cards[0]->cardSprite->sprite());

  Tap(std::string(kRebuses) + "Level_1");
  EXPECT_EQ(Text("Header/Heading"), "Коробка 1 · ребус 1 · ответ: кошка");
  EXPECT_EQ(SpriteOf(Obj(std::string(kCards) + "Card_2/Picture")),
            box1.levelsInBox[0]->cards[1]->cardSprite->sprite());
  EXPECT_TRUE(Shown("BoxesPage/LevelArea/Try"));
  EXPECT_FALSE(Shown("BoxesPage/LevelArea/NewAnswer"));  // only a new rebus takes an answer

  Type("BoxesPage/LevelArea/Try/Field/Input", "КОТ");
  // A wrong answer empties the field and leaves the rebus open for another try.
  EXPECT_EQ(StatusText(), "Неверно: «КОТ» не ответ ребуса 1");
  EXPECT_EQ(Text("BoxesPage/LevelArea/Try/Field/Input/Text"), "");
  EXPECT_TRUE(Shown("BoxesPage/LevelArea/Try"));

  // The first try went through Enter; this one goes through the button. The upper-case word also
  // shows that case does not matter, since the stored answer is "кошка".
  Tap("BoxesPage/LevelArea/Try/Field/Input");
  headless->Type("КОШКА");
  Tap("BoxesPage/LevelArea/Try/TryBtn");
  EXPECT_EQ(StatusText(), "Верно: «КОШКА» решает ребус 1");
  EXPECT_EQ(Text("Header/Heading"), "Коробка 1 · ребусов: 2 из 9");  // a passed rebus closes
  // The heading changes at once, but the solved mark is read after a frame so that the rebus
  // buttons have been refreshed.
  Frame();
  EXPECT_TRUE(Shown(std::string(kRebuses) + "Level_1/Solved"));
  EXPECT_FALSE(Shown(std::string(kRebuses) + "Level_2/Solved"));
}

TEST_F(AuthoringToolTest, TheBackKeyClosesWindowsThenScreensThenAsksBeforeClosingTheTool) {
  Open();
  Tap("Header/LoginBtn");
  EXPECT_TRUE(Shown("LoginWin"));
  // The key and the window's own close button must lead to the same state, so the window is opened
  // twice and closed once each way.
  Back();
  EXPECT_FALSE(Shown("LoginWin"));
  Tap("Header/LoginBtn");
  Tap("LoginWin/CloseBtn");
  EXPECT_FALSE(Shown("LoginWin"));

  Tap("Header/DailyTab");
  EXPECT_TRUE(Shown("DailyPage"));
  EXPECT_FALSE(Shown("BoxesPage"));
  Tap("DailyPage/DailyFooter/DailyPicturesBtn");
  EXPECT_TRUE(Shown("PicturesWin"));
  // With a window open over the daily page, the first press closes only the window; the next one
  // leaves the page for the boxes.
  Back();
  EXPECT_FALSE(Shown("PicturesWin"));
  EXPECT_TRUE(Shown("DailyPage"));
  Back();
  EXPECT_TRUE(Shown("BoxesPage"));

  Tap(std::string(kBoxes) + "Box_2");
  Tap(std::string(kRebuses) + "Level_1");
  Back();
  EXPECT_TRUE(Shown(std::string(kRebuses) + "Level_1"));
  EXPECT_FALSE(Shown("BoxesPage/LevelArea/Try"));
  // The header's button takes the same step as the key: the key went from the rebus to its box,
  // and this goes from the box to the list.
  Tap("Header/BackBtn");
  EXPECT_EQ(Text("Header/Heading"), "Коробки на сервере: 2");

  Back();
  ASSERT_TRUE(Shown("LeaveWin"));
  EXPECT_EQ(Text("LeaveWin/Text"), "Закрыть редактор?");
  Back();  // stays
  EXPECT_FALSE(Shown("LeaveWin"));
  // Opening the question and dismissing it must not end the program; only LeaveBtn does, after the
  // question is opened again.
  EXPECT_FALSE(engine::Engine::Get().quitting());
  Back();
  Tap("LeaveWin/LeaveBtn");
  EXPECT_TRUE(engine::Engine::Get().quitting());
}

TEST_F(AuthoringToolTest, ANewBoxOfPictureFilesIsShownAsUnsentUntilTheServerTakesItInOrder) {
  // A box, a rebus and its cards go up in separate requests, each with an answer of its own. A
  // rebus has to follow its box, and the cards their rebus.
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses/boxes", 201, R"({"box":3,"rebuses":[]})");
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses", 201, R"({"inBoxOrder":1,"word":"ежик"})");
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses/cards", 201, R"({"picture":"x","cardOrder":1})");
  Open();
  EXPECT_FALSE(Pressable(Obj(std::string(kFooter) + "SendRow/SendBoxesBtn")));  // nothing to send yet

  Tap(std::string(kFooter) + "ListButtons/AddBoxBtn");
  // The server's list holds boxes 1 and 2, so the new one is number 3.
  EXPECT_EQ(Text(std::string(kBoxes) + "New_Box_3/Info"), "новая · не отправлена");
  Tap(std::string(kBoxes) + "New_Box_3");
  Tap(std::string(kFooter) + "AuthoringButtons/BoxButtons/AddRebusBtn");
  // Lets the new rebus's button appear before the test looks it up by name.
  Frame();
  EXPECT_EQ(Text(std::string(kRebuses) + "New_Rebus_1/Caption"), "1 · без ответа");
  Tap(std::string(kRebuses) + "New_Rebus_1");
  ASSERT_TRUE(Shown("BoxesPage/LevelArea/NewAnswer"));
  // The digit makes the word invalid, so the answer stays unset and the heading goes on saying so.
  Type("BoxesPage/LevelArea/NewAnswer/Field/Input", "Ёжик2");
  EXPECT_EQ(StatusText(), "Ответ — только русские буквы, без пробелов, цифр и знаков");
  EXPECT_EQ(Text("Header/Heading"), "Коробка 3 · ребус 1 · ответ: не задан");
  Tap("BoxesPage/LevelArea/NewAnswer/Field/Input");  // the field keeps the refused word to mend
  // Removes the trailing 2, leaving "Ёжик". The heading then shows "ежик": the accepted word is
  // put in lower case and ё becomes е.
  headless->Key("backspace");
  Tap("BoxesPage/LevelArea/NewAnswer/NewAnswerBtn");
  EXPECT_EQ(Text("Header/Heading"), "Коробка 3 · ребус 1 · ответ: ежик");
  EXPECT_EQ(Text("BoxesPage/LevelArea/NewAnswer/Field/Input/Text"), "");

  // Three empty cards, to be filled in order: card_0.png and card_1.png are dropped onto the first
  // two, and card_2.png, picked from the list, goes to the third.
  for (int i = 0; i < 3; ++i) Tap(std::string(kFooter) + "AuthoringButtons/RebusButtons/AddCardBtn");
  Frame();
  EXPECT_EQ(Text(std::string(kCards) + "New_Card_1/Caption"), "Карточка 1\nнет картинки");
  EXPECT_TRUE(PictavoNewMode::DropPictureFile((dir / "pictures" / "card_0.png").string()).accepted);
  EXPECT_TRUE(PictavoNewMode::DropPictureFile((dir / "pictures" / "card_1.png").string()).accepted);
  Tap(std::string(kFooter) + "AuthoringButtons/RebusButtons/PicturesBtn");
  Tap("PicturesWin/File_2");
  EXPECT_FALSE(Shown("PicturesWin"));  // taken: the list closes
  Frame();
  EXPECT_EQ(Text(std::string(kCards) + "New_Card_3/Caption"), "Карточка 3\nне отправлена");

  // The buttons are pressed one after another without waiting for replies, so the uploads have to
  // queue and still leave in this order.
  for (const char* button : {"SendBoxesBtn", "SendRebusesBtn", "SendCardsBtn"}) {
    EXPECT_TRUE(Pressable(Obj(std::string(kFooter) + "SendRow/" + button))) << button;
    Tap(std::string(kFooter) + "SendRow/" + button);
  }
  auto* uploads = engine::FindObjectOfType<PictavoNewMode::NewDataToPOST>(true);
  // An empty queue means that every upload has been dealt with; until then the requests seen by
  // the server may be incomplete.
  ASSERT_TRUE(StepUntil([&] { return uploads->queued() == 0; })) << StatusText();
  std::vector<std::string> order;
  for (const auto& request : scripted.Requests())
    if (request.method == "POST" && request.path.starts_with("/admin-panel")) order.push_back(request.path);
  EXPECT_EQ(order, (std::vector<std::string>{
                       "/admin-panel/multi-card-rebuses/boxes", "/admin-panel/multi-card-rebuses",
                       "/admin-panel/multi-card-rebuses/cards", "/admin-panel/multi-card-rebuses/cards",
                       "/admin-panel/multi-card-rebuses/cards"}));
  const auto cards = RequestsTo("POST", "/admin-panel/multi-card-rebuses/cards");
  // Picture files are 40 pixels wide plus their number, so 42 proves that the third card carries
  // card_2.png.
  EXPECT_EQ(platform::DecodeImage(cards[2].parts[0].content).width, 42);  // card_2.png from the list
  // The fourth part of a card's request is the card's number within the rebus.
  EXPECT_EQ(cards[2].parts[3].content, "3");
  Frame();
  EXPECT_EQ(Text(std::string(kCards) + "New_Card_3/Caption"), "Карточка 3");
  // With all cards sent, the button goes back to being disabled, as it was for the boxes before
  // anything was added.
  EXPECT_FALSE(Pressable(Obj(std::string(kFooter) + "SendRow/SendCardsBtn")));
  EXPECT_EQ(StatusText(), "Карточка 3 ребуса 1 коробки 3: отправлено");
}

TEST_F(AuthoringToolTest, WithoutCredentialsTheToolOnlyBrowsesAndSaysSo) {
  Open(false);
  // Open does not wait when there are no credentials, so the test waits for the status line
  // itself.
  ASSERT_TRUE(StepUntil([&] { return !StatusText().empty(); }));
  EXPECT_EQ(StatusText(), PictavoNewMode::kNoBoxIdStatus);
  EXPECT_TRUE(Shown("Header/ReadOnly"));
  EXPECT_EQ(Text("Header/Heading"), "Список коробок не загружен");
  EXPECT_FALSE(Pressable(Obj(std::string(kFooter) + "SendRow/SendBoxesBtn")));
  EXPECT_FALSE(Pressable(Obj("DailyPage/DailyFooter/UploadDailyBtn")));
  Tap("Header/DailyTab");
  EXPECT_EQ(Text("DailyPage/LoginState"), PictavoNewMode::kReadOnlyStatus);
  Tap("Header/LoginBtn");
  EXPECT_EQ(Text("LoginWin/Text"),
            "Пароль администратора: не задан\nКод администратора: не задан\nРебус дня: нет входа\nКоробки: "
            "нет входа");
  // With no user or password set, the button only explains why; the check below makes sure no
  // token was requested.
  Tap("LoginWin/PasswordLoginBtn");
  EXPECT_EQ(StatusText(), "Не заданы пользователь и пароль администратора");
  EXPECT_TRUE(RequestsTo("POST", "/auth/realms/pictavo/protocol/openid-connect/token").empty());
}

TEST_F(AuthoringToolTest, TheDailyFormChecksEachFieldAndUploadsWhatItShows) {
  scripted.Reply("POST", "/auth/realms/pictavo/protocol/openid-connect/token", 200,
                 R"({"access_token":"daily-token-1","expires_in":3600,"token_type":"Bearer"})");
  scripted.Reply("POST", "/admin-panel/rebuses/daily", 201, R"({"rebusDate":"2021-05-31"})");
  Open();
  Tap("Header/DailyTab");
  // The device's clock says 2021-05-03: the form starts on the next day with the usual prize.
  EXPECT_EQ(Text("DailyPage/Date/Input/Text"), "2021-05-04");
  EXPECT_EQ(Text("DailyPage/DateCheck"), "✓ завтра");
  EXPECT_EQ(Text("DailyPage/Prize/Input/Text"), "50");
  EXPECT_EQ(Text("DailyPage/WordCheck"), PictavoNewMode::texts::kWordHint);

  // One row types a value into one field and names the label beside it that must then show the
  // expected text.
  struct Case {
    const char* field;
    const char* typed;
    const char* check;
    const char* expected;
  };
  // The order of the rows matters: the last value of each field stays in the form, so the steps
  // and the upload below start from "Лиса", 007 and 2021-05-31. A past date is accepted with a
  // warning, while a day that does not exist is refused. From 3 May to 31 May is 28 days.
  for (const Case& c : std::initializer_list<Case>{
           {"Word", "Lisa", "WordCheck", "Ответ — только русские буквы, без пробелов, цифр и знаков"},
           {"Word", "<b>", "WordCheck", "Ответ — только русские буквы, без пробелов, цифр и знаков"},
           {"Word", "Лиса", "WordCheck", "✓ «лиса»"},
           {"Prize", "0", "PrizeCheck", "Приз — целое число монет от 1 до 100000"},
           {"Prize", "007", "PrizeCheck", "✓ монет: 7"},
           {"Date", "2021-02-30", "DateCheck", "Такой даты нет: 2021-02-30"},
           {"Date", "2021-05-01", "DateCheck", "✓ день уже прошёл: загрузка заменит его ребус"},
           {"Date", "2021-05-31", "DateCheck", "✓ через 28 дн."},
       }) {
    engine::TextInput* input =
        Obj(std::string("DailyPage/") + c.field + "/Input")->GetComponent<engine::TextInput>();
    // Replaces the field's whole text at once, so nothing is left over from the row before.
    input->SetText(c.typed);
    // The label is brought up to date in the frame, so reading it earlier would give the check of
    // the previous text.
    Frame();
    EXPECT_EQ(Text(std::string("DailyPage/") + c.check), c.expected) << c.typed;
  }
  // Steps from the values in the fields: the prize within its range, the date across the month's end.
  for (int i = 0; i < 2; ++i) Tap("DailyPage/PrizeDownBtn");
  // The field holds 007, that is 7, and the button steps by ten. The first step down would pass
  // the lower limit and stops at 1; the second leaves it there. One step up then gives 11.
  EXPECT_EQ(Text("DailyPage/Prize/Input/Text"), "1");
  Tap("DailyPage/PrizeUpBtn");
  EXPECT_EQ(Text("DailyPage/Prize/Input/Text"), "11");
  Tap("DailyPage/DateUpBtn");
  EXPECT_EQ(Text("DailyPage/Date/Input/Text"), "2021-06-01");
  // Returns to 2021-05-31, the date that the upload below is expected to carry.
  Tap("DailyPage/DateDownBtn");

  Tap("DailyPage/DailyFooter/UploadDailyBtn");
  // A valid form is not enough: without a login the upload stops at this message.
  EXPECT_EQ(StatusText(), "Сначала войдите как администратор");
  Tap("Header/LoginBtn");
  Tap("LoginWin/PasswordLoginBtn");
  ASSERT_TRUE(StepUntil([&] { return StatusText() == "Администратор вошёл"; })) << StatusText();
  // Closes the login window; the daily page beneath it is still the current one, which the picture
  // drop below depends on.
  Back();
  EXPECT_EQ(Text("DailyPage/LoginState"), PictavoNewMode::texts::kDailyLoggedIn);
  // A picture dropped while the daily tab shows is the daily rebus's.
  EXPECT_TRUE(Shown("DailyPage/PictureFrame/NoPicture"));
  EXPECT_TRUE(PictavoNewMode::DropPictureFile((dir / "pictures" / "card_5.png").string()).accepted);
  Frame();
  EXPECT_FALSE(Shown("DailyPage/PictureFrame/NoPicture"));
  EXPECT_NE(SpriteOf(Obj("DailyPage/PictureFrame/Picture")), "");

  Tap("DailyPage/DailyFooter/UploadDailyBtn");
  ASSERT_TRUE(StepUntil([&] { return StatusText() == "Ребус дня на 2021-05-31 загружен"; })) << StatusText();
  const auto uploads = RequestsTo("POST", "/admin-panel/rebuses/daily");
  // Stops the test here if the count is wrong, because the lines below index the first upload.
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].Header("Authorization"), "Bearer daily-token-1");
  // The order of the parts is checked first, since the contents below are read by position.
  EXPECT_EQ(testing_authoring::PartNames(uploads[0]),
            (std::vector<std::string>{"rebusWord", "coinsReward", "rebusDate", "picture"}));
  // The values sent are the cleaned ones: "Лиса" goes out in lower case, and the prize is the
  // stepped 11. The picture's width of 45 marks it as card_5.png.
  EXPECT_EQ(uploads[0].parts[0].content, "лиса");
  EXPECT_EQ(uploads[0].parts[1].content, "11");
  EXPECT_EQ(uploads[0].parts[2].content, "2021-05-31");
  EXPECT_EQ(platform::DecodeImage(uploads[0].parts[3].content).width, 45);
}

TEST_F(AuthoringToolTest, ThePictureListShowsTheFolderAPageAtATimeAndKeepsARefusal) {
  Open();
  Tap(std::string(kBoxes) + "Box_1");
  Tap(std::string(kRebuses) + "Level_1");
  Tap(std::string(kFooter) + "AuthoringButtons/RebusButtons/PicturesBtn");
  ASSERT_TRUE(Shown("PicturesWin"));
  EXPECT_EQ(Text("PicturesWin/File_0/Text"), "card_0.png");
  EXPECT_NE(SpriteOf(Obj("PicturesWin/File_0/Thumbnail")), "");
  // The eight files fill two pages of six and two: the second page holds card_6.png and
  // card_7.png, so File_1 is card_7.png and the third slot is hidden.
  EXPECT_EQ(Text("PicturesWin/FilesPage"), "1 / 2");
  Tap("PicturesWin/NextFilesBtn");
  EXPECT_EQ(Text("PicturesWin/File_1/Text"), "card_7.png");
  EXPECT_FALSE(Shown("PicturesWin/File_2"));

  // The open rebus came from the server and has no new card: the picture is refused and the list stays.
  Tap("PicturesWin/File_0");
  // Only an accepted picture closes the list. After a refusal it stays open with the reason shown
  // in the window itself.
  EXPECT_TRUE(Shown("PicturesWin"));
  EXPECT_EQ(Text("PicturesWin/Message"), "Сначала добавьте новую карточку в открытый ребус");
  Tap("PicturesWin/ClosePicturesBtn");
  EXPECT_FALSE(Shown("PicturesWin"));
}

TEST(DailyDates, DaysAreAddedAndCountedAcrossMonthsAndYears) {
  // 2021 is not a leap year, so the day after 28 February is 1 March; in 2024 it is the 29th.
  EXPECT_EQ(PictavoNewMode::AddDays("2021-02-28", 1), "2021-03-01");
  EXPECT_EQ(PictavoNewMode::AddDays("2024-02-28", 1), "2024-02-29");
  EXPECT_EQ(PictavoNewMode::AddDays("2021-01-01", -1), "2020-12-31");
  // A date that does not exist gives an empty string and is not carried over into the next year.
  EXPECT_EQ(PictavoNewMode::AddDays("2021-13-01", 1), "");
  // One day to 30 April and ten more to 10 May make 11. The result is second minus first, so
  // swapping the dates changes the sign.
  EXPECT_EQ(PictavoNewMode::DaysBetween("2021-04-29", "2021-05-10"), 11);
  EXPECT_EQ(PictavoNewMode::DaysBetween("2021-05-10", "2021-04-29"), -11);
  // An unreadable date gives 0, the same as two equal dates, so a caller who needs to tell them
  // apart must check the date first.
  EXPECT_EQ(PictavoNewMode::DaysBetween("2021-05-10", "nonsense"), 0);
}

}  // namespace
