#pragma once

#include <string_view>

namespace rebus {
class GameState;
class LoginUser;
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class ConnectionLost;

// What the box mode does when the server cannot be reached or answers with something that is not the
// expected record: logs the reason, plays the wrong-answer sound, leaves the loading state for the playing
// state, marks the account as not logged in and shows the connection-lost panel. Any of the references
// may be missing.
void ShowBoxConnectionLost(std::string_view why, rebus::GameState* gameState, rebus::LoginUser* loginUser,
                           ConnectionLost* connectionLost);

}  // namespace PictavoNewModeUserPlaymode
