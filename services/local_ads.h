#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/ads_port.h"

namespace rebus {

// How the local network answers a load: not at all (loads stay pending, nothing is reported), with an ad,
// with no fill, or with a load error.
enum class AdFill { None, Fill, NoFill, Error };

// The local network's timings, in seconds of real time.
struct LocalAdsTiming {
  double loadSeconds = 0;          // a load completes this long after it starts (0: at once)
  double videoSeconds = 0;         // a video's countdown; 0: it plays until completed or closed by hand
  double interstitialSeconds = 0;  // before an interstitial can be closed; 0: it opens and closes at once
  double retrySeconds = 5;         // a failed video load is tried again after this long
};

// The desktop build's ad network. It behaves like a real one: rewarded videos load in the background
// (after `loadSeconds`) and report availability changes, no fill and load errors; a shown video counts
// down and pays its placement's reward only when it has played to the end (closing it earlier pays
// nothing); interstitials load on request and show until closed; a banner can be shown at the bottom.
// Time passes through Step. By default nothing fills (the automation driver's start state); the windowed
// game fills everything. The screens themselves are drawn by LocalAdScreen.
class LocalAds : public AdsPort {
 public:
  void ValidateIntegration() override;
  void Start(const std::string& appKey) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(const std::string& placement = "") override;
  bool IsRewardedVideoAvailable(const std::string& placement = "") override;
  void ShowRewardedVideo(const std::string& placement = "") override;
  void LoadBanner(int width, int height, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OpenLink(const std::string& url) override;

  // Lets `seconds` of real time pass: loads complete or fail, a video's countdown runs out.
  void Step(double seconds);
  // The windowed game's network: everything fills after 2 s, videos count down 5 s and interstitials can
  // be closed after 3 s.
  void FillLikeARealNetwork();

  // The network's timings.
  void SetTiming(const LocalAdsTiming& timing) { timing_ = timing; }
  const LocalAdsTiming& timing() const { return timing_; }
  // How video loads are answered from now on; anything but None starts a load when no video is loaded.
  void SetVideoFill(AdFill fill);
  // How interstitial loads are answered from now on; anything but None answers a pending load.
  void SetInterstitialFill(AdFill fill);
  AdFill videoFill() const { return videoFill_; }
  AdFill interstitialFill() const { return interstitialFill_; }

  // A video is loaded at once (fill on), or the loaded one is withdrawn (fill None); reports the change.
  void SetVideoAvailable(bool available);
  // Overrides availability for one placement; nullopt goes back to the general value.
  void SetPlacementAvailable(const std::string& placement, std::optional<bool> available);
  // Interstitials fill at once (a pending load becomes ready), or the loaded one is withdrawn (fill None).
  void SetInterstitialAvailable(bool available);

  // The video on screen plays to its end (reward, unless it already ended), then closes. False when none.
  bool CompleteVideo();
  // The video on screen is closed before its end: no reward. False when none.
  bool SkipVideo();
  // The video screen's close button: closes early before the end, or closes after it. False when none.
  bool CloseVideo();
  // The interstitial screen's close button. False when none is shown or it cannot be closed yet.
  bool CloseInterstitial();
  // A tap on the banner.
  void ClickBanner();

  bool started() const { return started_; }
  const std::string& appKey() const { return appKey_; }
  // A video is loaded and can be shown.
  bool videoAvailable() const { return videoLoaded_; }
  // A video load is under way.
  bool videoLoading() const { return videoLoadLeft_.has_value(); }
  bool interstitialAvailable() const { return interstitialFill_ == AdFill::Fill; }
  // The placement of the video on screen, nullopt when none is shown.
  const std::optional<std::string>& showingVideo() const { return showing_; }
  // The video on screen has played to its end (and paid); it waits to be closed.
  bool videoPlayedToEnd() const { return videoEnded_; }
  // Seconds left in the video on screen's countdown; nullopt when it has none or none is shown.
  std::optional<double> videoSecondsLeft() const;
  // An interstitial is on screen, and the seconds before it can be closed.
  bool showingInterstitial() const { return interstitialOnScreen_; }
  // A video or an interstitial is on screen.
  bool FullScreenShowing() const override { return showing_.has_value() || interstitialOnScreen_; }
  double interstitialSecondsLeft() const { return interstitialLeft_; }
  // Placements of every video shown, in order.
  const std::vector<std::string>& shownVideos() const { return shownVideos_; }
  // Placements of every interstitial shown, in order.
  const std::vector<std::string>& shownInterstitials() const { return shownInterstitials_; }
  bool isBannerLoaded() const { return bannerLoaded_; }
  bool isBannerVisible() const { return bannerVisible_; }
  // Every link opened, in order.
  const std::vector<std::string>& openedLinks() const { return openedLinks_; }

 private:
  void StartVideoLoad();
  void FinishVideoLoad();
  void StartInterstitialLoad();
  void FinishInterstitialLoad();
  void EndVideo();
  void CloseShownVideo();
  void SetVideoLoaded(bool loaded);

  LocalAdsTiming timing_;
  bool started_ = false;
  std::string appKey_;

  AdFill videoFill_ = AdFill::None;
  bool videoLoaded_ = false;
  std::optional<double> videoLoadLeft_;  // a load under way: seconds until it answers
  std::map<std::string, bool> placementAvailable_;
  std::optional<std::string> showing_;
  double videoPlayed_ = 0;
  bool videoEnded_ = false;

  AdFill interstitialFill_ = AdFill::None;
  bool interstitialWanted_ = false;  // a load was asked for and not yet answered
  std::optional<double> interstitialLoadLeft_;
  bool interstitialLoaded_ = false;
  bool interstitialOnScreen_ = false;
  double interstitialLeft_ = 0;

  bool failureLogged_ = false;  // one log line per fill setting
  std::vector<std::string> shownVideos_;
  std::vector<std::string> shownInterstitials_;
  bool bannerLoaded_ = false;
  bool bannerVisible_ = false;
  std::vector<std::string> openedLinks_;
};

// The name of a fill setting: "none", "fill", "nofill", "error".
const char* AdFillName(AdFill fill);
// The setting of a name; nullopt for an unknown one.
std::optional<AdFill> AdFillFromName(const std::string& name);

}  // namespace rebus
