/*
 * Fills a ModeContext with callbacks that record calls in the surrounding object or answer from
 * its fields, so a scene runs without real services and the test reads the records afterwards.
 */
#include "tests/support/fake_mode_context.h"

#include "engine/time.h"

namespace rebus {

// Events for other sinks are dropped, so tests compare the main sink's list alone.
void FakeAnalytics::LogEvent(AnalyticsSink sink, std::string_view name) {
  if (sink == AnalyticsSink::Main) events.emplace_back(name);
}

void FakeAnalytics::LogEvent(AnalyticsSink sink, std::string_view name, std::string_view parameter,
                             int value) {
  if (sink == AnalyticsSink::Main) {
    // For example, "win" with parameter "stage" and value 3 becomes "win:stage=3".
    events.push_back(std::string(name) + ":" + std::string(parameter) + "=" + std::to_string(value));
  }
}

void FakeAnalytics::CheckDependencies(std::function<void(AnalyticsDependencies)> done) {
  // Answers before returning, so no frame has to pass.
  if (done) done(AnalyticsDependencies::Available);
}

void FakeAnalytics::DeleteCurrentUser(std::function<void()> done) {
  if (done) done();
}

FakeModeContext::FakeModeContext() {
  context.ads = &ads;
  context.analytics = &analytics;
  context.adEvents = [this] { return &adEvents; };
  context.audio.send = [this](const std::string& message) {
    // Both lists grow together: entry i of soundTimes belongs to entry i of sounds.
    sounds.push_back(message);
    soundTimes.push_back(engine::Time::time());
  };
  context.audio.setVolume = [this](float volume) { volumes.push_back(volume); };
  context.server.setUserOnMenu = [this](bool onMenu) { userOnMenu.push_back(onMenu); };
  context.server.refreshDailyAvailability = [this] { ++availabilityRefreshes; };
  context.server.requestServerTime = [this] { ++serverTimeRequests; };
  context.server.sendClickToServer = [this] { ++clicksSent; };
  context.setStartStatus = [this](int status) { startStatus.push_back(status); };
  // Read at each call, so a test can change pushId or online midway.
  context.pushUserId = [this] { return pushId; };
  context.isOnline = [this] { return online; };
}

}  // namespace rebus
