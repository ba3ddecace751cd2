/*
 * Exercises the sending side of the authoring tool against a scripted HTTP server: single uploads
 * of boxes, rebuses and cards, refusals, and the upload queue. Each test starts an upload task or
 * queues an upload, steps frames until the callbacks have filled the shared results list, and then
 * compares what the server received with what was logged and shown. NewDataToPOST takes the host
 * and the token from the PostMessage beside it, so tests alter those fields to provoke failures.
 * The queue tests also check that uploads do not overlap and that disabling the component answers
 * those still waiting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "authoring/admin_credentials.h"
#include "authoring/authoring_status.h"
#include "authoring/new_data_to_post.h"
#include "authoring/post_message.h"
#include "engine/game_object.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using PictavoNewMode::AuthoringStatus;
using PictavoNewMode::NewDataToPOST;
using PictavoNewMode::PostMessage;
using PictavoNewMode::UploadResult;

// Builds a PostMessage that points at the scripted server and already holds a token, so no login
// is needed, and a NewDataToPOST on a child object that sends through it.
class NewDataTest : public testing_authoring::AuthoringFixture {
 protected:
  void SetUp() override {
    AuthoringFixture::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Authoring");
    status = root->AddComponent<AuthoringStatus>();
    post = root->AddComponent<PostMessage>();
    post->host = scripted.Url();
    post->accessToken = "box-tok";
    engine::GameObject* sender = engine::GameObject::Create("Sender", root);
    // The child stays inactive until its links are set, so message and status are in place by the
    // time the component is enabled.
    sender->SetActive(false);
    data = sender->AddComponent<NewDataToPOST>();
    data->message = post;
    data->status = status;
    data->readOnly = false;
    sender->SetActive(true);
    Frame();
  }

  // The callback captures the fixture and appends, so results stand in order of completion, which
  // need not be the order of starting.
  PictavoNewMode::UploadCallback Keep() {
    return [this](const UploadResult& result) { results.push_back(result); };
  }

  AuthoringStatus* status = nullptr;
  PostMessage* post = nullptr;
  NewDataToPOST* data = nullptr;
  std::vector<UploadResult> results;
};

TEST_F(NewDataTest, BoxAndRebusAreJsonRecordsUnderTheBoxSidesToken) {
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses/boxes", 201, R"({"box":4})");
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses", 201, R"({"box":4,"inBoxOrder":2})");
  data->StartTask(data->CreateNewBox(4, Keep()));
  data->StartTask(data->AddRebusToBox(4, 2, "кот", Keep()));
  // Both tasks were started without waiting for each other, so the requests are looked up by path
  // below and not by arrival.
  ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));

  auto box = RequestsTo("POST", "/admin-panel/multi-card-rebuses/boxes");
  auto rebus = RequestsTo("POST", "/admin-panel/multi-card-rebuses");
  ASSERT_EQ(box.size(), 1u);
  ASSERT_EQ(rebus.size(), 1u);
  EXPECT_EQ(box[0].body, R"({"boxOrder":4})");
  EXPECT_EQ(rebus[0].body, R"({"boxOrder":4,"inBoxOrder":2,"word":"кот"})");
  for (const auto& request : {box[0], rebus[0]}) {
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    EXPECT_EQ(request.Header("Authorization"), "Bearer box-tok");
  }
  EXPECT_TRUE(Logged("Creating new box: Success"));
  EXPECT_TRUE(Logged("Adding new rebus: Success"));
  for (const auto& result : results) EXPECT_TRUE(result.ok());
}

TEST_F(NewDataTest, ACardIsAMultipartFormOfItsPngAndItsThreePlaces) {
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses/cards", 201, "{}");
  data->StartTask(
      data->AddRebus(PictavoNewMode::MakePicture(testing_authoring::SolidImage(20, 10)), 3, 2, 4, Keep()));
  ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }));

  // The parts are read by index further down, so their order counts: picture, box 3, rebus place
  // 2, card place 4.
  auto sent = RequestsTo("POST", "/admin-panel/multi-card-rebuses/cards");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer box-tok");
  EXPECT_TRUE(sent[0].Header("Content-Type").starts_with("multipart/form-data; boundary="));
  EXPECT_EQ(testing_authoring::PartNames(sent[0]),
            (std::vector<std::string>{"picture", "box", "inBoxOrder", "cardOrder"}));
  EXPECT_EQ(sent[0].parts[0].filename, "cardImage.png");
  EXPECT_EQ(sent[0].parts[0].content_type, "image/png");
  // The picture is decoded again and judged by its size, so the test does not depend on the exact
  // bytes the encoder writes.
  platform::Image png = platform::DecodeImage(sent[0].parts[0].content);
  EXPECT_EQ(png.width, 20);
  EXPECT_EQ(png.height, 10);
  EXPECT_EQ(sent[0].parts[1].content, "3");
  EXPECT_EQ(sent[0].parts[2].content, "2");
  EXPECT_EQ(sent[0].parts[3].content, "4");
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(sent[0].parts[i].filename, "");
  EXPECT_TRUE(Logged("Adding new card: Success"));
}

TEST_F(NewDataTest, RefusalsAndLostConnectionsAreLoggedByNameAndShown) {
  scripted.Reply("POST", "/admin-panel/multi-card-rebuses/boxes", 409,
                 R"({"title":"Conflict","message":"Box 2 exists"})");
  data->StartTask(data->CreateNewBox(2, Keep()));
  ASSERT_TRUE(StepUntil([&] { return results.size() == 1; }));
  EXPECT_TRUE(Logged("Creating new box: ProtocolError"));
  EXPECT_EQ(results[0].error, "Box 2 exists");
  EXPECT_EQ(status->text, "Коробка 2: не принято — Box 2 exists");

  // With nobody listening on the port there is no HTTP answer at all, which gives ConnectionError
  // where the 409 above gave ProtocolError. The host is changed between two sends, so it must be
  // read anew for the second.
  post->host = "http://127.0.0.1:" + std::to_string(testing_http::ClosedPort());
  data->StartTask(data->AddRebusToBox(2, 1, "кот", Keep()));
  ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
  EXPECT_TRUE(Logged("Adding new rebus: ConnectionError"));
  EXPECT_FALSE(results[1].ok());
}

TEST_F(NewDataTest, ReadOnlyOrWithoutALoginNothingIsSent) {
  data->readOnly = true;
  data->StartTask(data->CreateNewBox(5, Keep()));
  // No frame is stepped between StartTask and this check, so the refusal has to be made while the
  // task is being started.
  EXPECT_EQ(status->text, std::string("Коробка 5: не отправлено — ") + PictavoNewMode::kReadOnlyStatus);
  data->readOnly = false;
  post->accessToken.clear();
  data->StartTask(data->AddRebusToBox(5, 1, "кот", Keep()));
  EXPECT_EQ(status->text, "Ребус 1 коробки 5: не отправлено — нет входа для коробок");
  // A request sent by mistake would need time to reach the server, so some frames pass before the
  // list is found empty.
  StepFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(scripted.Requests().empty());
  // A refused upload still calls back, once for each of the two attempts, so a caller is not left
  // waiting for an answer.
  ASSERT_EQ(results.size(), 2u);
  for (const auto& result : results) EXPECT_FALSE(result.ok());
}

TEST_F(NewDataTest, KeepsTheLastBoxListWhileEnabled) {
  PostMessage::Boxes boxes;
  boxes.boxes.push_back({3, {}});
  post->OnBoxesCountReceived.Invoke(1, boxes);
  ASSERT_EQ(data->existingBoxes.boxes.size(), 1u);
  EXPECT_EQ(data->existingBoxes.boxes[0].box, 3);

  // Once disabled, the component must no longer follow the event: the empty list announced next
  // leaves the one box it already held.
  data->gameObject().SetActive(false);
  post->OnBoxesCountReceived.Invoke(0, PostMessage::Boxes{});
  EXPECT_EQ(data->existingBoxes.boxes.size(), 1u);
}

TEST_F(NewDataTest, QueuedUploadsGoOneAfterAnotherInTheirOrder) {
  // The handler runs on the server's threads. Here now counts the requests being handled at this
  // moment and most keeps the highest count seen, so both have to be atomic.
  std::atomic<int> now{0}, most{0};
  for (const char* path : {"/admin-panel/multi-card-rebuses/boxes", "/admin-panel/multi-card-rebuses",
                           "/admin-panel/multi-card-rebuses/cards"})
    scripted.On("POST", path, [&](const httplib::Request&, httplib::Response& res) {
      int at = ++now;
      // A failed exchange reloads seen with the current maximum, so the loop ends once at is
      // stored or another thread has stored as much. With at = 2 and seen = 1 it stores 2; with
      // seen = 2 it stops at once.
      for (int seen = most; at > seen && !most.compare_exchange_weak(seen, at);) {
      }
      // Holding the request open for 30 ms gives overlapping uploads time to meet; sent one by
      // one, they leave most at 1.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      --now;
      res.status = 201;
      res.set_content("{}", "application/json");
    });
  using Kind = PictavoNewMode::QueuedUpload::Kind;
  auto picture = PictavoNewMode::MakePicture(testing_authoring::SolidImage(16, 16));
  data->Queue({Kind::Box, 3, 0, 0, "", nullptr, Keep()});
  data->Queue({Kind::Rebus, 3, 1, 0, "кот", nullptr, Keep()});
  data->Queue({Kind::Card, 3, 1, 1, "", picture, Keep()});
  data->Queue({Kind::Card, 3, 1, 2, "", picture, Keep()});
  // Read before any frame is stepped, so all four uploads still count as queued.
  EXPECT_EQ(data->queued(), 4u);
  ASSERT_TRUE(StepUntil([&] { return results.size() == 4; }));
  EXPECT_EQ(most.load(), 1);
  std::vector<std::string> order;
  // Only the card requests have form parts, and part 3 is the card's place, so the two cards show
  // up as "cards 1" and "cards 2" and their order can be checked.
  for (const auto& request : scripted.Requests())
    order.push_back(request.path + (request.parts.empty() ? "" : " " + request.parts[3].content));
  EXPECT_EQ(order,
            (std::vector<std::string>{
                "/admin-panel/multi-card-rebuses/boxes", "/admin-panel/multi-card-rebuses",
                "/admin-panel/multi-card-rebuses/cards 1", "/admin-panel/multi-card-rebuses/cards 2"}));
  for (const auto& result : results) EXPECT_TRUE(result.ok());
}

TEST_F(NewDataTest, AQueueStoppedByDisablingTellsEveryUploadItHeldThatItWasNotSent) {
  scripted.On("POST", "/admin-panel/multi-card-rebuses/boxes",
              [](const httplib::Request&, httplib::Response& res) {
                // The slow answer keeps the first box on its way while the test steps one frame
                // and disables the sender.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                res.status = 201;
              });
  using Kind = PictavoNewMode::QueuedUpload::Kind;
  data->Queue({Kind::Box, 3, 0, 0, "", nullptr, Keep()});
  data->Queue({Kind::Box, 4, 0, 0, "", nullptr, Keep()});
  Frame();
  data->gameObject().SetActive(false);
  // No frame runs after the disabling, so both callbacks must be called from within
  // SetActive(false). A callback put off to a later frame would fail here.
  ASSERT_EQ(results.size(), 2u);
  for (const auto& result : results) EXPECT_EQ(result.name, "NotSent");
  EXPECT_EQ(data->queued(), 0u);
}

}  // namespace
