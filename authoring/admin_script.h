#pragma once

#include <string>

#include "authoring/admin_credentials.h"
#include "authoring/authoring_status.h"
#include "authoring/picture.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/task.h"
#include "server/server_controller.h"

namespace PictavoNewMode {

// The daily-rebus side of the authoring tool: creates the administrator account, logs it in (through the
// game server or the identity server) and uploads the rebus of a day with its picture. Uses the request
// frame and base addresses it inherits; unlike the player's client it does not log in when it starts.
class AdminScript : public rebus::ServerController {
 public:
  // The picture of the daily rebus to upload.
  Picture rebusSprite;
  // The daily rebus's word, coin prize (decimal text) and date ("yyyy-MM-dd").
  std::string answer;
  std::string prize;
  std::string dateRebusl = "2021-04-19";
  // The administrator's code, identity user and password (from the settings).
  AdminCredentials credentials;
  // The status line of the screen.
  engine::Weak<AuthoringStatus> status;
  // Raised when the server made the administrator account, and when an administrator token was taken.
  engine::Event<> OnAccountCreated;
  engine::Event<> OnLoggedIn;

  // Creates the administrator account: POST "/users/admins" with the device identifier + code, after 1 s.
  void CreateAdmin();
  // Logs the administrator account in through the frame; its token becomes the administrator token.
  void LoginAdmin();
  // Logs in at the identity server with the administrator's user and password (password grant).
  engine::Task IE_LoginAdmin();
  // Uploads the daily rebus (word, prize, date, picture as PNG) once its fields pass their checks.
  void postImageClick();

  // An administrator token is held.
  bool loggedIn() const { return !access_token.empty(); }

 protected:
  void Start() override;

 private:
  engine::Task IE_CreateAdmin();
  engine::Task IE_PostImage(std::string word, std::string prizeText, std::string date, Picture picture);
  // The administrator account's device identifier: the device's identifier followed by the code.
  std::string AdminDeviceId() const;
  // Takes a token as the administrator token (also the frame's access_token).
  void TakeToken(const std::string& token);
  // Logs a line and shows a text on the status line.
  void Report(const std::string& logLine, std::string statusText);
  // The status text of a request the server refused: `what` and the server's reason.
  std::string Refusal(const std::string& what) const;
};

}  // namespace PictavoNewMode
