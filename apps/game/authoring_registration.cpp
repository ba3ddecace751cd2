/*
 * Binds the settings and the pictures folder into a config that the scene's builder carries by
 * value, so building waits until that builder runs.
 */
#include "apps/game/authoring_registration.h"

#include "authoring/authoring_scene.h"
#include "engine/scene_manager.h"
#include "shell/scene_ids.h"

namespace rebus {

void RegisterAuthoringTool(const platform::Settings& settings, const std::string& picturesFolder) {
  const PictavoNewMode::AuthoringToolConfig config{settings, picturesFolder};
  engine::SceneManager::Register(scenes::kAuthoring, scenes::kAuthoringName,
                                 [config] { PictavoNewMode::BuildAuthoringScene(config); });
}

}  // namespace rebus
