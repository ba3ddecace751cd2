// The administrator's side: rights from the identity server, from the operator's config or from the
// administrator's code; every administrator endpoint refusing other tokens; uploads validated, stored
// under the server's own names and seen by players at once.
#include <gtest/gtest.h>

#include <set>

#include "platform/image.h"
#include "tests/reference_server/running_server.h"

namespace refserver_test {
namespace {

namespace fs = std::filesystem;

// An opaque picture of one colour: the buffer is filled with 255, then the first of each four
// bytes is set to red, so the default pixel is 120, 255, 255, 255. A different size or red gives a
// different file, which lets a test recognise its own upload.
std::string PngBytes(int width, int height, unsigned char red = 120) {
  platform::Image image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height * 4, 255);
  for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = red;
  return platform::EncodePng(image);
}

// Numbers go in as text because form fields carry no type, which also lets a test send "x" as a
// place. The fixed file name serves a later check that the server does not reuse it. The picture
// comes first, since the loop over refused forms prints the first item.
httplib::MultipartFormDataItems CardForm(const std::string& picture, const std::string& box,
                                         const std::string& rebus, const std::string& card) {
  return {{"picture", picture, "cardImage.png", "image/png"},
          {"box", box, "", ""},
          {"inBoxOrder", rebus, "", ""},
          {"cardOrder", card, "", ""}};
}

// The order of the items matters to the failure messages: they print item 0 as the word and item 2
// as the date.
httplib::MultipartFormDataItems DailyForm(const std::string& word, const std::string& coins,
                                          const std::string& date, const std::string& picture) {
  return {{"rebusWord", word, "", ""},
          {"coinsReward", coins, "", ""},
          {"rebusDate", date, "", ""},
          {"picture", picture, "screenShot.png", "image/png"}};
}

// Each test gets a fresh server, client and administrator token, so the boxes it adds and the
// restarts it makes do not reach the next test. The helpers at the bottom turn a missing reply
// into a plain value that a comparison can report. A test that restarts the server replaces client
// afterwards, and its tokens where it still needs them.
class AdminTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order is fixed: the client needs a running server, and the token is fetched through the
    // client. A failed ASSERT here keeps the test body from running.
    ASSERT_TRUE(server.Start());
    client = server.Client();
    adminToken = AdminGrantToken(*client);
    ASSERT_FALSE(adminToken.empty());
  }
  // The bearer token of a login; empty on failure.
  std::string LoginOnly(const std::string& deviceId) {
    // Posts to the login endpoint only and never creates the account, so an empty result can show
    // that a refused request left no account behind.
    auto res =
        client->Post("/users/login", nlohmann::json{{"deviceId", deviceId}}.dump(), "application/json");
    return res && res->status == 200 ? Json(res->body).value("accessToken", "") : std::string();
  }
  httplib::Result PostJson(const std::string& path, const std::string& token, const nlohmann::json& body) {
    return client->Post(path, Bearer(token), body.dump(), "application/json");
  }
  // 0 is no HTTP status, so a dropped connection fails a comparison with an expected status
  // instead of crashing on an empty result.
  int Status(const httplib::Result& res) { return res ? res->status : 0; }
  std::string Body(const httplib::Result& res) { return res ? res->body : std::string(); }

  RunningServer server;
  // Declared after server and therefore destroyed before it.
  std::unique_ptr<httplib::Client> client;
  std::string adminToken;
};

TEST_F(AdminTest, EveryAdministratorEndpointRefusesAllButAdministratorTokens) {
  std::string playerToken = LoginDevice(*client, "device-player");
  ASSERT_FALSE(playerToken.empty());
  // A token of the right shape that the server never issued.
  const std::string forged = "00000000000000019f3a9f3a9f3a9f3a9f3a9f3a9f3a9f3a9f3a9f3a9f3a9f3a";
  std::string picture = PngBytes(32, 32);
  // Wraps one request and leaves only the headers open, so the same request can be repeated with
  // each kind of token.
  struct Endpoint {
    const char* name;
    std::function<httplib::Result(const httplib::Headers&)> call;
  };
  std::vector<Endpoint> endpoints{
      {"list", [&](const httplib::Headers& h) { return client->Get("/admin-panel/multi-card-rebuses", h); }},
      {"box",
       [&](const httplib::Headers& h) {
         return client->Post("/admin-panel/multi-card-rebuses/boxes", h, R"({"boxOrder":1})",
                             "application/json");
       }},
      {"rebus",
       [&](const httplib::Headers& h) {
         return client->Post("/admin-panel/multi-card-rebuses", h,
                             R"({"boxOrder":1,"inBoxOrder":9,"word":"кот"})", "application/json");
       }},
      {"card",
       [&](const httplib::Headers& h) {
         return client->Post("/admin-panel/multi-card-rebuses/cards", h, CardForm(picture, "1", "1", "4"));
       }},
      {"daily",
       [&](const httplib::Headers& h) {
         return client->Post("/admin-panel/rebuses/daily", h, DailyForm("кот", "50", "2021-06-01", picture));
       }},
      {"empty daily",
       [&](const httplib::Headers& h) {
         // Plain text where a form is due: the token has to be checked before the body, or the
         // reply would complain about the form instead of giving 401 or 403.
         return client->Post("/admin-panel/rebuses/daily", h, "", "text/plain");
       }},
  };
  for (const auto& endpoint : endpoints) {
    for (const auto& [headers, status] : std::vector<std::pair<httplib::Headers, int>>{
             {{}, 401}, {Bearer(forged), 401}, {Bearer(adminToken + "0"), 401}, {Bearer(playerToken), 403}}) {
      // 401 means that the server does not know the token, 403 that it knows it but the account
      // lacks the rights. The administrator's token with one extra digit must give 401, so the
      // whole text counts and not just its beginning.
      auto res = endpoint.call(headers);
      EXPECT_EQ(Status(res), status) << endpoint.name;
      EXPECT_TRUE(IsErrorRecord(Body(res))) << endpoint.name << " " << Body(res);
    }
    // An administrator gets past the check (to a result or a refusal of the request itself).
    auto res = endpoint.call(Bearer(adminToken));
    // Only the two answers of the token check are ruled out. Asking for box 1, which exists, is
    // refused with 409, and that passes here.
    EXPECT_NE(Status(res), 401) << endpoint.name;
    EXPECT_NE(Status(res), 403) << endpoint.name;
  }
}

TEST_F(AdminTest, RightsComeFromTheCodeOrTheConfigNeverFromADeviceIdAlone) {
  // The code makes a separate administrator account; the device's own account stays a player's.
  std::string device = "device-staff";
  ASSERT_FALSE(LoginDevice(*client, device).empty());
  // The code is sent as the tail of the device id. A wrong tail must give 403 and also leave no
  // account, which the login below confirms.
  auto wrong = PostJson("/users/admins", "", {{"deviceId", device + "000000"}});
  EXPECT_EQ(Status(wrong), 403);
  EXPECT_TRUE(IsErrorRecord(Body(wrong)));
  EXPECT_EQ(LoginOnly(device + "000000"), "");
  auto made = client->Post("/users/admins", nlohmann::json{{"deviceId", device + kAdminCode}}.dump(),
                           "application/json");
  ASSERT_EQ(Status(made), 201) << Body(made);
  EXPECT_EQ(Json(Body(made)).value("deviceId", ""), device + kAdminCode);
  // The right code a second time meets an existing account, so the answer is 409 and not another
  // 201.
  auto again = client->Post("/users/admins", nlohmann::json{{"deviceId", device + kAdminCode}}.dump(),
                            "application/json");
  EXPECT_EQ(Status(again), 409);
  std::string codeToken = LoginOnly(device + kAdminCode);
  EXPECT_EQ(Status(client->Get("/admin-panel/multi-card-rebuses", Bearer(codeToken))), 200);
  EXPECT_EQ(Status(client->Get("/admin-panel/multi-card-rebuses", Bearer(LoginDevice(*client, device)))),
            403);
  // The device the operator granted in the config logs in as the box side does, without making an account.
  std::string boxSide = LoginOnly(kAdminBoxDevice);
  EXPECT_EQ(Status(client->Get("/admin-panel/multi-card-rebuses", Bearer(boxSide))), 200);
  // Another device made through "/users" has no rights, whatever its id looks like.
  std::string lookalike = LoginDevice(*client, std::string("x") + kAdminCode);
  EXPECT_EQ(Status(client->Get("/admin-panel/multi-card-rebuses", Bearer(lookalike))), 403);
}

TEST(AdminCodeTest, GuessingTheCodeIsStoppedAfterFiveWrongOnes) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  // The guesses end in 100000 to 100004, so the configured code must lie outside that range. Five
  // wrong ones still get the ordinary 403; the sixth attempt is the first to be held back.
  for (int i = 0; i < 5; ++i) {
    auto res = client->Post("/users/admins",
                            nlohmann::json{{"deviceId", "guesser" + std::to_string(100000 + i)}}.dump(),
                            "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
  }
  // Even the right code now waits.
  auto blocked =
      client->Post("/users/admins", nlohmann::json{{"deviceId", std::string("guesser") + kAdminCode}}.dump(),
                   "application/json");
  ASSERT_TRUE(blocked);
  EXPECT_EQ(blocked->status, 429);
  EXPECT_TRUE(IsErrorRecord(blocked->body));
  // atoi gives 0 for a missing header or one that does not start with a number, so this asks for a
  // positive number of seconds.
  EXPECT_GT(std::atoi(blocked->get_header_value("Retry-After").c_str()), 0);
  auto login =
      client->Post("/users/login", nlohmann::json{{"deviceId", std::string("guesser") + kAdminCode}}.dump(),
                   "application/json");
  // Shows that the held-back request did not create the account, although its code was right.
  EXPECT_EQ(login->status, 404);
}

TEST(AdminCodeTest, LoginsOfUnknownDevicesAreLimitedToo) {
  // An administrator's account is a device id and a code: guessing logins is guessing the code.
  RunningServer server;
  ASSERT_TRUE(server.Start());
  auto client = server.Client();
  int refused = 0, limited = 0;
  // Each round uses a new id, so the limit has to count across ids. 60 attempts are answered and
  // the 61st is held back.
  for (int i = 0; i < 61; ++i) {
    auto res = client->Post("/users/login",
                            nlohmann::json{{"deviceId", "known" + std::to_string(100000 + i)}}.dump(),
                            "application/json");
    ASSERT_TRUE(res);
    // Each comparison adds 0 or 1. Since 60 + 1 accounts for all 61 replies, no other status can
    // have occurred.
    refused += res->status == 404;
    limited += res->status == 429;
  }
  EXPECT_EQ(refused, 60);
  EXPECT_EQ(limited, 1);
}

TEST(AdminCodeTest, WithoutACodeInTheConfigNoAccountGetsRights) {
  RunningServer server;
  ASSERT_TRUE(server.Start());
  // Writes the config anew with the password but no code. The change takes effect through the
  // restart, so it has to be written first.
  WriteConfig(server.dir.Path() / "config.json", kAdminPassword);
  ASSERT_TRUE(server.Restart());
  auto client = server.Client();
  auto res =
      client->Post("/users/admins", nlohmann::json{{"deviceId", std::string("dev") + kAdminCode}}.dump(),
                   "application/json");
  ASSERT_TRUE(res);
  // The same code makes an administrator in the tests above; here it is refused because the config
  // names none.
  EXPECT_EQ(res->status, 403);
  EXPECT_TRUE(IsErrorRecord(res->body));
}

TEST_F(AdminTest, NewBoxesRebusesAndCardsAreCheckedAndPlayersSeeThemAtOnce) {
  std::string player = LoginDevice(*client, "device-player-sees");
  // Asks with the player's token, so it shows what players see and not the administrator's list.
  // -1 marks a reply without the field.
  auto count = [&] {
    return Json(Body(client->Get("/multi-card-rebuses/boxes-count", Bearer(player)))).value("boxes", -1);
  };
  // The content starts with two visible boxes, so 3 is the next number for the checks below. 1 is
  // taken and gives 409, 4 would leave a gap, and the text "3" and the fraction 3.5 are not whole
  // numbers.
  ASSERT_EQ(count(), 2);
  // Boxes: the next number only.
  for (const auto& [body, status] : std::vector<std::pair<std::string, int>>{{R"({"boxOrder":1})", 409},
                                                                             {R"({"boxOrder":4})", 400},
                                                                             {R"({"boxOrder":0})", 400},
                                                                             {R"({"boxOrder":"3"})", 400},
                                                                             {R"({"boxOrder":3.5})", 400},
                                                                             {R"([3])", 400}}) {
    auto res =
        client->Post("/admin-panel/multi-card-rebuses/boxes", Bearer(adminToken), body, "application/json");
    EXPECT_EQ(Status(res), status) << body;
    EXPECT_TRUE(IsErrorRecord(Body(res))) << body;
  }
  auto box = PostJson("/admin-panel/multi-card-rebuses/boxes", adminToken, {{"boxOrder", 3}});
  ASSERT_EQ(Status(box), 201) << Body(box);
  // Compared as parsed JSON, so spacing and the order of the keys do not matter.
  EXPECT_EQ(Json(Body(box)), nlohmann::json::parse(R"({"box":3,"rebuses":[]})"));
  EXPECT_EQ(count(), 2) << "an empty box stays hidden";
  // Rebuses: Russian letters only, the next place only, nine at most.
  for (const auto& [body, status] : std::vector<std::pair<nlohmann::json, int>>{
           {{{"boxOrder", 3}, {"inBoxOrder", 1}, {"word", "cat"}}, 400},
           {{{"boxOrder", 3}, {"inBoxOrder", 1}, {"word", "котcat"}}, 400},
           {{{"boxOrder", 3}, {"inBoxOrder", 1}, {"word", "<b>кот</b>"}}, 400},
           {{{"boxOrder", 3}, {"inBoxOrder", 1}, {"word", "кот ик"}}, 400},
           {{{"boxOrder", 3}, {"inBoxOrder", 1}, {"word", ""}}, 400},
           {{{"boxOrder", 3}, {"inBoxOrder", 2}, {"word", "кот"}}, 400},
           {{{"boxOrder", 9}, {"inBoxOrder", 1}, {"word", "кот"}}, 404},
           {{{"boxOrder", 1}, {"inBoxOrder", 1}, {"word", "кот"}}, 409},
           {{{"boxOrder", 3}, {"inBoxOrder", 10}, {"word", "кот"}}, 400}}) {
    // Besides the bad words: place 2 is refused while place 1 is empty, box 9 does not exist
    // (404), place 1 of box 1 is taken (409), and place 10 is above nine. No refusal may leave a
    // rebus behind, since place 1 of box 3 must still be free below.
    auto res = PostJson("/admin-panel/multi-card-rebuses", adminToken, body);
    EXPECT_EQ(Status(res), status) << body.dump();
    EXPECT_TRUE(IsErrorRecord(Body(res))) << body.dump();
  }
  auto rebus = PostJson("/admin-panel/multi-card-rebuses", adminToken,
                        {{"boxOrder", 3}, {"inBoxOrder", 1}, {"word", " Ёжик "}});
  ASSERT_EQ(Status(rebus), 201) << Body(rebus);
  // The outer spaces are trimmed, the capital is lowered and ё becomes е. A space inside the word,
  // as in "кот ик" above, is refused instead.
  EXPECT_EQ(Json(Body(rebus)).value("word", ""), "ежик");
  EXPECT_EQ(count(), 2) << "a rebus without cards stays hidden";

  // Cards: a real picture of a sensible size, the next place only.
  std::string truncated = PngBytes(64, 64);
  // Half of a real file still begins with a valid PNG signature, so looking at the first bytes is
  // not enough to refuse it.
  truncated.resize(truncated.size() / 2);
  std::string hugeClaim = PngBytes(20, 20);
  // A PNG keeps its width in bytes 16 to 19, highest byte first: 0x7530 = 28672 + 1280 + 48 =
  // 30000. The pixel data stays that of a 20 by 20 picture.
  hugeClaim[16] = 0, hugeClaim[17] = 0, hugeClaim[18] = 0x75, hugeClaim[19] = 0x30;  // 30000 wide
  std::string jpegOnly = "\xFF\xD8\xFF\xE0 not really";
  for (const auto& [form, status] : std::vector<std::pair<httplib::MultipartFormDataItems, int>>{
           {CardForm("just text", "3", "1", "1"), 400},
           {CardForm(truncated, "3", "1", "1"), 400},
           {CardForm(hugeClaim, "3", "1", "1"), 400},
           {CardForm(jpegOnly, "3", "1", "1"), 400},
           {CardForm(PngBytes(4, 4), "3", "1", "1"), 400},
           {CardForm(PngBytes(32, 32), "3", "1", "2"), 400},
           {CardForm(PngBytes(32, 32), "3", "2", "1"), 404},
           {CardForm(PngBytes(32, 32), "3", "1", "5"), 400},
           {CardForm(PngBytes(32, 32), "3", "x", "1"), 400},
           {CardForm(PngBytes(32, 32), "1", "1", "1"), 409},
           {{{"box", "3", "", ""}, {"inBoxOrder", "1", "", ""}, {"cardOrder", "1", "", ""}}, 400},
           {CardForm(std::string(5 * 1024 * 1024, 'p'), "3", "1", "1"), 413}}) {
    // A 4 by 4 picture is too small, while 32 by 32 is refused only for its place: card 2 before
    // card 1, a rebus that does not exist (404), or a card already there (409). Five mebibytes of
    // the letter p are no picture either, yet give 413 and not 400, so the size is checked before
    // the content.
    auto res = client->Post("/admin-panel/multi-card-rebuses/cards", Bearer(adminToken), form);
    // Twelve bytes are enough to tell the cases apart and keep megabytes out of the message. In
    // the form without a picture, item 0 is the box number.
    EXPECT_EQ(Status(res), status) << form[0].content.substr(0, 12);
    EXPECT_TRUE(IsErrorRecord(Body(res))) << Body(res);
  }
  auto notMultipart = client->Post("/admin-panel/multi-card-rebuses/cards", Bearer(adminToken),
                                   R"({"box":3})", "application/json");
  // A JSON body is refused for its type, 415, rather than with the 400 that a form with a missing
  // field gets.
  EXPECT_EQ(Status(notMultipart), 415);
  auto huge = client->Post("/admin-panel/multi-card-rebuses/cards", Bearer(adminToken),
                           CardForm(std::string(9 * 1024 * 1024, 'p'), "3", "1", "1"));
  // Even a body this large must end in a readable reply; Status() would give 0 if the connection
  // were simply cut.
  EXPECT_EQ(Status(huge), 413);
  // A first card would make box 3 visible, so a count of still 2 shows that none of the refused
  // uploads was stored.
  EXPECT_EQ(count(), 2);

  // No other picture in this test has this size and red, so the byte comparison below can only
  // match this upload.
  std::string picture = PngBytes(48, 40, 7);
  auto card = client->Post("/admin-panel/multi-card-rebuses/cards", Bearer(adminToken),
                           CardForm(picture, "3", "1", "1"));
  ASSERT_EQ(Status(card), 201) << Body(card);
  std::string url = Json(Body(card)).value("picture", "");
  // Stored under a name the server chose, served by absolute address.
  ASSERT_EQ(url.rfind(server.process.BaseUrl() + "/pictures/uploads/boxes/", 0), 0u) << url;
  EXPECT_EQ(url.find("cardImage"), std::string::npos);
  // The client wants a path, so the base address is cut off. The bytes must come back unchanged:
  // the server keeps the upload as sent and does not encode it anew.
  EXPECT_EQ(Body(client->Get(url.substr(server.process.BaseUrl().size()))), picture);
  // Players see the new box at once, its first card as the preview.
  EXPECT_EQ(count(), 3);
  auto played = Json(Body(client->Get("/multi-card-rebuses/3", Bearer(player))));
  EXPECT_EQ(played["rebuses"][0].value("preview", ""), url);
  auto words = Json(Body(client->Get("/multi-card-rebuses/3/1", Bearer(player))));
  EXPECT_EQ(words["rebus"]["words"], nlohmann::json::parse(R"(["ежик"])"));
  EXPECT_EQ(words["rebus"]["cards"][0].value("picture", ""), url);

  auto list = Json(Body(client->Get("/admin-panel/multi-card-rebuses", Bearer(adminToken))));
  ASSERT_EQ(list["boxes"].size(), 3u);
  // Array positions count from 0, box and place numbers from 1: this is place 2 of box 1, which
  // came with the content, while boxes[2] below is the box made in this test.
  EXPECT_EQ(list["boxes"][0]["rebuses"][1].value("word", ""), "семга");
  // Compares the whole card object, so an extra field would fail the test just as a missing one
  // would.
  EXPECT_EQ(list["boxes"][2]["rebuses"][0]["cards"][0],
            nlohmann::json::parse(R"({"picture":")" + url + R"(","cardOrder":1})"));
}

TEST_F(AdminTest, ADailyRebusUploadedForADateIsServedOnThatDate) {
  std::string picture = PngBytes(64, 64, 33);
  for (const auto& [form, status] : std::vector<std::pair<httplib::MultipartFormDataItems, int>>{
           {DailyForm("rain", "50", "2021-05-10", picture), 400},
           {DailyForm("дождь", "0", "2021-05-10", picture), 400},
           {DailyForm("дождь", "много", "2021-05-10", picture), 400},
           {DailyForm("дождь", "50", "2021-04-19", picture), 400},
           {DailyForm("дождь", "50", "10.05.2021", picture), 400},
           {DailyForm("дождь", "50", "2021-05-10", "GIF89a"), 400}}) {
    // Each form has one wrong field: a Latin word, a reward of 0 or not a number, a date that is
    // refused or written in another order, or text in place of a picture. The same date is used
    // again below, so a refused form must not occupy it.
    auto res = client->Post("/admin-panel/rebuses/daily", Bearer(adminToken), form);
    EXPECT_EQ(Status(res), status) << form[0].content << " " << form[2].content;
    EXPECT_TRUE(IsErrorRecord(Body(res)));
  }
  auto uploaded = client->Post("/admin-panel/rebuses/daily", Bearer(adminToken),
                               DailyForm("Дождь", "70", "2021-05-10", picture));
  ASSERT_EQ(Status(uploaded), 201) << Body(uploaded);
  std::string url = Json(Body(uploaded)).value("pictureUrl", "");
  EXPECT_EQ(url.rfind(server.process.BaseUrl() + "/pictures/uploads/daily/", 0), 0u) << url;

  // Not open before its day.
  std::string player = LoginDevice(*client, "device-daily-upload");
  EXPECT_EQ(Status(client->Get("/calendar/2021-05-10", Bearer(player))), 403);
  // On its day it is the daily rebus.
  for (auto& arg : server.args)
    if (arg == kStartTime) arg = "2021-05-10T09:00:00";
  // The server takes its clock from the start argument changed above, so the new day begins only
  // with a restart. The upload has to survive it, and the client and the player's token are taken
  // afresh.
  ASSERT_TRUE(server.Restart());
  client = server.Client();
  player = LoginDevice(*client, "device-daily-upload");
  auto today = Json(Body(client->Get("/rebuses/daily", Bearer(player))));
  // Uploaded with a capital letter and served in lower case, so the answer is stored in normalised
  // form.
  EXPECT_EQ(today.value("rebusWord", ""), "дождь");
  EXPECT_EQ(today.value("coinsReward", 0), 70);
  // Only the path is reused from the old url; the base is asked for again after the restart. The
  // server has to build the address from its current base instead of storing the full one.
  EXPECT_EQ(today.value("pictureUrl", ""), server.process.BaseUrl() + url.substr(url.find("/pictures/")));
  EXPECT_EQ(Body(client->Get(url.substr(url.find("/pictures/")))), picture);
}

TEST_F(AdminTest, UploadsOutliveARestartAndContentSeedingLeavesThemAlone) {
  // Two kinds of upload are made before the content changes: a whole new box 3, and a second rebus
  // inside box 2, which belongs to the content.
  ASSERT_EQ(Status(PostJson("/admin-panel/multi-card-rebuses/boxes", adminToken, {{"boxOrder", 3}})), 201);
  ASSERT_EQ(Status(PostJson("/admin-panel/multi-card-rebuses", adminToken,
                            {{"boxOrder", 3}, {"inBoxOrder", 1}, {"word", "луна"}})),
            201);
  ASSERT_EQ(Status(PostJson("/admin-panel/multi-card-rebuses", adminToken,
                            {{"boxOrder", 2}, {"inBoxOrder", 2}, {"word", "река"}})),
            201);
  // The content's box 3 gets its missing picture, and box 2 a changed answer.
  WritePng(server.ContentDir() / "boxes" / "pictures" / "b03_r1_c1.png", 9, 9, 9);
  auto file = server.ContentDir() / "boxes" / "boxes.json";
  auto set = nlohmann::json::parse(ReadFile(file));
  // Index 1 is box 2. Its first answer comes from the content and must follow this change, while
  // the uploaded "река" beside it must stay.
  set[1]["rebuses"][0]["words"] = {"роща"};
  WriteFile(file, set.dump());
  // The changed content is picked up at start, so both files have to be written before this
  // restart.
  ASSERT_TRUE(server.Restart());
  client = server.Client();
  adminToken = AdminGrantToken(*client);
  // The content's box 3 is skipped (the upload holds its number); its box 4 follows the upload.
  auto list = Json(Body(client->Get("/admin-panel/multi-card-rebuses", Bearer(adminToken))));
  // Boxes 1 and 2 from the content, the uploaded 3 and the content's 4 make four. "луна" at index
  // 2 shows that the upload kept its number.
  ASSERT_EQ(list["boxes"].size(), 4u);
  EXPECT_EQ(list["boxes"][1]["rebuses"][0].value("word", ""), "роща");
  EXPECT_EQ(list["boxes"][1]["rebuses"][1].value("word", ""), "река");
  EXPECT_EQ(list["boxes"][2]["rebuses"][0].value("word", ""), "луна");
  EXPECT_EQ(list["boxes"][3]["rebuses"][0].value("word", ""), "сад");
}

TEST_F(AdminTest, TheRequestLogHoldsNoPasswordCodeOrToken) {
  // Gathers tokens from four routes: the administrator's grant, a player's login, an account made
  // with the code, and the device named in the config.
  std::set<std::string> tokens{adminToken};
  tokens.insert(LoginDevice(*client, "device-log-player"));
  client->Post("/users/admins", nlohmann::json{{"deviceId", std::string("device-log") + kAdminCode}}.dump(),
               "application/json");
  tokens.insert(LoginOnly(std::string("device-log") + kAdminCode));
  tokens.insert(LoginDevice(*client, kAdminBoxDevice));
  for (const std::string& token : tokens) {
    // The tokens have to travel in real requests, or their absence from the log would prove
    // nothing. The replies are ignored, since a refused request is logged territory as well.
    client->Get("/admin-panel/multi-card-rebuses", Bearer(token));
    client->Post("/admin-panel/rebuses/daily", Bearer(token),
                 DailyForm("лес", "50", "2021-06-02", PngBytes(20, 20)));
  }
  // Stopped before the log is read, so the server writes no more lines during the search.
  server.process.Stop();
  std::string log = ReadFile(server.requestLog);
  // An empty log would pass the searches below without proving anything.
  ASSERT_FALSE(log.empty());
  for (const std::string& token : tokens) {
    // A failed login leaves an empty token, and find() reports an empty text at position 0, which
    // would look like a leak. Stopping here names the real cause.
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(log.find(token), std::string::npos) << "the log shows a token";
  }
  EXPECT_EQ(log.find(kAdminPassword), std::string::npos);
  // The code was sent as the tail of a device id, both when the account was made and at its login,
  // so a logged body or id would show it.
  EXPECT_EQ(log.find(kAdminCode), std::string::npos) << "the log shows the administrator's code";
}

}  // namespace
}  // namespace refserver_test
