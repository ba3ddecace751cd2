// The box mode's endpoints: the catalogue, boxes and rebuses seeded from the content folder, their
// pictures by absolute address, and the bearer-token check.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

class BoxTest : public SharedServerTest<BoxTest> {
 protected:
  // The base SetUp has to run first, because the login needs its client. A failed assertion here
  // keeps the test body from running without a token.
  void SetUp() override {
    SharedServerTest::SetUp();
    token = LoginDevice(*client, "device-boxes");
    ASSERT_FALSE(token.empty());
  }
  // Gives a null record when there is no reply or the status is not 200, so a caller checks
  // is_object() before reading fields: value() throws on null.
  nlohmann::json GetRecord(const std::string& path) {
    auto res = client->Get(path, Bearer(token));
    if (!res || res->status != 200) return nlohmann::json();
    return Json(res->body);
  }
  // The bytes behind an absolute address of this server.
  std::string Fetch(const std::string& url) {
    // The client takes a path, so the server's own base is cut off the address first. Failures
    // come back as text rather than as an empty string, so a comparison with the picture's bytes
    // fails and prints the cause.
    std::string base = server->process.BaseUrl();
    if (url.rfind(base, 0) != 0) return "not on this server: " + url;
    auto res = client->Get(url.substr(base.size()));
    return res && res->status == 200 ? res->body : "status " + std::to_string(res ? res->status : 0);
  }
  std::string token;
};

TEST_F(BoxTest, EveryBoxEndpointWantsAPlayersToken) {
  // The admin gets a genuine token through the password grant; the loop below shows that being
  // issued by this server is not enough for a box endpoint.
  auto grant = client->Post("/auth/realms/pictavo/protocol/openid-connect/token",
                            httplib::Params{{"grant_type", "password"},
                                            {"client_id", "pictavo-server"},
                                            {"username", "admin"},
                                            {"password", kAdminPassword}});
  ASSERT_TRUE(grant);
  std::string adminToken = Json(grant->body).value("access_token", "");
  ASSERT_FALSE(adminToken.empty());
  for (const char* path :
       {"/multi-card-rebuses/boxes-count", "/multi-card-rebuses/1", "/multi-card-rebuses/1/1"}) {
    // In order: no header, a well-formed token nobody was given, a player's token with one
    // character too many, the admin's token, and a player's token without the "Bearer" scheme.
    for (const httplib::Headers& headers :
         {httplib::Headers{}, Bearer("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"),
          Bearer(token + "x"), Bearer(adminToken), httplib::Headers{{"Authorization", token}}}) {
      auto res = client->Get(path, headers);
      ASSERT_TRUE(res) << path;
      EXPECT_EQ(res->status, 401) << path;
      EXPECT_TRUE(IsErrorRecord(res->body)) << res->body;
    }
  }
}

TEST_F(BoxTest, TheCatalogueCountsTheBoxesUpToTheFirstFaultyOne) {
  // Box 3 of the fixture misses a picture, so it and box 4 are left out.
  EXPECT_EQ(GetRecord("/multi-card-rebuses/boxes-count"), nlohmann::json::parse(R"({"boxes":2})"));
}

TEST_F(BoxTest, ABoxListsItsRebusesWithTheirPreviewsByAbsoluteAddress) {
  auto box = GetRecord("/multi-card-rebuses/1");
  // Indexing and value() below need an object, so a failed request has to stop the test here.
  ASSERT_TRUE(box.is_object());
  EXPECT_EQ(box.value("boxOrder", 0), 1);
  ASSERT_EQ(box["rebuses"].size(), 2u);
  // Positions in the reply count from 0 but the orders and picture names from 1, so k = 0 must be
  // order 1 with b01_r1.png.
  for (int k = 0; k < 2; ++k) {
    const auto& rebus = box["rebuses"][k];
    EXPECT_EQ(rebus.value("inBoxOrder", 0), k + 1);
    // In a box's list "done" is the text "false", while the single rebus reply carries a JSON
    // boolean. Reading one as the other makes value() throw.
    EXPECT_EQ(rebus.value("done", "?"), "false");
    std::string preview = rebus.value("preview", "");
    EXPECT_EQ(preview, server->process.BaseUrl() + "/pictures/boxes/b01_r" + std::to_string(k + 1) + ".png");
    EXPECT_EQ(Fetch(preview), ReadFile(server->dir.Path() / "content" / "boxes" / "pictures" /
                                       ("b01_r" + std::to_string(k + 1) + ".png")));
  }
}

TEST_F(BoxTest, ARebusGivesItsWordsAndCardsInOrder) {
  auto reply = GetRecord("/multi-card-rebuses/1/2");
  ASSERT_TRUE(reply.is_object());
  // The default is the opposite of what is expected, so a reply without the field fails too.
  EXPECT_EQ(reply.value("done", true), false);
  const auto& rebus = reply["rebus"];
  EXPECT_EQ(rebus.value("inBoxOrder", 0), 2);
  // Answers are stored lower case, with "ё" written "е".
  EXPECT_EQ(rebus["words"], nlohmann::json::parse(R"(["семга"])"));
  EXPECT_EQ(rebus.value("previewPicture", ""), server->process.BaseUrl() + "/pictures/boxes/b01_r2.png");
  ASSERT_EQ(rebus["cards"].size(), 3u);
  for (int c = 0; c < 3; ++c) {
    const auto& card = rebus["cards"][c];
    EXPECT_EQ(card.value("cardOrder", 0), c + 1);
    std::string name = "b01_r2_c" + std::to_string(c + 1) + ".png";
    EXPECT_EQ(card.value("picture", ""), server->process.BaseUrl() + "/pictures/boxes/" + name);
    // Checks the picture behind the address byte for byte against the content folder, so a
    // right-looking address that serves another card is caught.
    EXPECT_EQ(Fetch(card.value("picture", "")),
              ReadFile(server->dir.Path() / "content" / "boxes" / "pictures" / name));
  }
  EXPECT_EQ(GetRecord("/multi-card-rebuses/1/1")["rebus"]["words"],
            nlohmann::json::parse(R"(["кошка","киска"])"));
}

TEST_F(BoxTest, BoxesAndRebusesOutsideTheCatalogueAreNotFound) {
  // Covers an order of 0, the faulty box 3, a number too large for 32 bits, and rebuses past the
  // end of a served box. Each must give 404 with an error record, not a parsing error.
  for (const char* path :
       {"/multi-card-rebuses/0", "/multi-card-rebuses/3", "/multi-card-rebuses/99999999999",
        "/multi-card-rebuses/1/3", "/multi-card-rebuses/1/0", "/multi-card-rebuses/3/1",
        "/multi-card-rebuses/2/10"}) {
    auto res = client->Get(path, Bearer(token));
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
    EXPECT_TRUE(IsErrorRecord(res->body)) << path << " " << res->body;
  }
}

// Starts a server of its own, since the latency is a start option and would slow the other tests.
TEST(BoxLatencyTest, EveryReplyIsHeldBackByTheGivenLatency) {
  RunningServer server;
  ASSERT_TRUE(server.Start({"--latency-ms", "150"}));
  auto client = server.Client();
  // No token is sent, so the boxes-count request shows that a refusal is held back as well; the
  // status is left unchecked because only the time matters.
  for (const char* path : {"/time", "/multi-card-rebuses/boxes-count", "/pictures/boxes/b01_r1.png"}) {
    auto start = std::chrono::steady_clock::now();
    auto res = client->Get(path);
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(res) << path;
    // Only the lower bound is checked, as a busy machine may take longer.
    EXPECT_GE(took, std::chrono::milliseconds(150)) << path;
  }
}

}  // namespace
}  // namespace refserver_test
