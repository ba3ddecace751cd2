/*
 * Tests the driver by sending it one-line JSON commands and checking both its replies and their
 * effects on the engine, the platform layer and the service doubles. The fixture registers two
 * small scenes and loads the menu through the driver itself, so each test starts from the same
 * objects. Ok and Error send a line, check the reply's "ok" flag and hand back the reply or its
 * error text. Click and submit counts live in one global that the scene's handlers write to, and
 * SetUp clears it. Process-wide switches for network and clock are put back in TearDown, or they
 * would leak into the next test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/rebus/driver.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/player_prefs.h"
#include "engine/scene_manager.h"
#include "engine/scroll_rect.h"
#include "engine/signal.h"
#include "engine/sprite_renderer.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/text_mesh.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "services/ad_reward_events.h"
#include "services/service_ports.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace engine;

// Counts how often the scene's controls were used.
struct Counters {
  // Also counts the clicks of the "Far" button that one test adds.
  int okClicks = 0;
  int coveredClicks = 0;
  // Counts closings of the answer field's keyboard, which Enter brings about.
  int submits = 0;
};
// Global because BuildMenu is registered as a plain function and its handlers keep pointers to
// these fields. Clearing by assignment keeps those addresses valid.
Counters counters;

// The click handler keeps the pointer `clicks`, so the counter must outlive the button.
GameObject* MakeButton(const char* name, GameObject* parent, Vec3 at, int* clicks) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform().SetLocalPosition(at);
  // 0.5 and 0.25 are exact in binary, so the colour can be compared with parsed JSON for equality.
  object->AddComponent<SpriteRenderer>("btn")->color = Color(0.5f, 0.25f, 1, 1);
  // One unit square: a touch hits up to 0.5 from the centre in x and y.
  object->AddComponent<BoxCollider>(Vec3(1, 1, 0.2f));
  object->AddComponent<Button>()->onClick.Subscribe([clicks] { ++*clicks; });
  return object;
}

// The menu: a button, a covered button, an answer field, an inactive branch, two objects of one name.
void BuildMenu() {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* ok = MakeButton("Ok", canvas, {-2, 0, 0}, &counters.okClicks);
  // A colour unlike the sprite's, so that a reply mixing up "color" and "textColor" would be
  // noticed.
  ok->AddComponent<TextMesh>("Готово")->color = Color(0, 0, 0, 1);
  MakeButton("Covered", canvas, {2, 0, 0}, &counters.coveredClicks);
  GameObject* blocker = GameObject::Create("Blocker", canvas);
  blocker->transform().SetLocalPosition({2, 0, -1});  // nearer the camera
  // 2 x 2 around the same centre as the 1 x 1 button, so it covers it wholly. It has no Button, so
  // a touch ends here without a click.
  blocker->AddComponent<BoxCollider>(Vec3(2, 2, 0.2f));

  GameObject* answer = GameObject::Create("Answer", canvas);
  answer->transform().SetLocalPosition({0, -3, 0});
  answer->AddComponent<BoxCollider>(Vec3(4, 1, 0.2f));
  auto* label = answer->AddComponent<TextMesh>();
  auto* input = answer->AddComponent<TextInput>();
  // Ties the typed text to the TextMesh, where the tree command reads it as "text".
  input->label = label;
  input->OnKeyboardClosed.Subscribe([] { ++counters.submits; });

  GameObject* hidden = GameObject::Create("Hidden", canvas);
  // Switches off the branch, not the item in it: the item below stays active itself but is
  // inactive in the hierarchy.
  hidden->SetActive(false);
  GameObject::Create("Item", hidden);
  GameObject::Create("Item", canvas)->transform().SetLocalScale({2, 2, 1});

  // The object outlives scene loads, so building the menu a second time must not add another one.
  if (FindObject("AudioM") == nullptr) DontDestroyOnLoad(GameObject::Create("AudioM"));
}

// Owns a whole engine with a headless backend, local services and the driver under test. SetUp
// leaves the menu loaded, the counters at zero and the captured log empty.
class DriverCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    counters = {};
    engine.SetPrefs(PlayerPrefs::Open(""));
    SceneManager::Register(1, "menu", BuildMenu);
    SceneManager::Register(2, "map", [] { GameObject::Create("Controller"); });
    // A fatal check: if the menu does not load, the test body is not run against missing objects.
    ASSERT_TRUE(Send(R"({"cmd":"load_scene","index":1})")["ok"]);
    // Throws away what was logged during loading, so the log test sees its own lines alone.
    platform::TakeCapturedLog();
  }
  void TearDown() override {
    platform::SetNetworkOverride(std::nullopt);
    platform::SetHttpTransportOnline(true);
    platform::ResetDeviceClock();
    platform::SetTimeZoneOverride(std::nullopt);
  }

  // Sends one line and parses the answer. The protocol is one reply per line, so a line break
  // inside a reply would split it for the reader.
  Json Send(const std::string& line) {
    const std::string reply = driver.HandleLine(line);
    EXPECT_EQ(reply.find('\n'), std::string::npos) << reply;
    return Json::parse(reply);
  }
  // A failed check is recorded but does not stop the test, and the message shows both the command
  // and the reply.
  Json Ok(const std::string& line) {
    Json reply = Send(line);
    EXPECT_EQ(reply["ok"], true) << line << " -> " << reply.dump();
    return reply;
  }
  // Gives "" when the reply has no "error", so a comparison with the expected text still fails
  // cleanly.
  std::string Error(const std::string& line) {
    Json reply = Send(line);
    EXPECT_EQ(reply["ok"], false) << line << " -> " << reply.dump();
    return reply.value("error", "");
  }

  // Declared first because the backend and the driver hold on to it: members are built in this
  // order and destroyed in reverse.
  Engine engine;
  HeadlessBackend headless{engine};
  rebus::LocalServices services;
  rebus::Driver driver{engine, headless, services, {}};
};

TEST_F(DriverCommands, TreeDescribesObjectsAsTheyAreOnScreen) {
  Json tree = Ok(R"({"cmd":"tree"})")["tree"];
  std::vector<std::string> roots;
  for (const auto& root : tree) roots.push_back(root["name"]);
  EXPECT_EQ(roots,
            (std::vector<std::string>{"Main Camera", "Canvas", "AudioM"}));  // persistent roots included

  // With a path the tree is still an array, and its first element is the named object.
  Json ok = Ok(R"({"cmd":"tree","path":"Canvas/Ok"})")["tree"][0];
  EXPECT_EQ(ok["path"], "Canvas/Ok");
  EXPECT_EQ(ok["position"], Json::parse("[-2.0,0.0,0.0]"));
  EXPECT_EQ(ok["worldPosition"], Json::parse("[-2.0,0.0,0.0]"));
  // Listed in the order they were added: three by MakeButton, then the text by BuildMenu.
  EXPECT_EQ(ok["components"], Json::parse(R"(["SpriteRenderer","BoxCollider","Button","TextMesh"])"));
  EXPECT_EQ(ok["clickable"], true);
  EXPECT_EQ(ok["text"], "Готово");
  EXPECT_EQ(ok["sprite"], "btn");
  EXPECT_EQ(ok["color"], Json::parse("[0.5,0.25,1.0,1.0]"));
  EXPECT_EQ(ok["textColor"], Json::parse("[0.0,0.0,0.0,1.0]"));

  // A path reaches into inactive branches too, and the two flags tell the object's own state from
  // its parents'.
  Json hiddenItem = Ok(R"({"cmd":"tree","path":"Canvas/Hidden/Item"})")["tree"][0];
  EXPECT_EQ(hiddenItem["active"], true);
  EXPECT_EQ(hiddenItem["activeInHierarchy"], false);
  // A collider alone does not make an object clickable.
  EXPECT_EQ(Ok(R"({"cmd":"tree","path":"Canvas/Blocker"})")["tree"][0]["clickable"], false);
  EXPECT_EQ(Ok(R"({"cmd":"tree","path":"Canvas/Item"})")["tree"][0]["scale"], Json::parse("[2.0,2.0,1.0]"));

  // Inactive objects are found as well. "Hidden" was created before the second "Item", so its
  // child comes first.
  EXPECT_EQ(Ok(R"({"cmd":"find","name":"Item"})")["paths"],
            Json::parse(R"(["Canvas/Hidden/Item","Canvas/Item"])"));
  EXPECT_EQ(Ok(R"({"cmd":"find","name":"Nothing"})")["paths"], Json::array());
  EXPECT_EQ(Error(R"({"cmd":"tree","path":"Canvas/Missing"})"), "no object at \"Canvas/Missing\"");
}

TEST_F(DriverCommands, TapPressesWhatAFingerWouldHit) {
  Json reply = Ok(R"({"cmd":"tap","path":"Canvas/Ok"})");
  EXPECT_EQ(reply["hit"], "Canvas/Ok");
  EXPECT_EQ(reply["clicked"], true);
  EXPECT_EQ(counters.okClicks, 1);

  // The tap goes to the place of the named object, not to the object itself. The blocker is nearer
  // the camera and takes it, which is a valid result and not an error.
  reply = Ok(R"({"cmd":"tap","path":"Canvas/Covered"})");
  EXPECT_EQ(reply["hit"], "Canvas/Blocker");
  EXPECT_EQ(reply["clicked"], false);
  EXPECT_EQ(counters.coveredClicks, 0);

  // 0.3 left of and 0.4 above the centre at (-2, 0), so still inside the half unit.
  reply = Ok(R"({"cmd":"tap_at","x":-2.3,"y":0.4})");
  EXPECT_EQ(reply["hit"], "Canvas/Ok");
  EXPECT_EQ(counters.okClicks, 2);
  // On the screen, whose half height is 6.4, but over nothing: the hit is null and the command
  // still succeeds.
  reply = Ok(R"({"cmd":"tap_at","x":0,"y":5})");
  EXPECT_TRUE(reply["hit"].is_null());
  EXPECT_EQ(reply["clicked"], false);

  // A button the scene made not interactable takes the touch but does not click.
  FindObject("Canvas/Ok")->GetComponent<Button>()->interactable = false;
  // "clickable" follows the interactable flag, not just the presence of a Button.
  EXPECT_EQ(Ok(R"({"cmd":"tree","path":"Canvas/Ok"})")["tree"][0]["clickable"], false);
  reply = Ok(R"({"cmd":"tap","path":"Canvas/Ok"})");
  EXPECT_EQ(reply["hit"], "Canvas/Ok");
  EXPECT_EQ(reply["clicked"], false);
  EXPECT_EQ(counters.okClicks, 2);

  EXPECT_EQ(Error(R"({"cmd":"tap","path":"Canvas/Nope"})"), "no object at \"Canvas/Nope\"");
}

TEST_F(DriverCommands, TypeAndKeysGoToTheFocusedField) {
  // Nothing has the focus right after the menu is loaded.
  EXPECT_EQ(Error(R"({"cmd":"type","text":"КОТ"})"), "no text input is focused");
  // The answer field has no Button, yet a tap that focuses a TextInput is reported as a click.
  Json tap = Ok(R"({"cmd":"tap","path":"Canvas/Answer"})");
  EXPECT_EQ(tap["clicked"], true);
  EXPECT_EQ(Ok(R"({"cmd":"type","text":"КОТ"})")["text"], "КОТ");
  // Removes a whole letter: each Cyrillic letter is two bytes in UTF-8, so cutting one byte would
  // leave broken text.
  Ok(R"({"cmd":"key","key":"backspace"})");
  EXPECT_EQ(Ok(R"({"cmd":"tree","path":"Canvas/Answer"})")["tree"][0]["text"], "КО");
  // Closes the keyboard, which raises OnKeyboardClosed and so adds one submit.
  Ok(R"({"cmd":"key","key":"enter"})");
  EXPECT_EQ(counters.submits, 1);
  EXPECT_EQ(Error(R"({"cmd":"type","text":"Т"})"), "no text input is focused");  // Enter closed the keyboard
  EXPECT_EQ(Error(R"({"cmd":"key","key":"f1"})"), "\"key\" must be \"enter\", \"back\" or \"backspace\"");
}

TEST_F(DriverCommands, LoadSceneByIndexOrNameKeepsPersistentRoots) {
  // Loading by name answers with the index as well, so either one identifies the scene.
  Json reply = Ok(R"({"cmd":"load_scene","name":"map"})");
  EXPECT_EQ(reply["index"], 2);
  EXPECT_EQ(reply["name"], "map");
  // AudioM was marked to survive loads, while Canvas below is gone with the menu.
  EXPECT_EQ(Ok(R"({"cmd":"find","name":"AudioM"})")["paths"], Json::parse(R"(["AudioM"])"));
  EXPECT_EQ(Ok(R"({"cmd":"find","name":"Canvas"})")["paths"], Json::array());
  reply = Ok(R"({"cmd":"scene"})");
  EXPECT_EQ(reply["index"], 2);

  EXPECT_EQ(Error(R"({"cmd":"load_scene","index":7})"), "unknown scene 7");
  EXPECT_EQ(Error(R"({"cmd":"load_scene","name":"nowhere"})"), "unknown scene \"nowhere\"");
  // The two failed loads left the current scene in place.
  EXPECT_EQ(Ok(R"({"cmd":"scene"})")["index"], 2);
}

TEST_F(DriverCommands, AdvanceAndFramesStepTheSimulatedClock) {
  const double start = Ok(R"({"cmd":"scene"})")["time"];
  const double afterHalf = Ok(R"({"cmd":"advance","seconds":0.5})")["time"];
  // A tolerance, because the time is a floating-point value that may be summed from frame steps.
  EXPECT_NEAR(afterHalf - start, 0.5, 1e-9);
  const std::uint64_t frame = Ok(R"({"cmd":"scene"})")["frame"];
  EXPECT_EQ(Ok(R"({"cmd":"frames","count":3})")["frame"], frame + 3);
  // Zero is a valid count and steps nothing.
  EXPECT_EQ(Ok(R"({"cmd":"frames","count":0})")["frame"], frame + 3);
}

TEST_F(DriverCommands, BadLinesAnswerAnErrorAndTheDriverGoesOn) {
  // Each bad line is paired with the full error text, so changing a message in the driver means
  // changing it here. The integer 3000000000 is there because it lies above the 32-bit limit of
  // 2147483647.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"{not json", "malformed JSON"},
      {"[1,2]", "a command must be a JSON object"},
      {R"({"command":"scene"})", "missing \"cmd\""},
      {R"({"cmd":42})", "missing \"cmd\""},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"advance"})", "missing \"seconds\""},
      {R"({"cmd":"advance","seconds":"1"})", "\"seconds\" must be a number"},
      {R"({"cmd":"advance","seconds":-1})", "\"seconds\" must be 0 to 86400"},
      {R"({"cmd":"frames","count":1.5})", "\"count\" must be a whole number 0 to 10000000"},
      {R"({"cmd":"load_scene"})", "give \"index\" or \"name\""},
      {R"({"cmd":"set_pref","key":"money"})", "give exactly one of \"int\", \"float\", \"string\""},
      {R"({"cmd":"set_pref","key":"money","int":1,"string":"a"})",
       "give exactly one of \"int\", \"float\", \"string\""},
      {R"({"cmd":"set_pref","key":"money","int":3000000000})", "\"int\" must be a 32-bit whole number"},
      {R"({"cmd":"set_pref","key":"money","int":2.5})", "\"int\" must be a 32-bit whole number"},
      {R"({"cmd":"set_pref","key":"","int":1})", "\"key\" must not be empty"},
      {R"({"cmd":"network","online":"yes"})", "\"online\" must be true or false"},
      {R"({"cmd":"screenshot","file":"a.png"})", "screenshots are not available in this build"},
  };
  for (const auto& c : cases) EXPECT_EQ(Error(c.line), c.error) << c.line;
  // Calls the driver directly, because Send would try to parse the empty reply as JSON.
  EXPECT_EQ(driver.HandleLine("   "), "");  // blank lines are not commands
  EXPECT_EQ(Ok(R"({"cmd":"scene"})")["index"], 1);
  // The rejected set_pref lines must not have written anything.
  EXPECT_FALSE(engine.prefs()->HasKey("money"));
}

TEST_F(DriverCommands, ALineNestedTooDeepLeavesTheDeepValueOutAndTheDriverGoesOn) {
  // The brackets balance, so the text is well formed and its depth of 50000 is the one unusual
  // thing about it.
  const std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
  // The deep member is left out as absent; the rest of the command is read and run.
  EXPECT_EQ(Ok(R"({"junk":)" + deep + R"(,"cmd":"set_pref","key":"money","int":7})")["key"], "money");
  EXPECT_EQ(engine.prefs()->GetInt("money"), 7);
  // Here the deep value is the member the command needs, so the command fails with an error about
  // "int" rather than about the whole line.
  EXPECT_EQ(Error(R"({"cmd":"set_pref","key":"money","int":)" + deep + "}"), "\"int\" must be a number");
  // With nothing around the deep array there is no object to read a command from.
  EXPECT_EQ(Error(deep), "a command must be a JSON object");
  EXPECT_EQ(Ok(R"({"cmd":"scene"})")["index"], 1);
}

TEST_F(DriverCommands, PrefsAreReadAndWrittenWithTheirTypes) {
  Ok(R"({"cmd":"set_pref","key":"money","int":100})");
  Ok(R"({"cmd":"set_pref","key":"volume","float":0.5})");
  // The value is itself JSON text: its quotes must come back unchanged and not be read as part of
  // the command.
  Ok(R"({"cmd":"set_pref","key":"OpenedBox1","string":"{\"Rebuses\":[]}"})");
  EXPECT_EQ(engine.prefs()->GetInt("money"), 100);
  // ordered_json also compares the order of members, so this checks that keys come sorted by byte
  // value, capitals first, and not in the order they were written.
  EXPECT_EQ(Ok(R"({"cmd":"prefs"})")["prefs"],
            Json::parse(R"({"OpenedBox1":{"type":"string","value":"{\"Rebuses\":[]}"},)"
                        R"("money":{"type":"int","value":100},"volume":{"type":"float","value":0.5}})"));
  EXPECT_EQ(Ok(R"({"cmd":"delete_pref","key":"money"})")["existed"], true);
  // Deleting a missing key succeeds and merely says that there was nothing to delete.
  EXPECT_EQ(Ok(R"({"cmd":"delete_pref","key":"money"})")["existed"], false);
  EXPECT_FALSE(Ok(R"({"cmd":"prefs"})")["prefs"].contains("money"));
}

TEST_F(DriverCommands, LogNetworkAndClockCommands) {
  platform::Log("first line");
  platform::Log("second line");
  EXPECT_EQ(Ok(R"({"cmd":"log"})")["lines"], Json::parse(R"(["first line","second line"])"));
  // Reading the log empties it, so a second call returns no lines.
  EXPECT_EQ(Ok(R"({"cmd":"log"})")["lines"], Json::array());

  EXPECT_EQ(Ok(R"({"cmd":"network","online":false})")["online"], false);
  EXPECT_FALSE(platform::IsNetworkReachable());
  EXPECT_EQ(Ok(R"({"cmd":"network","online":true})")["online"], true);
  EXPECT_TRUE(platform::IsNetworkReachable());

  // Lets the device clock run on the engine's simulated time, so that the advance below moves it.
  platform::SetElapsedSource([this] { return engine.time().unscaledTime; });
  Ok(R"({"cmd":"clock","now":"2021-05-03T14:30:12","utc_offset_minutes":180})");
  platform::CivilTime utc = platform::ToUtcTime(platform::Now());
  // "now" is local time: 14:30 at an offset of 180 minutes is 11:30 UTC.
  EXPECT_EQ(utc.hour, 11);
  EXPECT_EQ(utc.minute, 30);
  Ok(R"({"cmd":"advance","seconds":60})");  // the device clock runs on with simulated time
  // 14:30:12 plus 60 seconds is 14:31:12.
  EXPECT_EQ(platform::ToLocalTime(platform::Now()).minute, 31);
  EXPECT_EQ(platform::ToLocalTime(platform::Now()).hour, 14);
  // The source captures this fixture, so it must be removed before the fixture is destroyed.
  platform::SetElapsedSource({});
  EXPECT_FALSE(Error(R"({"cmd":"clock","now":"yesterday"})").empty());
  // 840 minutes is 14 hours, the largest offset accepted either way.
  EXPECT_EQ(Error(R"({"cmd":"clock","now":"2021-05-03T14:30:12","utc_offset_minutes":5000})"),
            "\"utc_offset_minutes\" must be a whole number -840 to 840");
}

TEST_F(DriverCommands, AdsDoubleMakesVideosAvailableAndCompletesThem) {
  rebus::AdRewardEvents events;
  int coins = 0;
  events.OnFreeCoinsRewardReceived.Subscribe([&] { coins += 25; });
  // Joins the ads double to the reward events: a completed "MonetReward" video raises the free
  // coins event, which adds 25.
  rebus::Ads().videoRewarded.Subscribe(
      [&](const std::string& placement) { rebus::RaiseRewardEvent(events, placement); });

  EXPECT_FALSE(rebus::Ads().IsRewardedVideoAvailable("MonetReward"));
  Json state = Ok(R"({"cmd":"ads","video":true})")["ads"];
  EXPECT_EQ(state["video"], true);
  EXPECT_TRUE(rebus::Ads().IsRewardedVideoAvailable("MonetReward"));

  // The video stays on show until the driver completes or skips it, so a test decides how it ends.
  rebus::Ads().ShowRewardedVideo("MonetReward");
  EXPECT_EQ(Ok(R"({"cmd":"ads"})")["ads"]["showing"], "MonetReward");
  state = Ok(R"({"cmd":"ads","complete":true})")["ads"];
  EXPECT_TRUE(state["showing"].is_null());
  EXPECT_EQ(state["shownVideos"], Json::parse(R"(["MonetReward"])"));
  EXPECT_EQ(coins, 25);

  // A second video can be shown without switching "video" on again.
  rebus::Ads().ShowRewardedVideo("MonetReward");
  Ok(R"({"cmd":"ads","skip":true})");
  EXPECT_EQ(coins, 25);  // closed early: no reward
  // The skip has already closed the video, so there is nothing left to complete.
  EXPECT_EQ(Error(R"({"cmd":"ads","complete":true})"), "no video is being shown");

  // Switches off one placement by itself, although videos are on in general.
  Ok(R"({"cmd":"ads","placements":{"Fortune":false}})");
  EXPECT_FALSE(rebus::Ads().IsRewardedVideoAvailable("Fortune"));
  rebus::Ads().LoadInterstitial();
  Ok(R"({"cmd":"ads","interstitial":true})");
  EXPECT_TRUE(rebus::Ads().IsInterstitialReady());
}

TEST_F(DriverCommands, AdsSetsTheNetworksFillAndTimings) {
  rebus::Ads().Start("7d1f0e3a");
  // With a load time of 2 seconds the video is first reported as loading and becomes available
  // after the advance below.
  Json state = Ok(R"({"cmd":"ads","load_seconds":2,"video_seconds":5,"video_fill":"fill"})")["ads"];
  EXPECT_EQ(state["videoFill"], "fill");
  EXPECT_EQ(state["loading"], true);
  EXPECT_EQ(state["video"], false);
  Ok(R"({"cmd":"advance","seconds":2})");
  EXPECT_EQ(Ok(R"({"cmd":"ads"})")["ads"]["video"], true);
  rebus::Ads().ShowRewardedVideo("Fortune");
  Ok(R"({"cmd":"advance","seconds":1})");
  state = Ok(R"({"cmd":"ads"})")["ads"];
  // 5 seconds less the 1 that has passed, with some room for whole frame steps.
  EXPECT_NEAR(state["secondsLeft"].get<double>(), 4, 0.02);
  EXPECT_EQ(state["ended"], false);
  // 1 + 4.1 = 5.1 seconds, just past the end of the 5-second video.
  Ok(R"({"cmd":"advance","seconds":4.1})");
  EXPECT_EQ(Ok(R"({"cmd":"ads"})")["ads"]["ended"], true);
  // A video that has ended stays open until it is closed.
  Ok(R"({"cmd":"ads","skip":true})");
  EXPECT_EQ(
      Ok(R"({"cmd":"ads","video_fill":"nofill","interstitial_fill":"error"})")["ads"]["interstitialFill"],
      "error");
  EXPECT_EQ(Error(R"({"cmd":"ads","video_fill":"lots"})"),
            "\"video_fill\" must be \"none\", \"fill\", \"nofill\" or \"error\"");
  EXPECT_EQ(Error(R"({"cmd":"ads","load_seconds":-1})"), "\"load_seconds\" must be seconds from 0 to 3600");
  Ok(R"({"cmd":"ads","load_seconds":0,"video_seconds":0,"video_fill":"none"})");
}

TEST_F(DriverCommands, AnalyticsReturnsTheEventsSinceTheLastCall) {
  rebus::Analytics().LogEvent(rebus::AnalyticsSink::Main, "user_entered_original_mode");
  rebus::Analytics().LogEvent(rebus::AnalyticsSink::Main, "level_complete", "level_complete", 4);
  Json events = Ok(R"({"cmd":"analytics"})")["events"];
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "user_entered_original_mode");
  EXPECT_EQ(events[1]["sink"], "main");
  EXPECT_EQ(events[1]["parameters"], Json::parse(R"({"level_complete":4})"));
  // Events are handed over once, as with the log.
  EXPECT_EQ(Ok(R"({"cmd":"analytics"})")["events"], Json::array());
}

TEST_F(DriverCommands, PushInjectsOpenedNotifications) {
  // Without a registered handler the command still succeeds but reports that nobody received the
  // message.
  EXPECT_EQ(Ok(R"({"cmd":"push","body":"hi"})")["delivered"], false);  // nobody initialised the service
  std::vector<rebus::PushNotification> opened;
  rebus::Push().Initialize("app", [&](const rebus::PushNotification& n) { opened.push_back(n); });
  EXPECT_EQ(Ok(R"({"cmd":"push","body":"Монеты!","data":{"givetousermonet":"+50"}})")["delivered"], true);
  Ok(R"({"cmd":"push","body":"plain"})");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].body, "Монеты!");
  EXPECT_EQ(opened[0].additionalData->at("givetousermonet"), "+50");
  // A push without "data" carries no value at all, which differs from an empty map.
  EXPECT_FALSE(opened[1].additionalData.has_value());
}

TEST_F(DriverCommands, QuitRunsQuitHandlersOnce) {
  int quits = 0;
  engine.OnQuit.Subscribe([&] { ++quits; });
  Ok(R"({"cmd":"quit"})");
  EXPECT_TRUE(driver.quit());
  EXPECT_TRUE(engine.quitting());
  std::istringstream rest(R"({"cmd":"scene"})");
  std::ostringstream out;
  // The input holds a valid command, so the empty output shows that the quit state stops Run
  // before it reads.
  driver.Run(rest, out);  // nothing more is read after quit
  EXPECT_EQ(out.str(), "");
  // Running again after the quit must not call the handlers a second time.
  EXPECT_EQ(quits, 1);
}

TEST_F(DriverCommands, OffScreenObjectsAreMarkedAndCannotBeTouched) {
  // The collider spans x 4.5 to 5.5, wholly outside the half width of 3.6.
  GameObject* far = MakeButton("Far", FindObject("Canvas"), {5, 0, 0}, &counters.okClicks);  // right of 3.6
  Json node = Ok(R"({"cmd":"tree","path":"Canvas/Far"})")["tree"][0];
  EXPECT_EQ(node["visible"], false);
  EXPECT_EQ(node["clickable"], true) << "clickable says nothing of where it is";
  EXPECT_EQ(Ok(R"({"cmd":"tree","path":"Canvas/Ok"})")["tree"][0]["visible"], true);
  // A touch outside the screen is an error, unlike a touch on empty space, which succeeds with a
  // null hit.
  EXPECT_EQ(Error(R"({"cmd":"tap","path":"Canvas/Far"})"), "(5, 0) is off the screen");
  // Just below the lower edge at -6.4.
  EXPECT_EQ(Error(R"({"cmd":"tap_at","x":0,"y":-6.5})"), "(0, -6.5) is off the screen");
  EXPECT_EQ(Error(R"({"cmd":"drag","path":"Canvas/Far","dx":-3,"dy":0})"),
            "\"Canvas/Far\" is off the screen");
  EXPECT_EQ(counters.okClicks, 0);
  // The collider now reaches to 3.7, past the edge at 3.6, but the tap aims at the centre, which
  // is inside.
  far->transform().SetLocalPosition({3.2f, 2, 0});  // its centre on screen now
  EXPECT_EQ(Ok(R"({"cmd":"tap","path":"Canvas/Far"})")["clicked"], true);
}

TEST_F(DriverCommands, TreeShowsScrollValuesAndTheCamera) {
  GameObject* area = GameObject::Create("Area", FindObject("Canvas"));
  GameObject* content = GameObject::Create("Content", area);
  auto* scroll = area->AddComponent<ScrollRect>();
  scroll->viewportSize = {7.2f, 10.f};
  // Content of 20 in a view of 10, so there is a real distance to scroll.
  scroll->SetContent(&content->transform(), {7.2f, 20.f});
  scroll->SetNormalizedPosition(0.25f);
  EXPECT_EQ(Ok(R"({"cmd":"tree","path":"Canvas/Area"})")["tree"][0]["scroll"],
            Json::parse(R"({"value":0.25,"vertical":true,"horizontal":false})"));
  // Half of the 12.8 units that the view is high.
  EXPECT_EQ(Ok(R"({"cmd":"tree","path":"Main Camera"})")["tree"][0]["orthographicSize"], 6.4);
}

TEST_F(DriverCommands, ScreenSizeCanChangeAndTheCameraFollows) {
  engine.SetScreenSize(720, 1280);
  Json screen = Ok(R"({"cmd":"screen"})");
  EXPECT_EQ(screen["width"], 720);
  EXPECT_EQ(screen["height"], 1280);
  EXPECT_EQ(screen["orthographicSize"], 6.4);
  EXPECT_TRUE(screen["camZoom"].is_null()) << "no zoom worked out yet";
  engine.prefs()->SetFloat("CamZoom", 0.5f);
  // 1080 x 1920 has the same 9:16 shape as 720 x 1280, so the visible world area does not change.
  screen = Ok(R"({"cmd":"screen","width":1080,"height":1920})");
  EXPECT_EQ(screen["width"], 1080);
  EXPECT_EQ(screen["camZoom"], 0.5);
  EXPECT_EQ(engine.screenSize().x, 1080.f);
  // The same world point is on a 1080-wide screen too: the view stays 7.2 units wide.
  EXPECT_EQ(Ok(R"({"cmd":"tap","path":"Canvas/Ok"})")["clicked"], true);
  // Width and height can be set together but not one alone.
  EXPECT_EQ(Error(R"({"cmd":"screen","width":1080})"), "missing \"height\"");
  EXPECT_EQ(Error(R"({"cmd":"screen","width":50,"height":100})"),
            "\"width\" must be a whole number 100 to 10000");
}

TEST_F(DriverCommands, AudioTellsTheMusicAndTheEffectsSinceTheLastCall) {
  engine.audio().PlayMusic("menu_theme", true, 0.8f);
  engine.audio().PlayOneShot("click");
  // Puts time between the two effects, so that their time stamps can be compared below.
  Ok(R"({"cmd":"advance","seconds":0.5})");
  // Set after the click and before the coin. The music goes on reporting its own volume of 0.8,
  // without the master volume.
  engine.audio().SetVolume(0.5f);
  engine.audio().PlayOneShot("coin", 0.6f);
  Json audio = Ok(R"({"cmd":"audio"})");
  // 0.8f is not equal to the double 0.8, so this equality relies on the reply giving volumes as
  // rounded decimals.
  EXPECT_EQ(audio["music"], Json::parse(R"({"clip":"menu_theme","playing":true,"loop":true,"volume":0.8})"));
  EXPECT_EQ(audio["volume"], 0.5);
  ASSERT_EQ(audio["effects"].size(), 2u);
  EXPECT_EQ(audio["effects"][0]["clip"], "click");
  EXPECT_EQ(audio["effects"][1]["clip"], "coin");
  // 0.6 times the master volume of 0.5.
  EXPECT_EQ(audio["effects"][1]["volume"], 0.3) << "the effective volume, master included";
  EXPECT_GT(audio["effects"][1]["time"].get<double>(), audio["effects"][0]["time"].get<double>());
  EXPECT_EQ(Ok(R"({"cmd":"audio"})")["effects"], Json::array());
  engine.audio().StopMusic();
  audio = Ok(R"({"cmd":"audio"})");
  EXPECT_EQ(audio["music"]["playing"], false);
  // Stopping keeps the name of the last clip.
  EXPECT_EQ(audio["music"]["clip"], "menu_theme");
}

// Sees the application go to the background and come back.
struct PauseWatcher : Component {
  // One entry per call in order, so a repeated or swapped call shows up.
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(DriverCommands, PauseAndResumeReachEveryComponent) {
  auto* watcher = FindObject("Canvas")->AddComponent<PauseWatcher>();
  EXPECT_EQ(Ok(R"({"cmd":"pause"})")["paused"], true);
  EXPECT_TRUE(engine.paused());
  EXPECT_EQ(Ok(R"({"cmd":"resume"})")["paused"], false);
  // Exactly one call for each command, the pause first.
  EXPECT_EQ(watcher->calls, (std::vector<bool>{true, false}));
}

TEST_F(DriverCommands, NetworkSwitchCanAlsoFailTheHttpTransport) {
  // "online" is what the game is told about the network, and "http" is whether requests get
  // through. They are separate switches.
  Json reply = Ok(R"({"cmd":"network","online":false,"http":false})");
  EXPECT_EQ(reply["online"], false);
  EXPECT_EQ(reply["http"], false);
  platform::HttpClient client;
  platform::HttpRequest request;
  request.url = "http://127.0.0.1:9/never";
  std::vector<platform::HttpResponse> replies;
  client.Send(request, [&](const platform::HttpResponse& r) { replies.push_back(r); });
  EXPECT_TRUE(replies.empty()) << "the failure comes at the next poll, as a real one would";
  // Callbacks run inside Poll, so the failure arrives here and not within Send.
  client.Poll();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_TRUE(replies[0].IsNetworkError());
  EXPECT_EQ(replies[0].error, "The network is switched off");
  // An aborted request started while off never calls back.
  platform::HttpOperation aborted = client.Send(request);
  aborted.Abort();
  client.Poll();
  // The aborted request is dropped from the client's list too and not left pending.
  EXPECT_EQ(client.Pending(), 0);

  // A switch that the command does not name keeps its value.
  reply = Ok(R"({"cmd":"network","http":true})");
  EXPECT_EQ(reply["http"], true);
  EXPECT_EQ(reply["online"], false) << "the reachability override stays";
  EXPECT_TRUE(platform::HttpTransportOnline());
}

TEST_F(DriverCommands, GameQuittingByItselfEndsTheSessionAfterTheReply) {
  int quits = 0;
  engine.OnQuit.Subscribe([&] { ++quits; });
  // Added next to the handler that counts clicks. It quits the engine while the tap command is
  // still being carried out.
  FindObject("Canvas/Ok")->GetComponent<Button>()->onClick.Subscribe([] { Engine::Get().Quit(); });
  // Two commands, of which the second must go unanswered because the first one ends the session.
  std::istringstream in(R"({"cmd":"tap","path":"Canvas/Ok"})"
                        "\n"
                        R"({"cmd":"scene"})"
                        "\n");
  std::ostringstream out;
  driver.Run(in, out);
  // Parsing throws if a second reply follows the first, so this also checks that there is just
  // one.
  Json reply = Json::parse(out.str());  // exactly one line: the tap's reply
  EXPECT_EQ(reply["clicked"], true);
  // Run must not raise the quit event again after the game has done so itself.
  EXPECT_EQ(quits, 1);
}

}  // namespace
