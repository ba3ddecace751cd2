#pragma once

// The daily scene (build index 4) as a small test scene: the daily components wired to objects named as
// the game names them, laid out only as far as the components need (no looks).

#include <string>

namespace engine {
class GameObject;
class TextInput;
}  // namespace engine

namespace rebus {
class NewModePlayerDatabase;
class ServerController;
class CalendarController;
class CalendarDateItem;
class ConnectionLostDaily;
class GameControllerDailyRebus;
class HintDaily;
}  // namespace rebus

namespace daily_test {

// The daily scene's parts, as the test scene builds them.
struct DailyScene {
  engine::GameObject* root = nullptr;
  rebus::GameControllerDailyRebus* controller = nullptr;
  rebus::CalendarController* calendar = nullptr;
  rebus::HintDaily* hints = nullptr;
  rebus::ConnectionLostDaily* connectionLost = nullptr;
  engine::TextInput* input = nullptr;
  // An object below the scene root by path ("Center/MainScreen").
  engine::GameObject* Obj(const std::string& path) const;
  // The calendar cell that shows a day of the shown month.
  rebus::CalendarDateItem* Cell(int day) const;
};

// The persistent player object of a run.
struct PlayerObject {
  rebus::NewModePlayerDatabase* database = nullptr;
  rebus::ServerController* server = nullptr;
};

// Makes the persistent player object (store and server client at `serverUrl`, which logs in when it
// starts online) and the time service at serverUrl + "/time".
PlayerObject MakePlayerObject(const std::string& serverUrl);

// Registers the test's daily scene builder as scene 4 (and an empty main menu as scene 1).
void RegisterTestScenes(DailyScene& scene);

}  // namespace daily_test
