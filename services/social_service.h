#pragma once

#include "engine/component.h"

namespace rebus {

class GameServicePort;

// The leaderboard of the platform's game service: sign-in, then the service's leaderboard screen.
class SocialService : public engine::Component {
 public:
  static SocialService* instance;
  // Signed in to the game service.
  bool Connect = false;
  // The service (the installed one when unset).
  GameServicePort* service = nullptr;

  // Signs the local player in (logs "Authentication successful").
  void onConnect();
  // Shows the leaderboard when signed in; does nothing otherwise.
  void onShowLeaderboard();

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  GameServicePort& Service();
};

}  // namespace rebus
