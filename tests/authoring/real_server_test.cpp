/*
 * Runs the authoring tool against a real server process on a local port and checks the outcome
 * from both ends. Each test drives the tool's components as an administrator would, steps the
 * engine until a queue empties or a status text appears, then reads the result back over HTTP as a
 * player. The fixture starts the server before each test body and holds the player's token for the
 * whole test. The two upload tests end by searching the logs for the secrets they used, so that
 * check must stay after the traffic it covers.
 */
#include <gtest/gtest.h>

#include "authoring/admin_script.h"
#include "authoring/picture_chooser.h"
#include "tests/authoring/authoring_fixture.h"
#include "tests/authoring/authoring_scene.h"
#include "tests/reference_server/running_server.h"

namespace {

using refserver_test::Json;

class RealServerTest : public testing_authoring::AuthoringFixture {
 protected:
  void SetUp() override {
    AuthoringFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // is not up. The port is read only after the start.
    ASSERT_TRUE(server.Start()) << "rebus-server did not start";
    url = "http://127.0.0.1:" + std::to_string(server.process.Port());
  }

  // A player's view of the server.
  nlohmann::json PlayerGet(const std::string& path) {
    auto client = server.Client();
    // Logs in on the first call only; later calls in the same test reuse the token.
    if (playerToken.empty()) playerToken = refserver_test::LoginDevice(*client, "player-device-1");
    // A request with no response gives null JSON, so the caller's comparison fails instead of an
    // empty result being dereferenced.
    auto res = client->Get(path, refserver_test::Bearer(playerToken));
    return res ? Json(res->body) : nlohmann::json();
  }

  // Every line of the server's request log and of the tool's log holds none of the secrets.
  void ExpectSecretsNowhere(const std::vector<std::string>& secrets) {
    ExpectLogHoldsNone(secrets);
    std::string requestLog;
    // ASSERT leaves only this helper; the calling test carries on, already marked as failed.
    ASSERT_TRUE(platform::ReadWholeFile(server.requestLog.string(), requestLog));
    for (const auto& secret : secrets) EXPECT_EQ(requestLog.find(secret), std::string::npos) << secret;
  }

  refserver_test::RunningServer server;
  std::string url;
  std::string playerToken;
};

TEST_F(RealServerTest, ANewBoxWithARebusOfThreeCardsReachesThePlayers) {
  testing_authoring::AuthoringScene scene;
  scene.Build(url, refserver_test::kAdminBoxDevice);
  ASSERT_TRUE(StepUntil([&] { return scene.container->boxListReceived; })) << scene.status->text;
  EXPECT_EQ(scene.BoxNumbers(), (std::vector<int>{1, 2}));
  EXPECT_EQ(PlayerGet("/multi-card-rebuses/boxes-count")["boxes"], 2);

  scene.prepare->AddNewBox();
  scene.OpenBox(3);
  scene.prepare->AddNewRebus();
  scene.OpenLevel(0);
  ASSERT_TRUE(scene.prepare->SetRebusAnswer("Ёжик"));
  // Widths 40, 41 and 42 mark the cards, so a swapped or repeated picture shows up when they are
  // fetched back.
  for (int i = 0; i < 3; ++i) {
    scene.prepare->AddNewCard();
    ASSERT_TRUE(scene.prepare->SetCardPicture(PictavoNewMode::MakePicture(
        testing_authoring::SolidImage(40 + i, 30, static_cast<std::uint8_t>(50 * i)))));
  }
  scene.send
      ->SendCard();  // queued after the box and rebus below? No: sent now, and refused, as they are not there
  ASSERT_TRUE(StepUntil([&] { return scene.data->queued() == 0; }));
  EXPECT_EQ(scene.prepare->additionalCards.size(), 3u);  // the server took none: back on the list

  scene.changer->ExitToAllBoxes();
  scene.changer->ExitToAllBoxes();
  scene.send->SendNewBoxes();
  scene.OpenBox(3);
  scene.send->SendRebus();
  scene.OpenLevel(0);
  scene.send->SendCard();  // queued behind the box and the rebus, so the cards find them
  ASSERT_TRUE(StepUntil([&] { return scene.data->queued() == 0; }));
  // Refused items go back on these lists, as the three cards did above, so empty lists mean the
  // server took the box, the rebus and the cards.
  EXPECT_TRUE(scene.prepare->additionalBoxes.empty()) << scene.status->text;
  EXPECT_TRUE(scene.prepare->additionalLevels.empty()) << scene.status->text;
  EXPECT_TRUE(scene.prepare->additionalCards.empty()) << scene.status->text;

  EXPECT_EQ(PlayerGet("/multi-card-rebuses/boxes-count")["boxes"], 3);
  nlohmann::json rebus = PlayerGet("/multi-card-rebuses/3/1")["rebus"];
  // The answer comes back normalised: "Ёжик" was typed, and players get it in lower case with ё
  // turned into е.
  EXPECT_EQ(rebus["words"], nlohmann::json::array({"ежик"}));
  ASSERT_EQ(rebus["cards"].size(), 3u);
  auto client = server.Client();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rebus["cards"][i]["cardOrder"], i + 1);
    const std::string picture = rebus["cards"][i]["picture"];
    // The record holds a longer address; the client is already bound to the server, so only the
    // part from "/pictures/" on is requested.
    auto res = client->Get(picture.substr(picture.find("/pictures/")));
    ASSERT_TRUE(res);
    // Card order 1 must be 40 wide and order 3 must be 42, which ties each picture to its place.
    EXPECT_EQ(platform::DecodeImage(res->body).width, 40 + i);
  }

  // The list fetched again holds the new box as the server keeps it.
  scene.changer->ExitToAllBoxes();
  scene.changer->ExitToAllBoxes();
  scene.post->GetServerMessage();
  ASSERT_TRUE(StepUntil([&] { return scene.data->existingBoxes.boxes.size() == 3; }));
  EXPECT_EQ(scene.BoxNumbers(), (std::vector<int>{1, 2, 3}));
  ExpectSecretsNowhere({refserver_test::kAdminBoxDevice});
}

TEST_F(RealServerTest, TheAdministratorLogsInBothWaysAndUploadsTodaysRebus) {
  engine::GameObject* root = engine::GameObject::Create("Admin");
  auto* status = root->AddComponent<PictavoNewMode::AuthoringStatus>();
  auto* admin = root->AddComponent<PictavoNewMode::AdminScript>();
  admin->serverUrl = url;
  admin->authServerUrl = url;
  admin->status = status;
  admin->credentials = PictavoNewMode::CredentialsFromSettings(
      {refserver_test::kAdminCode, "admin", refserver_test::kAdminPassword, ""});

  admin->CreateAdmin();
  // The account has to exist before the login that follows, so the test waits for the confirmation
  // first.
  ASSERT_TRUE(StepUntil([&] { return status->text == "Аккаунт администратора создан"; })) << status->text;
  admin->LoginAdmin();
  ASSERT_TRUE(StepUntil([&] { return admin->loggedIn(); })) << status->text;
  const std::string accountToken = admin->access_token;
  // Cleared so that the next wait is met by the second login and not by the token left from the
  // first.
  admin->access_token.clear();
  admin->StartTask(admin->IE_LoginAdmin());
  ASSERT_TRUE(StepUntil([&] { return admin->loggedIn(); })) << status->text;
  EXPECT_NE(admin->access_token, accountToken);

  admin->answer = "Кот";
  admin->prize = "75";
  // The daily request below must return this rebus, so the date has to be the one the server takes
  // as today.
  admin->dateRebusl = "2021-05-03";
  admin->rebusSprite = PictavoNewMode::MakePicture(testing_authoring::SolidImage(64, 48));
  admin->postImageClick();
  // Waits for the common beginning only, so a different ending fails below with both texts printed
  // and not as a timeout.
  ASSERT_TRUE(StepUntil([&] { return status->text.starts_with("Ребус дня"); }));
  EXPECT_EQ(status->text, "Ребус дня на 2021-05-03 загружен");

  nlohmann::json today = PlayerGet("/rebuses/daily");
  EXPECT_EQ(today["rebusWord"], "кот");
  EXPECT_EQ(today["coinsReward"], 75);
  const std::string picture = today["pictureUrl"];
  auto res = server.Client()->Get(picture.substr(picture.find("/pictures/")));
  ASSERT_TRUE(res);
  EXPECT_EQ(platform::DecodeImage(res->body).width, 64);
  ExpectSecretsNowhere(
      {refserver_test::kAdminCode, refserver_test::kAdminPassword, accountToken, admin->access_token});
}

TEST_F(RealServerTest, APlayersDeviceGetsNoBoxListAndTheToolSaysWhy) {
  auto client = server.Client();
  // Proves that this device can log in as a player, so the refusal below concerns the box list and
  // not an unknown device.
  ASSERT_FALSE(refserver_test::LoginDevice(*client, "plain-player").empty());
  testing_authoring::AuthoringScene scene;
  scene.Build(url, "plain-player");
  ASSERT_TRUE(StepUntil([&] { return !scene.status->text.empty(); }));
  // Only the beginning is fixed; the reason follows the colon and is printed if the check fails.
  EXPECT_TRUE(scene.status->text.starts_with("Список коробок не получен: ")) << scene.status->text;
  EXPECT_FALSE(scene.container->boxListReceived);
}

}  // namespace
