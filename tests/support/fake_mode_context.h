#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/ad_reward_events.h"
#include "services/ads_port.h"
#include "services/analytics_port.h"
#include "shell/mode_context.h"

namespace rebus {

// An ad service for scene tests: availability set by the test, every call recorded.
class FakeAds : public AdsPort {
 public:
  bool rewardedAvailable = true;
  bool interstitialReady = true;
  std::vector<std::string> rewardedShown;       // placements, in order
  std::vector<std::string> interstitialsShown;  // placements, in order
  std::vector<std::string> linksOpened;
  int interstitialLoads = 0;
  bool bannerShown = false;

  void ValidateIntegration() override {}
  void Start(const std::string&) override {}
  void LoadInterstitial() override { ++interstitialLoads; }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial(const std::string& placement) override { interstitialsShown.push_back(placement); }
  bool IsRewardedVideoAvailable(const std::string&) override { return rewardedAvailable; }
  void ShowRewardedVideo(const std::string& placement) override { rewardedShown.push_back(placement); }
  void LoadBanner(int, int, BannerPosition) override {}
  void DisplayBanner() override { bannerShown = true; }
  void HideBanner() override { bannerShown = false; }
  void OpenLink(const std::string& url) override { linksOpened.push_back(url); }
};

// Analytics for scene tests: every main-sink event as "name", or "name:parameter=value".
class FakeAnalytics : public AnalyticsPort {
 public:
  std::vector<std::string> events;

  void LogEvent(AnalyticsSink sink, std::string_view name) override;
  void LogEvent(AnalyticsSink sink, std::string_view name, std::string_view parameter, int value) override;
  void CheckDependencies(std::function<void(AnalyticsDependencies)> done) override;
  std::string CurrentUserId() override { return {}; }
  void DeleteCurrentUser(std::function<void()> done) override;
  void SetUserId(const std::string&) override {}
  void SetCollectionEnabled(bool) override {}
};

// A mode context for scene tests: the fakes above, the ads controller's reward events (raise them to
// stand for a watched video), the sound messages sent (with the game time), a switchable network, and the
// server calls recorded. `context` points at this object: keep it where it is while the scene lives.
struct FakeModeContext {
  FakeModeContext();
  FakeModeContext(const FakeModeContext&) = delete;
  FakeModeContext& operator=(const FakeModeContext&) = delete;

  FakeAds ads;
  FakeAnalytics analytics;
  AdRewardEvents adEvents;
  std::vector<std::string> sounds;  // messages to the sound manager, in order
  std::vector<double> soundTimes;   // the game time of each
  std::vector<float> volumes;
  bool online = true;
  std::vector<bool> userOnMenu;
  int availabilityRefreshes = 0;
  int serverTimeRequests = 0;
  int clicksSent = 0;
  std::vector<int> startStatus;
  std::string pushId;
  ModeContext context;
};

}  // namespace rebus
