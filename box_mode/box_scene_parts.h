#pragma once

// The box-mode scene's parts as its builder makes them, handed to the one wiring function. Only the
// scene's own files include this.

#include <memory>

#include "box_mode/box_level_objects.h"
#include "box_mode/box_list_objects.h"
#include "box_mode/box_windows.h"
#include "shell/ui/scene_frame.h"

namespace rebus {
class AdsPort;
class BannerEnabler;
class GameState;
class LoginUser;
class ModeSelector;
class NewModePlayerDatabase;
struct ModeContext;
namespace Animations {
class CoinsAwardAnimation;
}
}  // namespace rebus

namespace PictavoNewModeUserPlaymode {

class BoxDownloadProgress;
class BoxListPreviews;
class BoxModeBackKey;
class BoxSpawner;
class BoxToLoad;
class CompleteLevel;
class DownloadBoxes;
class DownloadLevels;
class GameStateChanger;
class LevelToLoad;
class SaveToDisk;
class SendAnswer;
class UpdateBoxes;

// Every part of the scene the wiring connects.
struct BoxSceneParts {
  const rebus::ModeContext* context = nullptr;
  engine::GameObject* root = nullptr;
  rebus::NewModePlayerDatabase* db = nullptr;
  rebus::LoginUser* login = nullptr;
  rebus::GameState* gameState = nullptr;
  BoxDownloadProgress* progress = nullptr;
  rebus::ModeSelector* selector = nullptr;
  rebus::ui::TopBar top;
  engine::GameObject* backButton = nullptr;
  engine::GameObject* menuButton = nullptr;
  engine::GameObject* fortuneButton = nullptr;
  engine::GameObject* inputBlocker = nullptr;
  engine::GameObject* lowBanner = nullptr;
  rebus::BannerEnabler* bannerEnabler = nullptr;
  rebus::Animations::CoinsAwardAnimation* coinFlight = nullptr;

  BoxListParts list;
  BoxViewParts boxView;
  LevelViewParts levelView;
  BoxHintParts hint;
  BoxLevelCompleteParts complete;
  FortuneOverlayParts fortune;
  ConnectionLost* connectionLost = nullptr;

  // The components of the "Logic" object.
  DownloadBoxes* downloadBoxes = nullptr;
  DownloadLevels* downloadLevels = nullptr;
  SaveToDisk* saveToDisk = nullptr;
  BoxToLoad* boxToLoad = nullptr;
  BoxSpawner* spawner = nullptr;
  UpdateBoxes* updateBoxes = nullptr;
  GameStateChanger* views = nullptr;
  LevelToLoad* levelToLoad = nullptr;
  SendAnswer* sendAnswer = nullptr;
  CompleteLevel* completeLevel = nullptr;
  UnlockBox* unlockBox = nullptr;
  TutorialAI4Card* tutorial = nullptr;
  BoxListPreviews* listPreviews = nullptr;
  BoxModeBackKey* backKey = nullptr;
};

// Connects the parts: references, hooks and events, once. The hooks keep the parts alive.
void WireBoxScene(const std::shared_ptr<BoxSceneParts>& parts);

}  // namespace PictavoNewModeUserPlaymode
