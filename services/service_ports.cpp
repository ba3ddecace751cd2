#include "services/service_ports.h"

#include "engine/engine.h"

namespace rebus {

namespace {

// Used while no services are installed (scene tests that need none): no ads, no events kept.
class NoAnalytics : public AnalyticsPort {
 public:
  void LogEvent(AnalyticsSink, std::string_view) override {}
  void LogEvent(AnalyticsSink, std::string_view, std::string_view, int) override {}
  void CheckDependencies(std::function<void(AnalyticsDependencies)> done) override {
    // Answers at once, so a caller waiting for the result can go on.
    if (done) done(AnalyticsDependencies::Other);
  }
  std::string CurrentUserId() override { return {}; }
  void DeleteCurrentUser(std::function<void()> done) override {
    if (done) done();
  }
  void SetUserId(const std::string&) override {}
  void SetCollectionEnabled(bool) override {}
};

// Used while no services are installed: nobody can sign in.
class NoGameService : public GameServicePort {
 public:
  void Authenticate(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void ReportScore(int) override {}
  void ShowLeaderboard() override {}
};

// Not owned: whoever installs the ports must remove them before they are destroyed.
const ServicePorts* installed = nullptr;

}  // namespace

void InstallServicePorts(const ServicePorts* ports) {
  installed = ports;
}

AdsPort& Ads() {
  if (installed != nullptr && installed->ads != nullptr) return *installed->ads;
  // Built on first use and shared by later calls, so subscriptions made on it stay with this
  // object and do not move to a service installed afterwards.
  static LocalAds none;
  return none;
}

AnalyticsPort& Analytics() {
  if (installed != nullptr && installed->analytics != nullptr) return *installed->analytics;
  static NoAnalytics none;
  return none;
}

PushPort& Push() {
  if (installed != nullptr && installed->push != nullptr) return *installed->push;
  static LocalPush none;
  return none;
}

GameServicePort& GameService() {
  if (installed != nullptr && installed->gameService != nullptr) return *installed->gameService;
  static NoGameService none;
  return none;
}

platform::Image CaptureScreen() {
  // Both the pointer and the function behind it may be empty; calling an empty std::function would
  // throw.
  if (installed == nullptr || installed->captureScreen == nullptr || !*installed->captureScreen) return {};
  return (*installed->captureScreen)();
}

LocalServices::LocalServices(const std::string& analyticsPath) : analytics(analyticsPath) {
  // The order must match the fields of ServicePorts. Addresses are stored, so a capture function
  // set later is picked up without installing again.
  ports_ = {&ads, &analytics, &push, &gameService, &captureScreen};
  InstallServicePorts(&ports_);
  engine_ = engine::Engine::TryGet();
  if (engine_ == nullptr) return;
  frameHook_ = engine_->OnFrameBegin.Subscribe([this] {
    // Unscaled time keeps the ads moving when the game's time scale is changed or zero.
    ads.Step(engine_->time().unscaledDeltaTime);
    if (ads.showingVideo() || ads.showingInterstitial() || ads.isBannerVisible())
      LocalAdScreen::Ensure(ads, adScreenLook);
  });
}

LocalServices::~LocalServices() {
  // The engine may have ended first or been replaced, so the hook is removed only if the same
  // engine is still running.
  if (engine_ != nullptr && engine::Engine::TryGet() == engine_)
    engine_->OnFrameBegin.Unsubscribe(frameHook_);
  // Leaves the ports alone if someone else has installed theirs since.
  if (installed == &ports_) InstallServicePorts(nullptr);
}

}  // namespace rebus
