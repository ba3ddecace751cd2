/*
 * Signs the player in through the game service and opens its leaderboard once Connect is set. A
 * failed sign-in leaves Connect as it was.
 */
#include "services/social_service.h"

#include "engine/object.h"
#include "platform/log.h"
#include "services/game_service_port.h"
#include "services/service_ports.h"

namespace rebus {

SocialService* SocialService::instance = nullptr;

void SocialService::OnDestroy() {
  if (instance == this) instance = nullptr;
}

GameServicePort& SocialService::Service() {
  return service ? *service : GameService();
}

void SocialService::onConnect() {
  // The answer may come after this component is destroyed, so the callback holds a weak handle
  // instead of this.
  engine::Weak<SocialService> self(this);
  Service().Authenticate([self](bool success) {
    SocialService* s = self.Get();
    if (s == nullptr || !success) return;
    platform::Log("Authentication successful");
    s->Connect = true;
  });
}

void SocialService::onShowLeaderboard() {
  if (Connect) Service().ShowLeaderboard();
}

}  // namespace rebus
