/*
 * Drives the admin tool against a scripted HTTP server: creating an account, logging in by code or
 * by password, and uploading the daily rebus. A test scripts a reply, starts an action, steps
 * frames until the status text or the login state changes, then inspects the recorded requests.
 * The log is checked as well, since tokens and credentials must appear there only masked. Replies
 * have to be scripted before the action that asks for them. The last tests cover the credential
 * rules and how SetUpAdminTool hands the settings to the parts.
 */
#include <gtest/gtest.h>

#include "authoring/admin_credentials.h"
#include "authoring/admin_script.h"
#include "authoring/admin_setup.h"
#include "authoring/authoring_status.h"
#include "authoring/daily_fields.h"
#include "authoring/new_data_to_post.h"
#include "authoring/picture_chooser.h"
#include "authoring/post_message.h"
#include "engine/game_object.h"
#include "platform/device.h"
#include "platform/log.h"
#include "tests/authoring/authoring_fixture.h"

namespace {

using PictavoNewMode::AdminCredentials;
using PictavoNewMode::AdminScript;
using PictavoNewMode::AuthoringStatus;

// One game object carries both the status and the script. The game server and the identity server
// share one scripted address, so requests are told apart by their paths.
class AdminScriptTest : public testing_authoring::AuthoringFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, because the lines below already use its scripted server and
    // create objects.
    AuthoringFixture::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Admin");
    status = root->AddComponent<AuthoringStatus>();
    admin = root->AddComponent<AdminScript>();
    admin->serverUrl = scripted.Url();
    admin->authServerUrl = scripted.Url();
    admin->status = status;
    // Read through CredentialsFromSettings instead of being filled in by hand, as that call also
    // registers the values for masking; the log checks in the tests depend on it.
    admin->credentials = PictavoNewMode::CredentialsFromSettings(
        {testing_authoring::kCode, testing_authoring::kUser, testing_authoring::kPassword, ""});
    platform::SetNetworkOverride(true);  // online: a player's client would log in when it starts
    // The first frame runs after the fields are set, so the components start with them in place.
    Frame();
  }

  // The identifier and the code are joined without a separator: device "dev" with code "123456" is
  // sent as "dev123456".
  std::string AdminBody() const {
    return R"({"deviceId":")" + platform::DeviceId() + testing_authoring::kCode + R"("})";
  }

  // Logs in at the identity server, which hands out `token`.
  void LogInWithIdentity(const std::string& token) {
    scripted.Reply(
        "POST", "/auth/realms/pictavo/protocol/openid-connect/token", 200,
        R"({"access_token":")" + token + R"(","expires_in":3600,"token_type":"Bearer","scope":"openid"})");
    // Starts the login task directly and steps until the token has been taken. As a failed ASSERT
    // ends only this helper, a test goes on without a login in that case.
    admin->StartTask(admin->IE_LoginAdmin());
    ASSERT_TRUE(StepUntil([&] { return admin->loggedIn(); }));
  }

  // A set of fields that passes the checks. The capital letter in the answer lets the upload test
  // see that the word is sent in lower case.
  void FillDailyRebus() {
    admin->answer = "Кот";
    admin->prize = "50";
    admin->dateRebusl = "2021-05-10";
    admin->rebusSprite = PictavoNewMode::MakePicture(testing_authoring::SolidImage(64, 48));
  }

  AuthoringStatus* status = nullptr;
  AdminScript* admin = nullptr;
};

TEST_F(AdminScriptTest, StartingLogsNothingInAndSendsNothing) {
  // Gives a stray login real time to reach the server before the request list is checked.
  StepFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(scripted.Requests().empty());
  EXPECT_FALSE(admin->loggedIn());
}

TEST_F(AdminScriptTest, CreateAdminPostsTheDeviceIdentifierWithTheCodeAfterOneSecond) {
  scripted.Reply(
      "POST", "/users/admins", 201,
      R"({"username":"admin1","deviceId":")" + platform::DeviceId() + testing_authoring::kCode + R"("})");
  admin->CreateAdmin();
  // 55 frames at 60 per second are about 0.92 s, just short of the one-second delay, so nothing
  // may have been sent yet. StepUntil then covers the rest.
  for (int i = 0; i < 55; ++i) Frame();  // 0.92 s of game time
  EXPECT_TRUE(scripted.Requests().empty());
  ASSERT_TRUE(StepUntil([&] { return status->text == "Аккаунт администратора создан"; }));

  auto sent = RequestsTo("POST", "/users/admins");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, AdminBody());
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
  EXPECT_FALSE(sent[0].Has("Authorization"));
  // The reply repeats the identifier with the code attached. Only the code is masked, so the
  // device identifier stays readable in the log.
  EXPECT_TRUE(Logged(R"(done {"username":"admin1","deviceId":")" + platform::DeviceId() + R"(***"})"));
  ExpectLogHoldsNone({testing_authoring::kCode});
}

TEST_F(AdminScriptTest, LoginAdminTakesTheTokenOfTheLoginReply) {
  // This server names the token accessToken, while the identity server names it access_token; both
  // logins must end with it in admin->access_token.
  scripted.Reply("POST", "/users/login", 200,
                 R"({"expires_in":3600,"token_type":"Bearer","scope":"admin","accessToken":"adm-tok-77"})");
  admin->LoginAdmin();
  ASSERT_TRUE(StepUntil([&] { return admin->loggedIn(); }));

  auto sent = RequestsTo("POST", "/users/login");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, AdminBody());
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
  EXPECT_FALSE(sent[0].Has("Authorization"));
  EXPECT_EQ(admin->access_token, "adm-tok-77");
  EXPECT_EQ(admin->userToken.expires_in, 3600);
  EXPECT_FALSE(AdminScript::DefaultHeaders.has_value());  // the frame's default headers are not rebuilt
  // The token is logged on purpose, but only in its masked form.
  EXPECT_TRUE(Logged("user token ***"));
  EXPECT_TRUE(LoggedStartingWith("Logined "));
  EXPECT_EQ(status->text, "Администратор вошёл");
  ExpectLogHoldsNone({"adm-tok-77", testing_authoring::kCode});
}

TEST_F(AdminScriptTest, IdentityLoginSendsThePasswordGrantAndTakesTheAccessToken) {
  LogInWithIdentity("id-tok-5");
  auto sent = RequestsTo("POST", "/auth/realms/pictavo/protocol/openid-connect/token");
  ASSERT_EQ(sent.size(), 1u);
  // Compared as one string, so the order of the form fields counts as well as their values.
  EXPECT_EQ(sent[0].body,
            "grant_type=password&client_id=pictavo-server&username=editor-nina&password=s3cret-pass-9");
  EXPECT_EQ(sent[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(admin->access_token, "id-tok-5");
  // The token from access_token is also stored under the other server's field name, so code
  // reading either one finds it.
  EXPECT_EQ(admin->userToken.accessToken, "id-tok-5");
  EXPECT_EQ(admin->userToken.expires_in, 3600);
  ExpectLogHoldsNone({"id-tok-5", testing_authoring::kUser, testing_authoring::kPassword});
}

TEST_F(AdminScriptTest, IdentityLoginRefusedShowsTheServersMessage) {
  scripted.Reply("POST", "/auth/realms/pictavo/protocol/openid-connect/token", 400,
                 R"({"error":"invalid_grant","title":"Bad login","message":"Wrong user or password"})");
  admin->StartTask(admin->IE_LoginAdmin());
  // Two conditions are needed: before the request is sent the status may still hold an older text,
  // and while it is under way it shows the progress text. Only when both are past is the final
  // message there.
  ASSERT_TRUE(StepUntil([&] {
    return !RequestsTo("POST", "/auth/realms/pictavo/protocol/openid-connect/token").empty() &&
           status->text != "Вход администратора…";
  }));
  EXPECT_FALSE(admin->loggedIn());
  // The message field of the reply is shown, not its title or error code.
  EXPECT_EQ(status->text, "Вход не удался: Wrong user or password");
  EXPECT_TRUE(LoggedStartingWith("HTTP/1.1 400"));
}

TEST_F(AdminScriptTest, RefusedOrUnansweredCodeRequestsSayWhyAndCreationLetsOthersLogIn) {
  int created = 0;
  admin->OnAccountCreated.Subscribe([&] { ++created; });
  struct Case {
    int status;  // 0: nothing listens
    std::string reply;
    bool create;  // CreateAdmin, else LoginAdmin
    std::string shown;
  };
  // Only the last case succeeds, which is why the account event must have fired exactly once by
  // the end.
  const std::vector<Case> cases{
      {403, R"({"title":"Forbidden","message":"Wrong administrator code"})", true,
       "Сервер отказал в создании аккаунта администратора: Wrong administrator code"},
      {404, R"({"title":"Not found","message":"User not found"})", false, "Вход не удался: User not found"},
      {0, "", true, "Сервер не отвечает: проверьте адрес и соединение"},
      {0, "", false, "Сервер не отвечает: проверьте адрес и соединение"},
      {201, R"({"username":"admin8","deviceId":"x"})", true, "Аккаунт администратора создан"},
  };
  for (const Case& c : cases) {
    // A status of 0 points the tool at a closed port, so the connection itself fails and no reply
    // is scripted.
    admin->serverUrl =
        c.status ? scripted.Url() : "http://127.0.0.1:" + std::to_string(testing_http::ClosedPort());
    if (c.status) scripted.Reply("POST", c.create ? "/users/admins" : "/users/login", c.status, c.reply);
    // Clearing the text matters: the two unanswered cases expect the same message, and the second
    // would otherwise pass on what the first left behind.
    status->Show("");
    c.create ? admin->CreateAdmin() : admin->LoginAdmin();
    ASSERT_TRUE(StepUntil([&] { return status->text == c.shown; })) << status->text;
    // Creating an account does not log in, so this holds for the successful case too.
    EXPECT_FALSE(admin->loggedIn());
  }
  EXPECT_EQ(created, 1);
}

TEST_F(AdminScriptTest, DailyUploadSendsTheFormInItsOrderWithThePictureAsPng) {
  LogInWithIdentity("id-tok-6");
  scripted.Reply("POST", "/admin-panel/rebuses/daily", 200, R"({"rebusDate":"2021-05-10"})");
  FillDailyRebus();
  admin->postImageClick();
  ASSERT_TRUE(StepUntil([&] { return status->text == "Ребус дня на 2021-05-10 загружен"; }));

  auto sent = RequestsTo("POST", "/admin-panel/rebuses/daily");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Header("Authorization"), "Bearer id-tok-6");
  // Comparing whole vectors checks the order of the parts, not just their presence.
  EXPECT_EQ(testing_authoring::PartNames(sent[0]),
            (std::vector<std::string>{"rebusWord", "coinsReward", "rebusDate", "picture"}));
  // Entered as "Кот" and sent in lower case.
  EXPECT_EQ(sent[0].parts[0].content, "кот");
  EXPECT_EQ(sent[0].parts[1].content, "50");
  EXPECT_EQ(sent[0].parts[2].content, "2021-05-10");
  EXPECT_EQ(sent[0].parts[3].filename, "screenShot.png");
  EXPECT_EQ(sent[0].parts[3].content_type, "image/png");
  // PNG is lossless, so the decoded picture must equal the source pixel for pixel.
  platform::Image png = platform::DecodeImage(sent[0].parts[3].content);
  EXPECT_EQ(png.width, 64);
  EXPECT_EQ(png.height, 48);
  EXPECT_EQ(png.pixels, testing_authoring::SolidImage(64, 48).pixels);
  EXPECT_TRUE(Logged(R"(Finished Uploading Screenshot {"rebusDate":"2021-05-10"})"));
  ExpectLogHoldsNone({"id-tok-6"});
}

TEST_F(AdminScriptTest, DailyUploadRefusedByTheServerShowsItsMessage) {
  LogInWithIdentity("id-tok-7");
  scripted.Reply("POST", "/admin-panel/rebuses/daily", 409,
                 R"({"title":"Conflict","message":"A rebus is set for 2021-05-10"})");
  FillDailyRebus();
  admin->postImageClick();
  // Waits for the beginning of the message only, so a wrong ending shows up in the exact
  // comparison below instead of as a timeout.
  ASSERT_TRUE(StepUntil([&] { return status->text.starts_with("Ребус дня не загружен"); }));
  EXPECT_EQ(status->text, "Ребус дня не загружен: A rebus is set for 2021-05-10");
  EXPECT_FALSE(LoggedStartingWith("Finished Uploading Screenshot"));
}

TEST_F(AdminScriptTest, DailyFieldsAreCheckedBeforeAnythingIsSent) {
  LogInWithIdentity("id-tok-8");
  struct Case {
    const char* answer;
    const char* prize;
    const char* date;
    bool picture;
    const char* status;
  };
  // Each row spoils one field and leaves the others valid. The prizes probe both sides of the
  // range, with 0 and 100001, and a number too large for 32 bits. The dates separate a wrong form,
  // such as 2021-5-10, from a well-formed day that does not exist, such as 29 February 2021.
  const Case cases[] = {
      {"", "50", "2021-05-10", true, "Введите слово-ответ"},
      {"cat", "50", "2021-05-10", true, "Ответ — только русские буквы, без пробелов, цифр и знаков"},
      {"кот кот", "50", "2021-05-10", true, "Ответ — только русские буквы, без пробелов, цифр и знаков"},
      {"к<b>т", "50", "2021-05-10", true, "Ответ — только русские буквы, без пробелов, цифр и знаков"},
      {"кот", "", "2021-05-10", true, "Приз — целое число монет от 1 до 100000"},
      {"кот", "0", "2021-05-10", true, "Приз — целое число монет от 1 до 100000"},
      {"кот", "1.5", "2021-05-10", true, "Приз — целое число монет от 1 до 100000"},
      {"кот", "-3", "2021-05-10", true, "Приз — целое число монет от 1 до 100000"},
      {"кот", "100001", "2021-05-10", true, "Приз — целое число монет от 1 до 100000"},
      {"кот", "99999999999", "2021-05-10", true, "Приз — целое число монет от 1 до 100000"},
      {"кот", "50", "2021-5-10", true, "Дата — в виде гггг-ММ-дд, например 2021-04-19"},
      {"кот", "50", "10.05.2021", true, "Дата — в виде гггг-ММ-дд, например 2021-04-19"},
      {"кот", "50", "2021-02-29", true, "Такой даты нет: 2021-02-29"},
      {"кот", "50", "2021-13-01", true, "Такой даты нет: 2021-13-01"},
      {"кот", "50", "2021-05-10", false, "Выберите картинку ребуса дня"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + " " + c.prize + " " + c.date);
    admin->answer = c.answer;
    admin->prize = c.prize;
    admin->dateRebusl = c.date;
    admin->rebusSprite =
        c.picture ? PictavoNewMode::MakePicture(testing_authoring::SolidImage(8, 8)) : nullptr;
    admin->postImageClick();
    // Read without stepping a frame, so the checks have to run inside postImageClick itself.
    EXPECT_EQ(status->text, c.status);
  }
  StepFor(std::chrono::milliseconds(50));
  // The login has already sent a request, so only the upload path is expected to be empty.
  EXPECT_TRUE(RequestsTo("POST", "/admin-panel/rebuses/daily").empty());
  // 2024 is a leap year, so the day refused for 2021 is accepted here.
  EXPECT_EQ(PictavoNewMode::CheckDailyDate("2024-02-29"), "");
  EXPECT_EQ(PictavoNewMode::CheckDailyPrize("007"), "");
  // Leading zeros pass the check and are dropped from the text: "007" gives "7".
  EXPECT_EQ(PictavoNewMode::PrizeText("007"), "7");
}

TEST_F(AdminScriptTest, DailyUploadBeforeALoginIsRefused) {
  FillDailyRebus();
  admin->postImageClick();
  // The refusal comes within the click, before any frame.
  EXPECT_EQ(status->text, "Сначала войдите как администратор");
  StepFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(scripted.Requests().empty());
}

TEST_F(AdminScriptTest, WithoutCredentialsTheToolSaysSoAndSendsNothing) {
  admin->credentials = AdminCredentials{};
  admin->CreateAdmin();
  EXPECT_EQ(status->text, "Код администратора не задан: аккаунт не создать");
  admin->LoginAdmin();
  EXPECT_EQ(status->text, "Код администратора не задан: вход по коду невозможен");
  // The task reports the missing user and password before its first wait, so the text is there as
  // soon as StartTask returns.
  admin->StartTask(admin->IE_LoginAdmin());
  EXPECT_EQ(status->text, "Не заданы пользователь и пароль администратора");
  FillDailyRebus();
  admin->postImageClick();
  // The tool is not logged in either, but missing credentials are reported ahead of the request to
  // log in.
  EXPECT_EQ(status->text, PictavoNewMode::kReadOnlyStatus);
  // 70 frames are about 1.17 s, longer than the delay before an account is created. The real-time
  // pause after them would let a request reach the server.
  for (int i = 0; i < 70; ++i) Frame();  // past any 1 s wait
  StepFor(std::chrono::milliseconds(100));
  EXPECT_TRUE(scripted.Requests().empty());
}

TEST(AdminCredentialsTest, UploadsNeedACodeOrAUserWithAPasswordAndTheBoxSideFallsBackToTheCode) {
  struct Case {
    AdminCredentials credentials;
    bool canUpload;
    const char* boxSideId;
    bool readOnlyStatus;
  };
  // The credentials are listed as code, user, password and box identifier. A user without a
  // password cannot upload, and a box identifier alone does not permit it either. A box identifier
  // of its own wins over the fallback, which joins "dev" and "123456" into "dev123456".
  const Case cases[] = {
      {{}, false, "", true},
      {{"", "nina", "", ""}, false, "", true},
      {{"", "nina", "pw", ""}, true, "", false},
      {{"123456", "", "", ""}, true, "dev123456", false},
      {{"123456", "", "", "box-7"}, true, "box-7", false},
      {{"", "", "", "box-7"}, false, "box-7", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boxSideId);
    EXPECT_EQ(PictavoNewMode::CanUpload(c.credentials), c.canUpload);
    EXPECT_EQ(PictavoNewMode::BoxSideId(c.credentials, "dev"), c.boxSideId);
    const std::string text = PictavoNewMode::CredentialsStatus(c.credentials);
    // Only the beginning is compared, because the status may go on with a second remark, as the
    // check after the loop shows for empty credentials.
    EXPECT_EQ(text.starts_with(PictavoNewMode::kReadOnlyStatus), c.readOnlyStatus) << text;
  }
  EXPECT_NE(PictavoNewMode::CredentialsStatus({}).find(PictavoNewMode::kNoBoxIdStatus), std::string::npos);
}

TEST(AdminCredentialsTest, EveryCredentialIsMaskedOnceRead) {
  // The result is dropped on purpose; the test is about the side effect of registering the four
  // values for masking.
  PictavoNewMode::CredentialsFromSettings({"814205", "editor-olga", "pw-olga-31", "box-id-olga"});
  EXPECT_EQ(platform::MaskSecrets("814205 editor-olga pw-olga-31 box-id-olga"), "*** *** *** ***");
}

TEST_F(AdminScriptTest, SetUpGivesEveryPartItsSettingsAndSaysWhenUploadsAreOff) {
  platform::Settings settings;
  settings.serverUrl = "http://game.test";
  settings.authServerUrl = "http://id.test";
  settings.boxHost = "http://box.test";
  engine::GameObject* root = engine::GameObject::Create("Tool");
  PictavoNewMode::AdminToolParts parts{
      root->AddComponent<AdminScript>(), root->AddComponent<PictavoNewMode::PostMessage>(),
      root->AddComponent<PictavoNewMode::NewDataToPOST>(),
      root->AddComponent<PictavoNewMode::PictureChooser>(), root->AddComponent<AuthoringStatus>()};

  // The first round has no credentials, so the tool must come up read-only, with an empty box
  // identifier and a status that says so.
  PictavoNewMode::SetUpAdminTool(settings, "/pictures", parts);
  EXPECT_TRUE(parts.newData->readOnly);
  EXPECT_EQ(parts.postMessage->ID, "");
  EXPECT_EQ(parts.status->text, PictavoNewMode::CredentialsStatus({}));
  EXPECT_EQ(parts.pictureChooser->picturesFolder, "/pictures");

  // The same parts are set up a second time, so the call must also undo the read-only flag and the
  // status text of the first round.
  settings.admin = {"731904", "", "", ""};
  PictavoNewMode::SetUpAdminTool(settings, "", parts);
  EXPECT_FALSE(parts.newData->readOnly);
  EXPECT_EQ(parts.adminScript->serverUrl, "http://game.test");
  EXPECT_EQ(parts.adminScript->authServerUrl, "http://id.test");
  EXPECT_EQ(parts.adminScript->credentials.code, "731904");
  EXPECT_EQ(parts.postMessage->host, "http://box.test");
  // No box identifier is given, so it falls back to the device identifier followed by the code.
  EXPECT_EQ(parts.postMessage->ID, platform::DeviceId() + "731904");
  EXPECT_EQ(parts.status->text, "");
  // Setting up the tool also registers the code for masking.
  EXPECT_EQ(platform::MaskSecrets("code 731904"), "code ***");
}

}  // namespace
