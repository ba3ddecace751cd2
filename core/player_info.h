#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/event.h"

namespace rebus {

class NewModePlayerDatabase;
class ServerController;

// The player object's component: keeps its object alive across scene loads, starts the guest-account
// creation and login, and writes 0 to "menuBrainWasShown" when the application quits.
class PlayerInfo : public engine::Component {
 public:
  PlayerInfo() = default;
  // With the hook that starts the account creation and login (see startAccountLogin).
  explicit PlayerInfo(std::function<void()> startAccountLogin_)
      : startAccountLogin(std::move(startAccountLogin_)) {}

  // The progress store on the same object (found in Awake when unset).
  NewModePlayerDatabase* database = nullptr;
  // The game-server client; null until the shell wires it.
  ServerController* serverController = nullptr;
  // Called once from Awake to start the account creation and login on the server client
  // (the shell sets it to start IE_CreateUser); nothing is started while it is unset.
  std::function<void()> startAccountLogin;

  // The quit handler is registered.
  bool quitHandlerRegistered() const { return quitHandler_ != 0; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void OnQuit();

  engine::Event<>::Id quitHandler_ = 0;
};

}  // namespace rebus
