#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/task.h"

namespace rebus {

// The box mode's account: logs the device in with direct requests against `host`, creating the account
// when the server does not know the device, and keeps the bearer token the box-mode requests send.
class LoginUser : public engine::Component {
 public:
  // Base address of the game server for the box mode.
  std::string host;
  // Bearer token of the last successful box-mode login.
  std::string accessToken;
  // The device identifier, set before every login.
  std::string ID;
  // True after a successful box-mode login.
  bool logined = false;

  // The box connection-lost panel is on screen (the loading state is then left alone).
  std::function<bool()> connectionLostShowing;
  // Puts the screen into its loading state.
  std::function<void()> showLoading;
  // After a successful login: starts the box catalogue download when the box list shows no box yet.
  std::function<void()> onLogined;
  // After a login that failed (no connection, or an error reply): the reason, for the connection-lost panel.
  std::function<void(const std::string&)> onLoginFailed;

  // The box-mode login, creating the account when the server answers "not found".
  engine::Task LoginGuest();
  // Creates the account, then logs in again.
  engine::Task CreateNewUser();
  // Sets ID to the device identifier.
  void SetUserID();

 private:
  // The next login follows an account creation; a server that answers "not found" again then is not asked
  // to create the account once more, so the two requests do not chase each other for ever.
  bool justCreated_ = false;
};

}  // namespace rebus

namespace PictavoNewModeUserPlaymode {
using rebus::LoginUser;
}  // namespace PictavoNewModeUserPlaymode
