/*
 * Gives the modes one way to call outside services that may be unset. Each method uses the member
 * if it is set and otherwise falls back to a silent object, a default lookup, an empty result or
 * no action, so callers need no null checks except for AdEvents.
 */
#include "shell/mode_context.h"

#include "core/content_files.h"
#include "platform/device.h"
#include "services/ads_port.h"
#include "services/analytics_port.h"

namespace rebus {
namespace {

// The ad service of a context without one: nothing is ever available, showing does nothing.
class SilentAds final : public AdsPort {
 public:
  void ValidateIntegration() override {}
  void Start(const std::string&) override {}
  void LoadInterstitial() override {}
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial(const std::string&) override {}
  bool IsRewardedVideoAvailable(const std::string&) override { return false; }
  void ShowRewardedVideo(const std::string&) override {}
  void LoadBanner(int, int, BannerPosition) override {}
  void DisplayBanner() override {}
  void HideBanner() override {}
  void OpenLink(const std::string&) override {}
};

}  // namespace

// The fallback has no state, so one static instance serves all contexts, and the returned
// reference is valid whether or not ads is set.
AdsPort& ModeContext::Ads() const {
  static SilentAds silent;
  return ads ? *ads : silent;
}

// The controller's hook has priority and its answer is final: a false from it isn't retried on the
// ad service. Without the hook, true means that an available video was requested, not that it was
// watched to the end.
bool ModeContext::ShowRewarded(const std::string& placement) const {
  if (showRewarded) return showRewarded(placement);
  if (!Ads().IsRewardedVideoAvailable(placement)) return false;
  Ads().ShowRewardedVideo(placement);
  return true;
}

void ModeContext::OpenFortuneWheel() const {
  if (openFortuneWheel) openFortuneWheel();
}

AdRewardEvents* ModeContext::AdEvents() const {
  return adEvents ? adEvents() : nullptr;
}

void ModeContext::LogEvent(const std::string& name) const {
  if (analytics) analytics->LogEvent(AnalyticsSink::Main, name);
}

void ModeContext::LogEvent(const std::string& name, const std::string& parameter, int value) const {
  if (analytics) analytics->LogEvent(AnalyticsSink::Main, name, parameter, value);
}

void ModeContext::Sound(const std::string& message) const {
  if (audio.send) audio.send(message);
}

bool ModeContext::Online() const {
  return isOnline ? isOnline() : platform::IsNetworkReachable();
}

std::string ModeContext::PushUserId() const {
  return pushUserId ? pushUserId() : std::string();
}

// The found folder isn't stored, so a context with an empty contentDir searches again on each
// call.
std::string ModeContext::ContentDir() const {
  return contentDir.empty() ? FindContentDir() : contentDir;
}

const ModeContext& EmptyModeContext() {
  static const ModeContext empty;
  return empty;
}

}  // namespace rebus
