#pragma once

#include <string>

#include "engine/component.h"
#include "engine/task.h"

namespace rebus {

// The time service component, one per run and kept across scenes; everybody reaches it through `instanse`.
class GetTime : public engine::Component {
 public:
  // Address of the time web service.
  std::string url;
  // The live component.
  static GetTime* instanse;
  // True once a fetch started by the component has ended.
  static bool isInitialized;

  // Stops the running fetch and starts a new one.
  void onGetTimeNew();
  // Stops the fetch and destroys the component's object (leaving the loading scene).
  void onDestroy();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Task Init();
};

// Starts one fetch when its scene starts, if the device reports any reachability.
class GetServerTimeOnStart : public engine::Component {
 protected:
  void Start() override;
};

// Restarts the time fetch when created, and logs the player in again when no calendar reply has come yet.
class RestartServerTime : public engine::Component {
 public:
  // Fetches the time again (bound to a control).
  void GetTime();

 protected:
  void Awake() override;
};

// The device's reachability.
class CheckInternetConnection {
 public:
  // True when the device reports any network reachability.
  static bool IsInternetEnabled();
};

}  // namespace rebus
