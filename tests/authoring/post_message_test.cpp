/*
 * Exercises the receiving side of the authoring tool against a scripted server: logging in,
 * fetching the box list and downloading pictures. A successful login stores the token and goes
 * straight on to the list, whose arrival is announced through OnBoxesCountReceived; the fixture
 * listens there and records the counts and the last list. Failures are expected in the status text
 * with no announcement, so that a refused list is not mistaken for an empty one. The download
 * tests cover sprite lifetime and the cap on simultaneous requests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "authoring/admin_credentials.h"
#include "authoring/authoring_assets.h"
#include "authoring/authoring_status.h"
#include "authoring/post_message.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using PictavoNewMode::AuthoringStatus;
using PictavoNewMode::PostMessage;

// Two boxes, the second without rebuses, so that both a filled and an empty box are parsed. The
// picture addresses are only compared as text.
constexpr const char* kBoxList =
    R"({"boxes":[{"box":1,"rebuses":[{"inBoxOrder":1,"word":"искра","previewPicture":"http://h/p.png",)"
    R"("cards":[{"picture":"http://h/c1.png","cardOrder":1},{"picture":"http://h/c2.png","cardOrder":2}]}]},)"
    R"({"box":2,"rebuses":[]}]})";

class PostMessageTest : public testing_authoring::AuthoringFixture {
 protected:
  void SetUp() override {
    AuthoringFixture::SetUp();
    engine::GameObject* root = engine::GameObject::Create("PostMessage");
    status = root->AddComponent<AuthoringStatus>();
    post = root->AddComponent<PostMessage>();
    post->host = scripted.Url();
    post->ID = "box-id-1";
    post->status = status;
    // The listener captures the fixture and copies the list, so tests can look at it after the
    // event is over.
    post->OnBoxesCountReceived.Subscribe([this](int count, const PostMessage::Boxes& boxes) {
      received.push_back(count);
      lastBoxes = boxes;
    });
    Frame();
  }

  void ServePicture(const std::string& path, int width, int height) {
    scripted.Reply("GET", path, 200, platform::EncodePng(testing_authoring::SolidImage(width, height)),
                   "image/png");
  }

  AuthoringStatus* status = nullptr;
  PostMessage* post = nullptr;
  std::vector<int> received;
  PostMessage::Boxes lastBoxes;
};

// One task is started and both requests must follow from it, so the list's header proves that the
// token came out of the login reply.
TEST_F(PostMessageTest, LoginCutsTheTokenThenFetchesTheBoxListWithIt) {
  scripted.Reply("POST", "/users/login", 200, R"({"accessToken":"abc"})");
  scripted.Reply("GET", "/admin-panel/multi-card-rebuses", 200, kBoxList);
  post->StartTask(post->LoginUser());
  ASSERT_TRUE(StepUntil([&] { return !received.empty(); }));

  auto login = RequestsTo("POST", "/users/login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].body, R"({"deviceId":"box-id-1"})");
  EXPECT_EQ(login[0].Header("Content-Type"), "application/json");
  // There is no token before the login, so the login request must go without the header.
  EXPECT_FALSE(login[0].Has("Authorization"));
  auto list = RequestsTo("GET", "/admin-panel/multi-card-rebuses");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Header("Authorization"), "Bearer abc");
  EXPECT_EQ(post->accessToken, "abc");

  // The count is the number of boxes in the list, 2, with the empty box 2 included.
  EXPECT_EQ(received, std::vector<int>{2});
  ASSERT_EQ(lastBoxes.boxes.size(), 2u);
  EXPECT_EQ(lastBoxes.boxes[0].box, 1);
  ASSERT_EQ(lastBoxes.boxes[0].rebuses.size(), 1u);
  const auto& rebus = lastBoxes.boxes[0].rebuses[0];
  EXPECT_EQ(rebus.word, "искра");
  EXPECT_EQ(rebus.previewPicture, "http://h/p.png");
  ASSERT_EQ(rebus.cards.size(), 2u);
  EXPECT_EQ(rebus.cards[1].picture, "http://h/c2.png");
  EXPECT_EQ(rebus.cards[1].cardOrder, 2);
  // The identifier is all it takes to log in here, so it must not show up in the log.
  ExpectLogHoldsNone({"box-id-1"});

  // The list can be asked for again later; the listener then hears a second count and the server
  // sees a second GET.
  post->GetServerMessage();
  ASSERT_TRUE(StepUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(RequestsTo("GET", "/admin-panel/multi-card-rebuses").size(), 2u);
}

TEST_F(PostMessageTest, ARefusedLoginShowsTheServersMessageAndAsksForNoList) {
  scripted.Reply("POST", "/users/login", 404, R"({"title":"Not found","message":"User not found"})");
  post->StartTask(post->LoginUser());
  ASSERT_TRUE(StepUntil([&] { return !status->text.empty(); }));
  // The status appears before a wrongly started list request could reach the server, so the test
  // goes on stepping for a while before it looks for one.
  StepFor(std::chrono::milliseconds(50));
  EXPECT_EQ(status->text, "Вход для коробок не удался: User not found");
  EXPECT_TRUE(RequestsTo("GET", "/admin-panel/multi-card-rebuses").empty());
  EXPECT_TRUE(received.empty());
}

TEST_F(PostMessageTest, AListRefusedForWantOfRightsIsShownNotTakenForNoBoxes) {
  // The login itself succeeds here; it is the list that answers 403, so this goes through a
  // different failure path from the test above.
  scripted.Reply("POST", "/users/login", 200, R"({"accessToken":"player-token"})");
  scripted.Reply("GET", "/admin-panel/multi-card-rebuses", 403,
                 R"({"title":"Forbidden","message":"Administrator rights needed"})");
  post->StartTask(post->LoginUser());
  ASSERT_TRUE(StepUntil([&] { return !status->text.empty(); }));
  EXPECT_EQ(status->text, "Список коробок не получен: Administrator rights needed");
  EXPECT_TRUE(received.empty());
}

TEST_F(PostMessageTest, WithoutAnIdentifierNothingIsSent) {
  post->ID.clear();
  post->StartTask(post->LoginUser());
  // Checked without stepping a frame, so the missing identifier has to be noticed while the task
  // is being started.
  EXPECT_EQ(status->text, PictavoNewMode::kNoBoxIdStatus);
  StepFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(scripted.Requests().empty());
}

TEST_F(PostMessageTest, PicturesArriveAsSpritesOfFiftyPixelsAUnitAndEmptyPreviewsAreNotAsked) {
  ServePicture("/c1.png", 32, 16);
  auto card = std::make_shared<PictavoNewMode::CardSO>();
  auto level = std::make_shared<PictavoNewMode::LevelSO>();
  PictavoNewMode::Picture cardPicture;
  int previews = 0;
  post->StartTask(post->DownloadCardImage(
      scripted.Url("/c1.png"), card, [&](PictavoNewMode::Picture picture, const PictavoNewMode::CardRef& to) {
        EXPECT_EQ(to, card);
        cardPicture = std::move(picture);
      }));
  // The same counter serves both previews: the empty address must not be requested, and the broken
  // file is requested but must not reach the callback.
  post->StartTask(post->DownloadPreviewImage("", level, [&](auto, auto&) { ++previews; }));
  post->StartTask(
      post->DownloadPreviewImage(scripted.Url("/broken.png"), level, [&](auto, auto&) { ++previews; }));
  scripted.Reply("GET", "/broken.png", 200, "not a picture", "image/png");
  ASSERT_TRUE(StepUntil([&] { return cardPicture && RequestsTo("GET", "/broken.png").size() == 1; }));
  // The wait above ends when the broken picture has been requested, not when its reply has been
  // handled, so a wrong callback gets time to show itself.
  StepFor(std::chrono::milliseconds(50));

  EXPECT_EQ(cardPicture->width(), 32);
  EXPECT_EQ(cardPicture->height(), 16);
  const engine::SpriteAsset* sprite = engine_->assets().FindSprite(cardPicture->sprite());
  ASSERT_NE(sprite, nullptr);
  // The pixels of the registered sprite are compared, not just its size, so a mix-up of channels
  // or rows would be noticed.
  EXPECT_EQ(sprite->rgba, testing_authoring::SolidImage(32, 16).pixels);
  EXPECT_EQ(PictavoNewMode::kPicturePixelsPerUnit, 50.f);
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(scripted.Requests().size(), 2u);  // the empty preview address asked nothing
  for (const auto& request : scripted.Requests()) EXPECT_FALSE(request.Has("Authorization")) << request.path;

  // The key is copied first because the picture it is read from is gone after the reset.
  const std::string key = cardPicture->sprite();
  cardPicture.reset();
  EXPECT_EQ(engine_->assets().FindSprite(key), nullptr);  // the sprite goes with its last holder
}

TEST_F(PostMessageTest, DownloadsInFlightStayWithinTheLimit) {
  // As the handler runs on several server threads, the number of requests in progress and its
  // highest value are kept in atomics.
  std::atomic<int> now{0}, most{0};
  // At 4 × 4 this is under the 16 points asked of picture files, a limit that downloaded pictures
  // are not held to.
  const std::string png = platform::EncodePng(testing_authoring::SolidImage(4, 4));
  scripted.On("GET", "/slow/.*", [&](const httplib::Request&, httplib::Response& res) {
    int at = ++now;
    for (int seen = most; at > seen && !most.compare_exchange_weak(seen, at);) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    --now;
    res.set_content(png, "image/png");
  });
  post->maxDownloads = 2;
  int arrived = 0;
  // All six are started at once. With two at a time and 40 ms each they need three rounds, about
  // 120 ms, so downloads without a cap would clearly overlap.
  for (int i = 0; i < 6; ++i)
    post->StartTask(post->DownloadCardImage(scripted.Url("/slow/" + std::to_string(i)),
                                            std::make_shared<PictavoNewMode::CardSO>(),
                                            [&](auto, auto&) { ++arrived; }));
  ASSERT_TRUE(StepUntil([&] { return arrived == 6; }));
  // An upper bound and not an equality, since timing may keep two requests from overlapping at
  // all.
  EXPECT_LE(most.load(), 2);
}

}  // namespace
