#pragma once

#include <functional>
#include <string>

#include "regular_mode/level_play_objects.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace rebus {

class AdsPort;
struct AdRewardEvents;
struct MapLinks;

// What scene 2 is built with.
struct RegularModeSceneOptions {
  std::string contentDir;  // holds regular/levels_new.xml (MaxStages); empty: the game's content folder
  int maxStages = 0;       // 0: counted from the content
  AdsPort* ads = nullptr;  // rewarded videos, interstitials, banner, store page
  AdRewardEvents* adEvents = nullptr;  // the ads controller's reward events
  std::string storeLink;               // the game's own store page (the rate button opens it)
  std::string otherGameLinks[2];       // store pages of the maker's other games (information window)
  HintPrices prices;                   // hint prices (settings)
  std::function<void(const std::string& event)> logEvent;  // analytics (main sink)
  // Further wiring of the map's links to other subsystems (server client, sound manager, top buttons,
  // daily mode, fortune wheel), run after the scene's own wiring.
  std::function<void(MapLinks& links)> wireLinks;
};

// Builds the regular-mode scene (stage map and stages) under one root "RegularMode" and returns the root:
// the camera, backgrounds "MenuBG" / "GameBack_2", "Controller" (MapController, BackAIOrigMode), the stage
// column "ScrollableArea" with the boxes "Stages_" + n, the holder "Stages" of the stage view, the top
// bar ("TopLeft"/"BackBTN", "BackToMainMenuBTN", "CoinPanel"/"CoinTxt", "SettingsBTN"), the settings panel
// "Setting" in "Center_1" with "ResetWin", the lock window "LockStWindow", the rate window "RateWindow",
// the marks row "Marks", the backdrops "BackForHint", "BackForDailyChoise", the sign "boxComingSoon", and
// the templates "InfoWin" and "CFXM_Firework". Then the level-play objects, wired to the map.
engine::GameObject* BuildRegularModeScene(engine::Engine& engine, const RegularModeSceneOptions& options);

}  // namespace rebus
