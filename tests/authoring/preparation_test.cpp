/*
 * Drives the whole authoring screen against a scripted server: showing the fetched boxes, opening
 * and closing boxes and rebuses, adding new ones, filling in answers and pictures, and sending
 * them. New items wait in the prepare object's additional lists; a successful send takes them out,
 * while a refusal leaves or puts them back there. Tests use StartWith to build the screen and wait
 * for the list, then act through the same objects the buttons use. Box and rebus numbers count
 * from 1 but list positions from 0, so box 1 is levelBoxes[0].
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "authoring/admin_credentials.h"
#include "engine/engine.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/authoring/authoring_scene.h"

namespace {

using PictavoNewMode::CardRef;
using PictavoNewMode::LevelRef;
using testing_authoring::AuthoringScene;

class PreparationTest : public testing_authoring::AuthoringFixture {
 protected:
  void SetUp() override {
    AuthoringFixture::SetUp();
    // The replies are scripted here, before a test builds its screen, because the built screen
    // logs in and fetches the list without being told to.
    scripted.Reply("POST", "/users/login", 200, R"({"accessToken":"box-tok"})");
    const std::string png = platform::EncodePng(testing_authoring::SolidImage(24, 24));
    for (const char* path :
         {"/p/b2r1.png", "/p/b1r1c1.png", "/p/b1r1c2.png", "/p/b2r1c1.png", "/p/b3r1c1.png"})
      scripted.Reply("GET", path, 200, png, "image/png");
    for (const char* path : {"/admin-panel/multi-card-rebuses/boxes", "/admin-panel/multi-card-rebuses",
                             "/admin-panel/multi-card-rebuses/cards"})
      scripted.Reply("POST", path, 201, "{}");
  }

  // Serves the list (boxes 2, 1, 3 in that order unless told otherwise), builds the screen and waits for
  // the list and its pictures.
  void StartWith(const std::string& list = "") {
    // In the format string below a doubled brace gives one brace of JSON, and {0} puts this
    // address in front of each picture name.
    const std::string url = scripted.Url("/p/");
    scripted.Reply(
        "GET", "/admin-panel/multi-card-rebuses", 200,
        !list.empty()
            ? list
            : fmt::format(
                  R"({{"boxes":[)"
                  R"({{"box":2,"rebuses":[{{"inBoxOrder":1,"word":"кот","previewPicture":"{0}b2r1.png","cards":[{{"picture":"{0}b2r1c1.png","cardOrder":1}}]}}]}},)"
                  R"({{"box":1,"rebuses":[{{"inBoxOrder":1,"word":"искра","previewPicture":"","cards":[)"
                  R"({{"picture":"{0}b1r1c2.png","cardOrder":2}},{{"picture":"{0}b1r1c1.png","cardOrder":1}}]}}]}},)"
                  R"({{"box":3,"rebuses":[{{"inBoxOrder":1,"word":"ёлка","previewPicture":"","cards":[{{"picture":"{0}b3r1c1.png","cardOrder":1}}]}}]}}]}})",
                  url));
    scene.Build(scripted.Url(), "box-id-9");
    ASSERT_TRUE(StepUntil([&] { return scene.container->boxListReceived; }));
    // Only the default list has pictures scripted for it, so a list given by the test is not
    // waited on for them.
    if (list.empty()) {
      ASSERT_TRUE(StepUntil([&] { return PicturesArrived(); }));
    }
    Frame();
  }

  // One card without a sprite is enough for false; a list with no cards at all gives true at once.
  bool PicturesArrived() const {
    for (const auto& box : scene.container->levelBoxes)
      for (const auto& level : box->levelsInBox)
        for (const auto& card : level->cards)
          if (!card->cardSprite) return false;
    return true;
  }

  // The JSON bodies posted to a path, in order of arrival.
  std::vector<std::string> Bodies(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& request : RequestsTo("POST", path)) out.push_back(request.body);
    return out;
  }

  // Adds a new rebus with an answer to the open box.
  LevelRef AddRebusWithAnswer(const std::string& word) {
    scene.prepare->AddNewRebus();
    LevelRef level = scene.prepare->additionalLevels.back();
    // The place in the box counts from 1 and OpenLevel from 0, so rebus 2 is opened as index 1.
    scene.OpenLevel(level->inBoxOrder - 1);
    EXPECT_TRUE(scene.prepare->SetRebusAnswer(word));
    // One step back closes the rebus and leaves the box open, so a caller who wants the overview
    // of boxes has to step back once more.
    scene.changer->ExitToAllBoxes();
    return level;
  }

  AuthoringScene scene;
};

TEST_F(PreparationTest, ABoxListOfBoxesTwoOneThreeIsShownInOrderAndTheFirstButtonOpensBoxOne) {
  StartWith();
  // The server sent 2, 1, 3. From here on levelBoxes is in ascending order, and other tests index
  // it on that ground.
  EXPECT_EQ(scene.BoxNumbers(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(AuthoringScene::ChildNames(scene.container->gameObject()),
            (std::vector<std::string>{"Box_1", "Box_2", "Box_3"}));
  EXPECT_EQ(scene.container->levelBoxes[0]->name, "box 1 SO");
  EXPECT_EQ(scene.boxData->boxButtons.size(), 3u);
  auto buttons = scene.container->BoxButtons();
  EXPECT_EQ(buttons[0]->gameObject().Find("Label")->GetComponent<engine::TextMesh>()->text, "1");
  EXPECT_EQ(buttons[0]->GetComponent<engine::SpriteRenderer>()->sprite, "box_default");

  // Clicks the real button instead of calling OpenBox, so the link between the first button and
  // box 1 is tested as well.
  buttons[0]->GetComponent<engine::Button>()->Click();
  ASSERT_TRUE(scene.boxToLoad->currentBox);
  EXPECT_EQ(scene.boxToLoad->currentBox->boxNumber, 1);
  // An open box moves the box area 10 units to the left; going back returns it to 0, as the back
  // control test checks.
  EXPECT_EQ(scene.boxArea->transform().localPosition().x, -10.f);
  EXPECT_TRUE(scene.buttons->activeSelf());
  EXPECT_EQ(AuthoringScene::ChildNames(*scene.levelsArea), std::vector<std::string>{"Level_1"});

  // Cards are sorted by their place; the rebus with an empty preview address got no preview and no request.
  const LevelRef& rebus = scene.container->levelBoxes[0]->levelsInBox[0];
  EXPECT_EQ(rebus->name, "rebus 1 SO");
  EXPECT_EQ(rebus->rightAnswer, "искра");
  EXPECT_EQ(rebus->cards[0]->cardOrder, 1);
  EXPECT_EQ(rebus->cards[1]->name, "card 2 SO");
  EXPECT_FALSE(rebus->levelPreviewImage);
  EXPECT_TRUE(scene.container->levelBoxes[1]->levelsInBox[0]->levelPreviewImage);
  // One preview (box 2) and four cards (two in box 1, one each in boxes 2 and 3) make 5. The two
  // empty preview addresses add nothing.
  size_t pictureRequests = 0;
  for (const auto& request : scripted.Requests()) pictureRequests += request.path.starts_with("/p/");
  EXPECT_EQ(pictureRequests, 5u);
}

TEST_F(PreparationTest, AnEmptyListLogsNoBoxesAndLetsBoxOneBeAdded) {
  StartWith(R"({"boxes":[]})");
  EXPECT_TRUE(Logged("no boxes"));
  EXPECT_TRUE(scene.container->levelBoxes.empty());
  // An empty list that has arrived differs from one still on its way: adding is allowed, and the
  // numbering begins at 1.
  scene.prepare->AddNewBox();
  EXPECT_EQ(scene.BoxNumbers(), std::vector<int>{1});
  // Names tell where a box came from: added ones are "newBox_1" with the object "New_Box_1",
  // fetched ones "box 1 SO" with the object "Box_1".
  EXPECT_EQ(scene.container->levelBoxes[0]->name, "newBox_1");
  EXPECT_EQ(AuthoringScene::ChildNames(scene.container->gameObject()), std::vector<std::string>{"New_Box_1"});
}

TEST_F(PreparationTest, OpeningARebusShowsItsCardsAndTheBackControlClosesRebusThenBox) {
  StartWith();
  scene.OpenBox(1);
  scene.OpenLevel(0);
  ASSERT_TRUE(scene.levelToLoad->currentLevel);
  EXPECT_TRUE(scene.answer->gameObject().activeSelf());
  EXPECT_EQ(scene.levelsArea->transform().localPosition().x, -10.f);
  auto tiles = scene.levelToLoad->Tiles();
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->gameObject().name(), "Card_1");
  // The tiles get their sprites while frames run, so one is stepped before the renderers are read.
  Frame();
  EXPECT_EQ(tiles[1]->GetComponent<engine::SpriteRenderer>()->sprite,
            scene.levelToLoad->currentLevel->cards[1]->cardSprite->sprite());
  EXPECT_EQ(tiles[1]->GetComponent<engine::SpriteRenderer>()->pixelsPerUnit, 50.f);

  // The same control is used for both steps back: with a rebus open it closes only that rebus, and
  // the next call closes the box.
  scene.changer->ExitToAllBoxes();
  EXPECT_FALSE(scene.levelToLoad->currentLevel);
  EXPECT_TRUE(scene.boxToLoad->currentBox);
  EXPECT_FALSE(scene.answer->gameObject().activeSelf());
  EXPECT_EQ(scene.levelsArea->transform().localPosition().x, 0.f);
  // The children are counted after a frame, which gives the closed rebus's tiles time to be
  // removed.
  Frame();
  EXPECT_TRUE(scene.levelToLoad->gameObject().children().size() == 1);  // only the answer field is left

  scene.changer->ExitToAllBoxes();
  EXPECT_FALSE(scene.boxToLoad->currentBox);
  EXPECT_EQ(scene.boxArea->transform().localPosition().x, 0.f);
  EXPECT_FALSE(scene.buttons->activeSelf());
  Frame();
  EXPECT_TRUE(scene.levelsArea->children().empty());
}

TEST_F(PreparationTest, TestSolveUsesTheBoxModesAnswerCheck) {
  StartWith();
  scene.OpenBox(3);
  scene.OpenLevel(0);
  scene.answer->Focus();
  // A wrong answer empties the field but leaves the rebus open for another try.
  scene.answer->SetText("ёлки");
  scene.answer->Submit();
  EXPECT_TRUE(Logged("incorrect answer"));
  EXPECT_EQ(scene.answer->text(), "");
  EXPECT_TRUE(scene.levelToLoad->currentLevel);

  // The stored answer "ёлка" is checked as players are checked: their "ё" becomes "е" before comparing.
  scene.container->levelBoxes[2]->levelsInBox[0]->rightAnswer = "елка";
  scene.answer->Focus();
  // The typed word is lowered and its "ё" replaced, so "Ёлка" becomes "елка" and matches. Solving
  // also closes the rebus, unlike the wrong answer above.
  scene.answer->SetText("Ёлка");
  scene.answer->Submit();
  EXPECT_TRUE(Logged("LevelPassed"));
  EXPECT_TRUE(scene.container->levelBoxes[2]->levelsInBox[0]->isCompleted);
  EXPECT_FALSE(scene.levelToLoad->currentLevel);
  EXPECT_EQ(scene.answer->text(), "");

  scene.prepare->AddNewRebus();
  // The rebus just added comes second, at index 1, and has no answer yet. Checking a word against
  // it must report the gap instead of calling the word wrong.
  scene.OpenLevel(1);
  scene.answer->SetText("что-то");
  scene.verifier->VerifyInputText();
  EXPECT_TRUE(Logged("Fill level SO correct answer"));
}

TEST_F(PreparationTest, AddingFollowsTheLimitsWithTheirMessages) {
  StartWith();
  struct Step {
    std::function<void()> act;
    const char* logged;
  };
  // The steps build on each other and must keep this order: the first two need no box open, the
  // third opens box 2 and leaves it open, and the last opens rebus 1 inside that box.
  const Step steps[] = {
      {[&] { scene.prepare->AddNewRebus(); }, "Select existing box"},
      {[&] { scene.prepare->AddNewCard(); }, "Select existing box and rebus"},
      {[&] { scene.OpenBox(2), scene.prepare->AddNewBox(); }, "Return to box selector to spawn new box"},
      {[&] {
         // Box 2 starts with one rebus, so eight calls fill it up to nine and the ninth call meets
         // the limit.
         for (int i = 0; i < 9; ++i) scene.prepare->AddNewRebus();
       },
       "Can't add more rebuses to box 2"},
      {[&] {
         scene.OpenLevel(0);
         // Rebus 1 starts with one card, so three calls bring it to four and the fourth call is
         // refused.
         for (int i = 0; i < 4; ++i) scene.prepare->AddNewCard();
       },
       "Can't add more cards to rebus 1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.logged);
    // Cleared for each step, so that a message left by an earlier one cannot satisfy the check.
    Log().clear();
    step.act();
    EXPECT_TRUE(Logged(step.logged));
  }
  const auto& box = scene.container->levelBoxes[1];
  EXPECT_EQ(box->levelsInBox.size(), 9u);  // one from the server, eight added: the 10th was refused
  EXPECT_EQ(box->levelsInBox.back()->name, "newRebus_9");
  EXPECT_EQ(box->levelsInBox[0]->cards.size(), 4u);  // one from the server, three added: the 5th refused
  // The additional lists hold just what was added here: 9 − 1 rebuses and 4 − 1 cards.
  EXPECT_EQ(scene.prepare->additionalLevels.size(), 8u);
  EXPECT_EQ(scene.prepare->additionalCards.size(), 3u);
  EXPECT_EQ(scene.levelToLoad->Tiles().back()->gameObject().name(), "New_Card_4");
  EXPECT_EQ(scene.boxToLoad->LevelButtons().back()->gameObject().name(), "New_Rebus_9");
  EXPECT_EQ(scene.status->text, "В ребусе 1 уже 4 карточки");
}

TEST_F(PreparationTest, ANewBoxWaitsForTheListAndTakesTheNextNumber) {
  // StartWith waits for the list, so this test builds the screen itself in order to act while the
  // slow reply is still on its way.
  scripted.On("GET", "/admin-panel/multi-card-rebuses", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    res.set_content(R"({"boxes":[{"box":1,"rebuses":[]},{"box":2,"rebuses":[]}]})", "application/json");
  });
  scene.Build(scripted.Url(), "box-id-9");
  // A number given now could collide with one in the list to come, so the call is refused and
  // nothing is put in the pending list.
  scene.prepare->AddNewBox();
  EXPECT_TRUE(Logged("The box list has not arrived yet"));
  EXPECT_TRUE(scene.prepare->additionalBoxes.empty());
  ASSERT_TRUE(StepUntil([&] { return scene.container->boxListReceived; }));
  // The list brought boxes 1 and 2, so the same call now succeeds and the new box is number 3.
  scene.prepare->AddNewBox();
  EXPECT_EQ(scene.BoxNumbers(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PreparationTest, RebusesAndCardsGoToTheBoxAndRebusTheyWereAddedTo) {
  StartWith();
  scene.OpenBox(2);
  AddRebusWithAnswer("Ёж");  // rebus 2 of box 2, stored as box answers are: "еж"
  scene.OpenLevel(0);
  scene.prepare->AddNewCard();  // card 2 of rebus 1 of box 2
  ASSERT_TRUE(
      scene.prepare->SetCardPicture(PictavoNewMode::MakePicture(testing_authoring::SolidImage(16, 16))));
  // Two steps back are needed, one for the rebus and one for the box.
  scene.changer->ExitToAllBoxes();
  scene.changer->ExitToAllBoxes();

  scene.OpenBox(3);
  scene.OpenLevel(0);  // another box and rebus are open when sending
  // Box 3 is open now, but the items belong to box 2. The bodies checked below must carry the
  // numbers stored with the items, not those of the screen.
  scene.send->SendRebus();
  scene.send->SendCard();
  ASSERT_TRUE(StepUntil([&] {
    return !RequestsTo("POST", "/admin-panel/multi-card-rebuses").empty() &&
           !RequestsTo("POST", "/admin-panel/multi-card-rebuses/cards").empty();
  }));

  EXPECT_EQ(Bodies("/admin-panel/multi-card-rebuses"),
            std::vector<std::string>{R"({"boxOrder":2,"inBoxOrder":2,"word":"еж"})"});
  auto card = RequestsTo("POST", "/admin-panel/multi-card-rebuses/cards");
  ASSERT_EQ(card.size(), 1u);
  // Parts 1 to 3 are the box, the rebus's place in it and the card's place: 2, 1 and 2.
  EXPECT_EQ(card[0].parts[1].content, "2");
  EXPECT_EQ(card[0].parts[2].content, "1");
  EXPECT_EQ(card[0].parts[3].content, "2");
  EXPECT_TRUE(Logged("Sending level 2"));
  EXPECT_TRUE(Logged("Sending card 2"));
  EXPECT_TRUE(scene.prepare->additionalLevels.empty());
  EXPECT_TRUE(scene.prepare->additionalCards.empty());
  EXPECT_TRUE(Logged("0"));
}

TEST_F(PreparationTest, RebusesWithoutAnswersAndCardsWithoutPicturesStayPending) {
  StartWith();
  scene.OpenBox(1);
  scene.prepare->AddNewRebus();
  scene.OpenLevel(0);
  scene.prepare->AddNewCard();
  scene.send->SendRebus();
  scene.send->SendCard();
  // The numbers are the items' places: box 1 had one rebus, so the new one is 2, and that box's
  // first rebus had two cards, so the new card is 3.
  EXPECT_TRUE(Logged("Add answer to 2 LevelSO"));
  EXPECT_TRUE(Logged("Add sprite to 3 CardSO"));
  EXPECT_TRUE(Logged("1"));
  EXPECT_EQ(scene.prepare->additionalLevels.size(), 1u);
  EXPECT_EQ(scene.prepare->additionalCards.size(), 1u);
  // Time for a request sent by mistake to arrive, since both paths must turn out empty.
  StepFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(RequestsTo("POST", "/admin-panel/multi-card-rebuses").empty());
  EXPECT_TRUE(RequestsTo("POST", "/admin-panel/multi-card-rebuses/cards").empty());

  // With neither box nor rebus open, sending is refused with the same messages that adding gives.
  scene.changer->ExitToAllBoxes();
  scene.changer->ExitToAllBoxes();
  scene.send->SendRebus();
  EXPECT_TRUE(Logged("Select existing box"));
  scene.send->SendCard();
  EXPECT_TRUE(Logged("Select existing box and rebus"));
}

TEST_F(PreparationTest, BoxesWithoutRebusesAreNotSentAndPressingTwiceSendsEachBoxOnce) {
  StartWith();
  scene.prepare->AddNewBox();  // box 4, which gets a rebus
  scene.prepare->AddNewBox();  // box 5, which stays empty
  scene.OpenBox(4);
  AddRebusWithAnswer("кот");
  // One step back is enough, as AddRebusWithAnswer has already closed the rebus.
  scene.changer->ExitToAllBoxes();
  scene.send->SendNewBoxes();
  scene.send->SendNewBoxes();  // while the first is on its way
  // Box 4 leaves the pending list only when the server has taken it. Until then a second press
  // must recognise it as being sent, or it would be posted twice.
  ASSERT_TRUE(StepUntil([&] { return scene.prepare->additionalBoxes.size() == 1; }));
  scene.send->SendNewBoxes();  // after the server took it
  StepFor(std::chrono::milliseconds(50));
  // Three presses, one body: the second found box 4 on its way, the third found it gone, and box 5
  // was passed over each time.
  EXPECT_EQ(Bodies("/admin-panel/multi-card-rebuses/boxes"), std::vector<std::string>{R"({"boxOrder":4})"});
  EXPECT_TRUE(Logged("Box 5 has no rebuses: not sent"));
  EXPECT_EQ(scene.prepare->additionalBoxes[0]->boxNumber, 5);
}

TEST_F(PreparationTest, WhatTheServerDoesNotTakeComesBackToItsPendingList) {
  StartWith();
  // These refusals replace the 201 replies that SetUp scripted for the same two paths.
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses/boxes", 409,
                 R"({"title":"Conflict","message":"Box 4 exists"})");
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses", 400,
                 R"({"title":"Bad rebus","message":"No box 4"})");
  scene.prepare->AddNewBox();
  scene.OpenBox(4);
  LevelRef level = AddRebusWithAnswer("кот");
  scene.OpenBox(4);
  scene.send->SendRebus();
  // A rebus leaves the pending list as soon as it is sent, so it cannot go out twice, and returns
  // when the server refuses it.
  EXPECT_TRUE(scene.prepare->additionalLevels.empty());
  ASSERT_TRUE(StepUntil([&] { return scene.prepare->additionalLevels.size() == 1; }));
  // The very same object comes back, so the word and the place already entered are kept.
  EXPECT_EQ(scene.prepare->additionalLevels[0], level);
  EXPECT_TRUE(Logged("Adding new rebus: ProtocolError"));
  EXPECT_EQ(scene.status->text, "Ребус 1 коробки 4: не принято — No box 4");

  scene.changer->ExitToAllBoxes();
  scene.send->SendNewBoxes();
  ASSERT_TRUE(StepUntil([&] { return Logged("Creating new box: ProtocolError"); }));
  // One more frame after the log line lets the refusal be dealt with before the button is pressed
  // again.
  Frame();
  scene.send->SendNewBoxes();  // refused before: sent again
  // A second request proves that the refusal ended the box's state of being sent; otherwise the
  // press would pass over it.
  ASSERT_TRUE(
      StepUntil([&] { return RequestsTo("POST", "/admin-panel/multi-card-rebuses/boxes").size() == 2; }));
  EXPECT_EQ(scene.prepare->additionalBoxes.size(), 1u);
}

TEST_F(PreparationTest, AnswersAndPicturesGoOnlyToNewRebusesAndCards) {
  StartWith();
  scene.OpenBox(1);
  scene.OpenLevel(0);
  EXPECT_FALSE(scene.prepare->SetRebusAnswer("кот"));  // a rebus from the server keeps its answer
  EXPECT_EQ(scene.container->levelBoxes[0]->levelsInBox[0]->rightAnswer, "искра");
  // The open rebus has only cards from the server, so there is no new card to take a picture and
  // the status asks for one to be added.
  EXPECT_FALSE(
      scene.prepare->SetCardPicture(PictavoNewMode::MakePicture(testing_authoring::SolidImage(4, 4))));
  EXPECT_EQ(scene.status->text, "Сначала добавьте новую карточку в открытый ребус");

  // The server's two cards hold indexes 0 and 1, so the new ones are at 2 and 3.
  scene.prepare->AddNewCard();
  scene.prepare->AddNewCard();
  auto first = PictavoNewMode::MakePicture(testing_authoring::SolidImage(4, 4, 10));
  auto second = PictavoNewMode::MakePicture(testing_authoring::SolidImage(4, 4, 20));
  auto third = PictavoNewMode::MakePicture(testing_authoring::SolidImage(4, 4, 30));
  EXPECT_TRUE(scene.prepare->SetCardPicture(first));
  EXPECT_TRUE(scene.prepare->SetCardPicture(second));
  EXPECT_TRUE(scene.prepare->SetCardPicture(third));  // both have one: the last new card's is replaced
  const auto& cards = scene.container->levelBoxes[0]->levelsInBox[0]->cards;
  // The first picture goes to the first new card without one, index 2, and the second to index 3,
  // where the third then replaces it.
  EXPECT_EQ(cards[2]->cardSprite, first);
  EXPECT_EQ(cards[3]->cardSprite, third);
  // The tile picks up the replaced picture when a frame runs.
  Frame();
  EXPECT_EQ(scene.levelToLoad->Tiles()[3]->GetComponent<engine::SpriteRenderer>()->sprite, third->sprite());

  scene.changer->ExitToAllBoxes();
  scene.prepare->AddNewRebus();
  scene.OpenLevel(1);
  // Latin letters are refused even in a word without spaces or digits.
  EXPECT_FALSE(scene.prepare->SetRebusAnswer("cat"));
  EXPECT_EQ(scene.status->text, "Ответ — только русские буквы, без пробелов, цифр и знаков");
  // The outer spaces are dropped before the letters are checked, and the word is stored in lower
  // case with "е" for "ё": " Ёлка " becomes "елка".
  EXPECT_TRUE(scene.prepare->SetRebusAnswer(" Ёлка "));
  EXPECT_EQ(scene.levelToLoad->currentLevel->rightAnswer, "елка");
}

TEST_F(PreparationTest, AListFetchedAgainFillsTheBoxesShownAndKeepsThoseAddedHere) {
  StartWith();
  scene.prepare->AddNewBox();
  scene.OpenBox(4);
  AddRebusWithAnswer("кот");
  scene.changer->ExitToAllBoxes();
  scene.post->GetServerMessage();
  ASSERT_TRUE(StepUntil([&] { return RequestsTo("GET", "/admin-panel/multi-card-rebuses").size() == 2; }));
  // The wait above ends when the second request reaches the server; its reply still has to come
  // back and be worked in.
  StepFor(std::chrono::milliseconds(50));
  EXPECT_EQ(scene.BoxNumbers(), (std::vector<int>{1, 2, 3, 4}));
  // The second list is merged into what is there: box 1 still has one rebus and two cards, where
  // appending would give two and four.
  EXPECT_EQ(scene.container->levelBoxes[0]->levelsInBox.size(), 1u);
  EXPECT_EQ(scene.container->levelBoxes[0]->levelsInBox[0]->cards.size(), 2u);
  // The buttons must not be doubled either: three fetched boxes and the one added here make four.
  EXPECT_EQ(scene.container->BoxButtons().size(), 4u);
  // Box 4 is not in the server's list, yet its unsent rebus has to stay pending, or a refresh
  // would lose the work.
  EXPECT_EQ(scene.prepare->additionalLevels.size(), 1u);
}

TEST_F(PreparationTest, ReadOnlySendsNothing) {
  StartWith();
  // Set after the screen is filled, as reading is not what is being barred; only the sends are
  // expected to stop.
  scene.data->readOnly = true;
  scene.prepare->AddNewBox();
  scene.OpenBox(4);
  AddRebusWithAnswer("кот");
  scene.OpenBox(4);
  scene.send->SendRebus();
  scene.changer->ExitToAllBoxes();
  scene.send->SendNewBoxes();
  // This is the bare text, without the item's name that an upload refused inside NewDataToPOST
  // puts in front of it.
  EXPECT_EQ(scene.status->text, PictavoNewMode::kReadOnlyStatus);
  StepFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(RequestsTo("POST", "/admin-panel/multi-card-rebuses/boxes").empty());
  EXPECT_TRUE(RequestsTo("POST", "/admin-panel/multi-card-rebuses").empty());
  // The rebus stays pending, so it is still there to be sent once read-only mode is off.
  EXPECT_EQ(scene.prepare->additionalLevels.size(), 1u);
}

}  // namespace
