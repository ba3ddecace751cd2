/*
 * Drives the time component against a scripted HTTP server and checks what a fetch leaves behind
 * in the prefs, the log and the static flags. SetUp points the component at the server; a test
 * then scripts a reply, starts the fetch and steps frames until GetTime::isInitialized or a pref
 * shows that the reply was handled. The flags and the no-internet event are static, so the next
 * fetch still sees what the last one left there.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "server/ez_time.h"
#include "server/get_time.h"
#include "tests/platform/scripted_server.h"
#include "tests/server/engine_fixture.h"

namespace {

using rebus::EZ_Time;
using rebus::GetTime;
using testing_http::ScriptedServer;

class ServerClockTest : public testing_server::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    object = engine::GameObject::Create("GetTime");
    getTime = object->AddComponent<GetTime>();
    getTime->url = scripted.Url("/time");
  }

  ScriptedServer scripted;
  engine::GameObject* object = nullptr;
  GetTime* getTime = nullptr;
};

TEST_F(ServerClockTest, TheTimeServiceComponentIsFoundAndWaitsToBeAsked) {
  EXPECT_EQ(GetTime::instanse, getTime);
  EXPECT_EQ(Prefs().GetInt("Next"), 1);
  StepFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(scripted.Requests().empty());
}

TEST_F(ServerClockTest, AFetchStoresTheTimeLeftInTheDayAndTheWeeklyNumber) {
  // The hour is taken from 24, the minute and second from 60, each on its own with no borrowing:
  // 06:30:00 gives H 18, M 30, S 60. D is the day of the month as sent.
  struct Case {
    const char* reply;
    int D, H, M, S, WR;
  } cases[] = {
      {"05/20/2021 06:30:00", 20, 18, 30, 60, 87},  // a first reading mid-week: that week's number
      {"05/03/2021 14:30:12", 3, 10, 30, 48, 85},
      {"05/04/2021 00:00:00", 4, 24, 60, 60, 85},  // not a listed date: "WR" unchanged
      {"12/27/2022 09:05:00", 27, 15, 55, 60, 119},
      {"06/07/2021 23:59:59 extra", 7, 1, 1, 1, 90},
      {"06/08/2021 23:59", 7, 1, 1, 1, 90},  // too short: nothing stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    scripted.Reply("GET", "/time", 200, c.reply, "text/plain");
    // Cleared before each fetch, or the flag left by the previous case would end the wait below
    // before the new reply is in.
    GetTime::isInitialized = false;
    getTime->onGetTimeNew();
    EXPECT_EQ(Prefs().GetInt("Next"), 0);
    ASSERT_TRUE(StepUntil([] { return GetTime::isInitialized; }));
    EXPECT_EQ(Prefs().GetInt("D"), c.D);
    EXPECT_EQ(Prefs().GetInt("H"), c.H);
    EXPECT_EQ(Prefs().GetInt("M"), c.M);
    EXPECT_EQ(Prefs().GetInt("S"), c.S);
    EXPECT_EQ(Prefs().GetInt("WR"), c.WR);
    EXPECT_FALSE(EZ_Time::noInternet);
  }
  EXPECT_TRUE(Logged("onGetTimeNew"));
  EXPECT_TRUE(Logged("D1 =3"));
  EXPECT_TRUE(Logged("H = 10"));
  EXPECT_TRUE(Logged("EZ_Time.GetServerTime completed."));
}

TEST_F(ServerClockTest, AFailedFetchDeclaresNoInternetFiveSecondsLaterNotBefore) {
  EXPECT_EQ(EZ_Time::timeout, 5.0f);
  scripted.Reply("GET", "/time", 503, "busy", "text/plain");
  int told = 0;
  auto id = EZ_Time::OnNoInternet.Subscribe([&] { ++told; });
  getTime->onGetTimeNew();
  // While the reply travels the real-time clock stands still, so the failure is noted at time 0.
  ASSERT_TRUE(StepUntil([&] { return scripted.Requests().size() == 1; }, 0.0));
  StepFor(std::chrono::milliseconds(100), 0.0);
  // Twenty steps of 0.25 s make exactly 5.0 s, and the flag must still be down; the 21st, at 5.25
  // s, raises it.
  for (int step = 1; step <= 20; ++step) {
    Frame(0.25);
    ASSERT_FALSE(EZ_Time::noInternet) << "after " << step * 0.25 << " s";
  }
  Frame(0.25);
  EXPECT_TRUE(EZ_Time::noInternet);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(GetTime::isInitialized);

  // The next fetch that completes clears it.
  scripted.Reply("GET", "/time", 200, "05/03/2021 14:30:12", "text/plain");
  getTime->onGetTimeNew();
  ASSERT_TRUE(StepUntil([] { return !EZ_Time::noInternet; }));
  // The handler refers to the local told and the event outlives this test, so it has to be removed
  // here.
  EZ_Time::OnNoInternet.Unsubscribe(id);
}

TEST_F(ServerClockTest, OnStartAFetchRunsOnlyWithReachability) {
  scripted.Reply("GET", "/time", 200, "05/10/2021 08:00:00", "text/plain");
  engine::GameObject::Create("Offline")->AddComponent<rebus::GetServerTimeOnStart>();
  StepFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(scripted.Requests().empty());

  platform::SetNetworkOverride(true);
  engine::GameObject::Create("Online")->AddComponent<rebus::GetServerTimeOnStart>();
  ASSERT_TRUE(StepUntil([&] { return Prefs().GetInt("WR") == 86; }));
  EXPECT_EQ(Prefs().GetInt("D"), 10);
  // One request in all: the object started offline does not make up for its skipped fetch once the
  // network is back.
  EXPECT_EQ(scripted.Requests().size(), 1u);
}

}  // namespace
