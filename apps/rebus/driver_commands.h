#pragma once

#include "apps/rebus/driver.h"

namespace rebus {

// scene, load_scene, advance, frames, tree, find, tap, tap_at, drag, type, key.
void RegisterSceneCommands(Driver& driver, engine::Engine& engine, engine::HeadlessBackend& headless);
// prefs, set_pref, delete_pref, log, network, clock.
void RegisterStateCommands(Driver& driver, engine::Engine& engine);
// analytics, ads, push.
void RegisterServiceCommands(Driver& driver, LocalServices& services);
// audio, pause, resume, screen, state.
void RegisterAppCommands(Driver& driver, engine::Engine& engine, engine::HeadlessBackend& headless);
// drop (a picture file handed to the authoring tool).
void RegisterAuthoringCommands(Driver& driver);

}  // namespace rebus
