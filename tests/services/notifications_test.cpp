/*
 * Covers push notifications and their coin rewards, the leaderboard, the information panel, local
 * notification flags, analytics start-up, the on-screen error log and the table of analytics
 * events. Tests that need components build a small scene through LoadScene(), feed the local
 * services an answer or a message, and then look at saved values, captured log lines, recorded
 * events or label texts. Taking the log or the events empties them, so several tests take once
 * just to drop what came before. The parsing and table tests need no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "core/coins.h"
#include "core/prefs_keys.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "platform/device.h"
#include "platform/log.h"
#include "services/analytics_events.h"
#include "services/analytics_init.h"
#include "services/error_logs_displayer.h"
#include "services/info_links.h"
#include "services/local_notifications.h"
#include "services/push_notifications.h"
#include "services/social_service.h"
#include "tests/services/services_fixture.h"

namespace rebus {
namespace {

using Names = std::vector<std::string>;

// Compares whole lines, so a logged line with anything before or after the expected text does not
// count.
bool Has(const Names& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PushReward, TheAmountIsTheFirstRunOfDigitsWithAnOptionalMinus) {
  // In "a12b34" the first run of digits is 12 and the rest is ignored. In "--5" the minus next to
  // the digit counts, giving -5, while in "- 5" the space parts it from the digit, giving 5.
  // 99999999999 does not fit an int and gives 0, whereas 2147483647 is the largest value that
  // still fits.
  const struct {
    const char* value;
    int amount;
  } cases[] = {{"50", 50},   {"+50", 50},    {"-20", -20},       {"coins", 0},
               {"", 0},      {"a12b34", 12}, {"--5", -5},        {"- 5", 5},
               {"x-7y", -7}, {"0050", 50},   {"99999999999", 0}, {"2147483647", INT_MAX}};
  for (const auto& c : cases) EXPECT_EQ(PushRewardAmount(c.value), c.amount) << c.value;
}

class PushTest : public ServicesTest {
 protected:
  void SetUp() override {
    // Saved before the scene is built, so the Coins counter and the rewards start from a balance
    // of 100.
    prefs().SetInt(keys::kMoney, 100);
    LoadScene([] {
      engine::GameObject* counter = engine::GameObject::Create("CoinTxt");
      counter->AddComponent<engine::TextMesh>();
      counter->AddComponent<Coins>();
      engine::GameObject::Create("PushNotifications")->AddComponent<PushNotifications>()->appId =
          "5c6e9f04-2b7d-4e18-9a3c-d06f15b8e271";
    });
    headless.Frames(1);
    push = engine::FindObjectOfType<PushNotifications>();
    // These are static members and outlive the scene, so without a reset a reward from an earlier
    // test could be mistaken for one from this test.
    PushNotifications::reward = 0;
    PushNotifications::rewardedNotification = false;
    PushNotifications::userID.clear();
  }
  // std::nullopt stands for a notification that carries no data at all, which is a different case
  // from an empty map.
  bool Open(std::optional<std::map<std::string, std::string>> data) {
    return services.push.InjectOpened({"Подарок от Ребусов", std::move(data)});
  }
  PushNotifications* push = nullptr;
};

TEST_F(PushTest, StartsTheServiceAsksForPermissionAndKeepsThePushId) {
  EXPECT_TRUE(services.push.initialized());
  EXPECT_EQ(services.push.appId(), "5c6e9f04-2b7d-4e18-9a3c-d06f15b8e271");
  EXPECT_TRUE(Has(TakeLog(), "push permission: true"));
  // Drops the events of the start-up, so the check below sees the subscription event alone.
  TakeEvents();
  ASSERT_TRUE(services.push.InjectSubscription({"a1b2c3", true}));
  EXPECT_EQ(PushNotifications::userID, "a1b2c3");
  EXPECT_EQ(TakeEvents(), Names{"custom:user ID a1b2c3"});
}

TEST_F(PushTest, AnOpenedRewardNotificationGrantsItsCoinsOnce) {
  // The digits are picked out of the text around them: "+50 монет" gives 50, and 100 + 50 makes
  // the saved balance and the counter both 150.
  ASSERT_TRUE(Open(std::map<std::string, std::string>{{"givetousermonet", "+50 монет"}}));
  EXPECT_EQ(PushNotifications::reward, 50);
  EXPECT_TRUE(PushNotifications::rewardedNotification);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 150);
  EXPECT_EQ(engine::FindObject("CoinTxt")->GetComponent<engine::TextMesh>()->text, "150");

  Open(std::map<std::string, std::string>{{"givetousermonet", "-30"}});
  // The parsed amount is kept with its sign even though nothing is taken from the balance.
  EXPECT_EQ(PushNotifications::reward, -30);
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 150) << "a negative amount takes nothing";

  TakeLog();
  Open(std::nullopt);
  EXPECT_TRUE(Has(TakeLog(), "[HandleNotificationOpened] Additional Data == null"));
  EXPECT_EQ(prefs().GetInt(keys::kMoney), 150);
}

TEST_F(PushTest, ADailyRebusNotificationOpensTheDailyRebusOnceItIsUnlocked) {
  int started = 0;
  bool selector = false;
  // Hooks for the two things this scene does not have: the mode selector and the start of the
  // daily rebus. Both capture locals by reference, so a test can switch the selector on between
  // notifications.
  push->modeSelectorPresent = [&] { return selector; };
  push->startDailyRebus = [&] { ++started; };
  const std::map<std::string, std::string> daily{{"daily_rebus", "1"}};

  // Three openings walk through the conditions. Without a selector nothing starts, though the
  // notification is still marked; with a selector but no finished tutorial just a log line
  // appears; with both, the rebus starts once.
  Open(daily);  // no mode selector on screen
  EXPECT_TRUE(PushNotifications::rewardedNotification);
  EXPECT_EQ(started, 0);
  selector = true;
  TakeLog();
  Open(daily);
  EXPECT_TRUE(Has(TakeLog(), "user haven't unlocked dailyRebus mode yet"));
  EXPECT_EQ(started, 0);
  prefs().SetInt(keys::kOrigModeFirstTutorial, 1);
  Open(daily);
  EXPECT_EQ(started, 1);
}

// --- leaderboard, links, local notifications, analytics start-up ---

TEST_F(ServicesTest, TheLeaderboardShowsThePlayersOwnScoreOnceSignedIn) {
  LoadScene([] { engine::GameObject::Create("Social")->AddComponent<SocialService>(); });
  // The player's line on the board comes from this saved score until ReportScore() gives a higher
  // one.
  prefs().SetInt("score", 4500);
  std::vector<LeaderboardEntry> shown;
  // Copies the lines on every showing, so shown holds what the latest call displayed.
  services.gameService.onShowLeaderboard = [&](const std::vector<LeaderboardEntry>& lines) { shown = lines; };
  SocialService* social = SocialService::instance;
  ASSERT_NE(social, nullptr);
  social->onShowLeaderboard();
  EXPECT_EQ(services.gameService.shownCount(), 0) << "ignored before sign-in";

  // The answer is set before onConnect() asks for it. A refused sign-in leaves Connect false and
  // can simply be tried again.
  services.gameService.SetSignInAnswer(false);
  social->onConnect();
  EXPECT_FALSE(social->Connect);
  services.gameService.SetSignInAnswer(true);
  TakeLog();
  social->onConnect();
  EXPECT_TRUE(social->Connect);
  EXPECT_TRUE(Has(TakeLog(), "Authentication successful"));
  social->onShowLeaderboard();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].score, 4500);
  EXPECT_EQ(shown[0].rank, 1);
  services.gameService.ReportScore(9000);
  social->onShowLeaderboard();
  EXPECT_EQ(shown[0].score, 9000);
}

TEST_F(ServicesTest, TheInformationPanelReplacesTheSettingsAndOpensItsLinks) {
  LoadScene([] {
    auto* links = engine::GameObject::Create("Info")->AddComponent<InfoLinks>();
    links->infoPanel = engine::GameObject::Create("InfoPanel");
    // Starts as in play, with the settings visible and the information panel hidden, so that
    // ShowInfoPanel() has to switch both.
    links->infoPanel->SetActive(false);
    links->settingsPanel = engine::GameObject::Create("Setting");
    links->socialLink = "https://example.com/social/rebus";
    links->makerLink = "https://example.com/maker";
    links->creditsLink = "https://example.com/credits";
  });
  auto* links = engine::FindObjectOfType<InfoLinks>();
  links->ShowInfoPanel();
  EXPECT_TRUE(links->opened);
  EXPECT_TRUE(links->infoPanel->activeSelf());
  EXPECT_FALSE(links->settingsPanel->activeSelf());
  links->OnSocialPage();
  links->OnVelmora();
  links->OnImageCredits();
  // The service lists opened links in order, so this also shows that each button opens its own
  // link and not a neighbour's.
  EXPECT_EQ(services.ads.openedLinks(), (Names{"https://example.com/social/rebus",
                                               "https://example.com/maker", "https://example.com/credits"}));
  links->HideInfopanel();
  EXPECT_FALSE(links->opened);
  EXPECT_FALSE(links->infoPanel->activeSelf());
  EXPECT_TRUE(links->settingsPanel->activeSelf());
}

TEST(LocalNotifications, SchedulingOnlyClearsTheOneShotFlags) {
  // Here p1 is false from the start and p3 is true, and after both calls the two are false.
  // PushAndroid starts with its three flags set, which lets the test see that WeekPush2() clears
  // p2 and leaves the others alone.
  LocalPushNotifAI local;
  EXPECT_FALSE(local.p1);
  EXPECT_TRUE(local.p3);
  local.DailyPush(60);
  local.WeekPush1(60);
  EXPECT_FALSE(local.p3);
  EXPECT_FALSE(local.p1);
  PushAndroid android;
  EXPECT_TRUE(android.p1 && android.p2 && android.p3);
  android.WeekPush2(60);
  EXPECT_FALSE(android.p2);
  EXPECT_TRUE(android.p1 && android.p3);
}

TEST_F(ServicesTest, AnalyticsStartUpTiesTheAnalyticsUserToThisDevice) {
  // Set before the scene loads, so the check proves that start-up replaces an existing user id and
  // does not merely fill an empty one.
  services.analytics.SetUserId("someone-else");
  LoadScene([] { engine::GameObject::Create("Analytics")->AddComponent<AnalyticsInit>(); });
  headless.Frames(1);
  EXPECT_EQ(services.analytics.CurrentUserId(), platform::DeviceId());
  EXPECT_TRUE(services.analytics.collectionEnabled());
  TakeLog();
  engine::FindObjectOfType<AnalyticsInit>()->GetAdsId();
  // The two spaces and the capitalised False belong to the line, as Has() compares it whole.
  EXPECT_TRUE(Has(TakeLog(), "advertisingId  False no advertising identifier on this device"));
}

// --- the on-screen error log ---

TEST_F(ServicesTest, TheErrorLogShowsWhatPassesItsFilterAndNothingWithAnExcludedWord) {
  LoadScene([] {
    engine::GameObject* object = engine::GameObject::Create("ErrorLog");
    auto* log = object->AddComponent<ErrorLogsDisplayer>();
    log->label = object->AddComponent<engine::TextMesh>();
    // Drops an entry if the word is in its message or in its stack text. Both ways are tried
    // below, with "socket closed" and with "in socket.cpp".
    log->excludeWithWords = {"socket"};
  });
  auto* log = engine::FindObjectOfType<ErrorLogsDisplayer>();
  const struct {
    LogType type;
    bool shown;
  } cases[] = {{LogType::Log, false},
               {LogType::Warning, false},
               {LogType::Assert, false},
               {LogType::Error, true},
               {LogType::Exception, true}};
  for (const auto& c : cases) {
    // Cleared for each case, because a shown entry stays on the label and would make the next,
    // filtered one look shown.
    log->label->text.clear();
    log->HandleLog("boom", "at Main()", c.type);
    EXPECT_EQ(!log->label->text.empty(), c.shown) << LogTypeName(c.type);
  }
  log->HandleLog("boom", "at Main()", LogType::Error);
  // A shown entry replaces the label's text. The loop ended with an exception on the label, and
  // nothing of it is left here.
  EXPECT_EQ(log->label->text, "-----\nError: boom in at Main()-----\n");
  log->HandleLog("socket closed", "", LogType::Error);
  log->HandleLog("closed", "in socket.cpp", LogType::Error);
  EXPECT_EQ(log->label->text, "-----\nError: boom in at Main()-----\n");

  // The game's own log lines: a failure the engine caught is an exception and is shown.
  platform::Log("a plain line");
  // Lines from platform::Log reach the displayer while a frame runs, so the label is checked after
  // one.
  headless.Frames(1);
  EXPECT_EQ(log->label->text, "-----\nError: boom in at Main()-----\n");
  platform::Log("tween callback failed");
  headless.Frames(1);
  // A line from the log has no stack text, which is why nothing stands between "in " and the
  // closing dashes.
  EXPECT_EQ(log->label->text, "-----\nException: tween callback failed in -----\n");
  EXPECT_EQ(ClassifyLogLine("scene build failed: bad tree"), LogType::Exception);
}

// --- the table of analytics events ---

TEST(AnalyticsTable, EveryEventOfTheGameFitsItsRowAndOthersFitNone) {
  // Rows match by pattern where a name carries a number, a date or a user id. An empty id fits
  // too, as in "UserID__number_of_mistakes..." and "user ID ".
  const struct {
    const char* name;
    AnalyticsSink sink;
    const char* sender;
  } sent[] = {
      {"User_won_in_fortune_1000", AnalyticsSink::Main, "WheelControllerNew"},
      {"User_watched_Rewarded_ADS", AnalyticsSink::Main, "AdsAI"},
      {"User_watched_rewarded_ad_for_Fortune", AnalyticsSink::Main, "WatchAdForCoins"},
      {"user_started_stage_12", AnalyticsSink::Main, "MapController"},
      {"User_unlocked_new_stage_Stages_3", AnalyticsSink::Main, "MapController"},
      {"UserID__number_of_mistakes_in_rebus_0_pictavo_number_1_number_of_rebus_0", AnalyticsSink::Main,
       "NewGameManager"},
      {"UserID_a1b2_score_in_rebus_1000_pictavo_number_1_number_of_rebus_8", AnalyticsSink::Main,
       "NewGameManager"},
      {"Number_of_completed_rebus_by_User_9", AnalyticsSink::Main, "NewGameManager"},
      {"User_completed_daily_rebus_21-05-03", AnalyticsSink::Main, "daily rebus controller"},
      {"Rate Us pressed", AnalyticsSink::Custom, "AdsAI"},
      {"user ID ", AnalyticsSink::Custom, "PushNotifications"},
      {"User Log in", AnalyticsSink::Social, "MapController"},
  };
  for (const auto& e : sent) {
    const AnalyticsEventInfo* row = FindAnalyticsEvent(e.name, e.sink);
    // Asserted and not just expected, because the next line reads through the pointer.
    ASSERT_NE(row, nullptr) << e.name;
    EXPECT_EQ(row->sender, e.sender) << e.name;
  }
  // Near misses: a missing number, a word in place of the number, something added to a fixed name,
  // and a score name that stops short of its full form.
  for (const char* name :
       {"User_won_in_fortune_", "User_won_in_fortune_ten", "user_started_stage_",
        "Number_of_completed_rebus_by_User_", "level_complete_2", "UserID_x_score_in_rebus_1"}) {
    EXPECT_EQ(FindAnalyticsEvent(name, AnalyticsSink::Main), nullptr) << name;
  }
  EXPECT_EQ(FindAnalyticsEvent("Rate Us pressed", AnalyticsSink::Main), nullptr) << "sent to the custom sink";
  // A change to the number of rows in the table has to be followed here.
  EXPECT_EQ(AnalyticsEventTable().size(), 29u);
}

}  // namespace
}  // namespace rebus
