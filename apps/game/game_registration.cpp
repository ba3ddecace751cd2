/*
 * Fills one shell configuration, derives one mode context from it, and registers a builder for
 * each of the five scenes. Nothing is built here: the builders run when their scenes load, so what
 * they need is captured by value. The mode scenes share the context, while the loading scene and
 * the main menu work from the configuration, and the rewards are added to scenes already built.
 */
#include "apps/game/game_registration.h"

#include <memory>

#include "apps/game/game_context.h"
#include "apps/game/rewards_wiring.h"
#include "apps/game/weekly_over_map.h"
#include "box_mode/box_mode_scene.h"
#include "core/content_files.h"
#include "daily/daily_menu_button.h"
#include "daily/daily_mode_scene.h"
#include "engine/scene_manager.h"
#include "regular_mode/regular_mode_scene.h"
#include "shell/loading_scene.h"
#include "shell/main_menu_scene.h"
#include "shell/scene_ids.h"
#include "shell/shell_config.h"
#include "shell/sound_clips.h"
#include "shell/ui/settings_panel.h"

namespace rebus {

void RegisterGame(engine::Engine& engine, const platform::Settings& settings) {
  (void)engine;  // scenes and assets go to the running engine
  ShellConfig config;
  config.settings = settings;
  config.boxModeBuilt = true;    // the main menu shows "BTN4Card"
  config.dailyModeBuilt = true;  // the main menu shows "BTNDaily"
  config.decorateDailyButton = daily::DecorateDailyButton;
  // The content folder has to be known before the sound clips are registered and the context is
  // made, as both take their path from it.
  config.contentDir = FindContentDir();
  config.fortuneSounds = RegisterSoundClips(config.contentDir + "/sound").fortuneSounds;
  ui::RegisterSoundButtonSprites();
  RegisterSettingsTutorialTemplate();

  // The builders outlive this function, so they hold the context through a shared pointer: one
  // const instance serves them all.
  auto context = std::make_shared<const ModeContext>(
      MakeGameContext(settings, config.contentDir, config.transitionTime));

  using engine::SceneManager;
  SceneManager::Register(scenes::kLoading, scenes::kLoadingName, [config] {
    BuildLoadingScene(config);
    EnsureRewardsPersistentObjects();
  });
  SceneManager::Register(scenes::kMainMenu, scenes::kMainMenuName, [config, context] {
    AddMenuRewards(BuildMainMenuScene(config), *context, {.dailyBanner = config.dailyModeBuilt});
  });
  // The weekly rebus goes in through the extend hook given to the scene's builder; the map's
  // rewards are added to the root that builder returns.
  SceneManager::Register(scenes::kRegularMode, scenes::kRegularModeName, [context] {
    engine::GameObject* root = BuildRegularModeScene(
        *context,
        {.extend = [context](engine::GameObject* root) { BuildWeeklyIntoRegularScene(root, *context); }});
    AddMapRewards(root, *context);
  });
  SceneManager::Register(scenes::kBoxMode, scenes::kBoxModeName,
                         [context] { AddBoxModeRewards(BuildBoxModeScene(*context)); });
  SceneManager::Register(scenes::kDaily, scenes::kDailyName, [context] { BuildDailyModeScene(*context); });
}

}  // namespace rebus
