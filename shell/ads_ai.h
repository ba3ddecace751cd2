#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace rebus {

class AdsPort;

// Start-up and upkeep of the ad service: in the game's first scene it checks the integration, starts the
// service with the application key and loads an interstitial; afterwards it loads the next interstitial
// whenever one failed to load, failed to show or was closed. Lives on the persistent "AdForCoins" object.
class AdsAI : public engine::Component {
 public:
  // The application key (a setting).
  std::string appKey;
  // The ad service (the installed one when unset).
  AdsPort* ads = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  AdsPort& Port();
  AdsPort* subscribed_ = nullptr;
  engine::Event<>::Id ready_ = 0, shown_ = 0, loadFailed_ = 0, showFailed_ = 0, closed_ = 0;
};

}  // namespace rebus
