#pragma once

#include <functional>
#include <string>

#include "platform/settings.h"

namespace rebus {

class AdsPort;
class AnalyticsPort;
struct AdRewardEvents;

// Messages to the sound manager ("AudioM") and the volume of every sound source.
struct AudioMessages {
  std::function<void(const std::string& message)> send;  // "onPlayWrong", "PlayMenuMusic", ...
  std::function<void(float volume)> setVolume;
};

// The calls a mode makes on the game-server client and the time service.
struct ServerCalls {
  std::function<void(bool onMenu)> setUserOnMenu;  // ServerController.isUserOnMenu
  std::function<void()> refreshDailyAvailability;  // ServerController.getRebusAvailability
  std::function<void()> requestServerTime;         // GetTime.onGetTimeNew, when online
  std::function<void()> sendClickToServer;         // the click counter on the game server
};

// What every mode's scene is built with: the outside services and the shell's persistent objects, built
// once by the composition root. A part left unset does nothing (an unset question reads false), so a
// test sets only what it watches.
struct ModeContext {
  AdsPort* ads = nullptr;                     // rewarded videos, interstitials, banner, store pages
  std::function<AdRewardEvents*()> adEvents;  // the ads controller's reward events (read when subscribing)
  AnalyticsPort* analytics = nullptr;
  AudioMessages audio;
  ServerCalls server;
  std::function<void(int status)> setStartStatus;  // NewStartAi.Status
  std::function<std::string()> pushUserId;         // the push service's user id
  std::function<bool()> isOnline;                  // unset: the device's reachability
  std::function<void()> openFortuneWheel;          // shows the fortune wheel over the scene (rewards)
  std::string gameStoreLink;                       // the game's own store page (the rate button)
  std::string contentDir;                          // the game's content folder (empty: FindContentDir)
  float transitionTime = 0.5f;                     // seconds of the closing animation of a scene change
  platform::Settings settings;                     // prices, store links, addresses

  // Shows a rewarded video through the ads controller (one video at a time; its reward is raised once);
  // false when none could be shown. Unset: straight through the ad service.
  std::function<bool(const std::string& placement)> showRewarded;

  // The ad service, or one that never has an ad.
  AdsPort& Ads() const;
  // Shows a rewarded video for the placement when one is available (see showRewarded); false otherwise.
  bool ShowRewarded(const std::string& placement) const;
  // Opens the fortune wheel over the scene (nothing when unset).
  void OpenFortuneWheel() const;
  // The ads controller's reward events, or nullptr.
  AdRewardEvents* AdEvents() const;
  // An event to the main analytics sink.
  void LogEvent(const std::string& name) const;
  // An event with one integer parameter to the main analytics sink.
  void LogEvent(const std::string& name, const std::string& parameter, int value) const;
  // A message to the sound manager.
  void Sound(const std::string& message) const;
  // The device is online.
  bool Online() const;
  // The push user id, empty when unknown.
  std::string PushUserId() const;
  // The content folder.
  std::string ContentDir() const;
};

// A context with nothing set (components built without one use it).
const ModeContext& EmptyModeContext();

}  // namespace rebus
