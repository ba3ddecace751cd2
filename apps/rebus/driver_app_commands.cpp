/*
 * Adds the commands that deal with the program as a whole: sound, pausing, the screen and some
 * flags of the running game. The handlers hold the engine and the backend by reference, so both
 * must live as long as the command table is used. Where a game object or setting may be absent,
 * the reply carries null instead of an error, so a script can ask in whichever scene is loaded.
 * "audio" is the one command here with a memory of its own between calls.
 */
#include <cmath>
#include <memory>

#include "apps/rebus/driver_commands.h"
#include "core/new_mode_player_database.h"
#include "core/prefs_keys.h"
#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/find.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/player_prefs.h"
#include "regular_mode/map_controller.h"
#include "regular_mode/new_game_manager.h"
#include "server/ez_time.h"
#include "server/server_controller.h"

namespace rebus {

namespace {

using Json = Driver::Json;

constexpr int kMinScreenSide = 100;
constexpr int kMaxScreenSide = 10000;

// Keeps four decimals, which hides the noise of widening a float: 0.1f becomes 0.10000000149 as a
// double, and round(1000.0000149) / 10000 gives 0.1 again.
double Round(double value) {
  return std::round(value * 10000.0) / 10000.0;
}

int ScreenSideArg(const Json& command, const char* name) {
  const double n = NumberArg(command, name);
  // Tested before the cast, so the conversion to int is exact: 100.5 fails the floor test and 99
  // the range. The error text repeats the two limits and must change with them.
  if (n != std::floor(n) || n < kMinScreenSide || n > kMaxScreenSide) {
    throw DriverError(std::string("\"") + name + "\" must be a whole number 100 to 10000");
  }
  return static_cast<int>(n);
}

void ScreenReply(engine::Engine& engine, Json& reply) {
  const engine::Vec2 size = engine.screenSize();
  reply["width"] = static_cast<int>(size.x);
  reply["height"] = static_cast<int>(size.y);
  const engine::Camera* camera = engine::Camera::Main();
  // Both arms are wrapped in Json because a number and nullptr have no common type for the
  // conditional operator.
  reply["orthographicSize"] = camera ? Json(Round(camera->orthographicSize)) : Json(nullptr);
  engine::PlayerPrefs* prefs = engine.prefs();
  // HasKey tells a stored zoom of 0 from one never stored; the second is reported as null.
  const bool hasZoom = prefs && prefs->HasKey(keys::kCamZoom);
  reply["camZoom"] = hasZoom ? Json(Round(prefs->GetFloat(keys::kCamZoom))) : Json(nullptr);
}

}  // namespace

void RegisterAppCommands(Driver& driver, engine::Engine& engine, engine::HeadlessBackend& headless) {
  // Music and effects: the music channel, and every effect since the last call.
  auto effectsSeen = std::make_shared<size_t>(0);
  // The count sits behind a shared pointer because a lambda's call operator is const and could not
  // change a plain captured copy, and because copies of the handler must share one count. It
  // starts at 0, so the first call goes through the whole history.
  driver.Register("audio", [&engine, effectsSeen](const Json&, Json& reply) {
    engine::Audio& audio = engine.audio();
    // The game's music is the sound manager's own source; without one, the audio service's music channel.
    engine::GameObject* manager = engine::FindObject("AudioM", true);
    if (auto* source = manager ? manager->GetComponent<engine::AudioSource>() : nullptr) {
      // A muted source is reported with volume 0 whatever level it has set, so the reply tells
      // what can be heard.
      reply["music"] = {{"clip", source->clip},
                        {"playing", source->isPlaying()},
                        {"loop", source->loop},
                        {"volume", Round(source->mute() ? 0.f : source->volume())}};
    } else {
      const int music = engine::Audio::kMusic;
      reply["music"] = {{"clip", audio.Clip(music)},
                        {"playing", audio.IsPlaying(music)},
                        {"loop", audio.Loops(music)},
                        {"volume", Round(audio.ChannelVolume(music))}};
    }
    reply["volume"] = Round(audio.volume());
    const auto& history = audio.history();
    Json effects = Json::array();
    // The min covers a history that has become shorter: with 5 seen and 3 entries left, the loop
    // starts at 3, reports nothing, and the count becomes 3.
    for (size_t i = std::min(*effectsSeen, history.size()); i < history.size(); ++i) {
      // Entries on other channels are left out, yet they still count as seen.
      if (history[i].channel != -1) continue;
      effects.push_back({{"clip", history[i].clip},
                         {"time", Round(history[i].time)},
                         {"volume", Round(history[i].volume)}});
    }
    *effectsSeen = history.size();
    reply["effects"] = std::move(effects);
  });

  // The application goes to the background and comes back (one frame runs after each).
  driver.Register("pause", [&engine, &headless](const Json&, Json& reply) {
    // The flag changes before the frame, so that frame already runs in the new state, and the
    // reply reads the flag back from the engine after it.
    engine.SetPaused(true);
    headless.Frames(1);
    reply["paused"] = engine.paused();
  });
  driver.Register("resume", [&engine, &headless](const Json&, Json& reply) {
    engine.SetPaused(false);
    headless.Frames(1);
    reply["paused"] = engine.paused();
  });

  // The screen in pixels and the camera; with "width" and "height" the screen changes size (scenes
  // loaded afterwards, the start scene first, lay themselves out for it).
  driver.Register("screen", [&engine](const Json& command, Json& reply) {
    // Giving one side makes both required: {"width":800} alone fails on the missing "height". Both
    // are checked before the size is set, so a bad pair changes nothing.
    if (command.contains("width") || command.contains("height")) {
      const int width = ScreenSideArg(command, "width");
      const int height = ScreenSideArg(command, "height");
      engine.SetScreenSize(width, height);
    }
    // Read after any change, so without arguments the command is a plain query.
    ScreenReply(engine, reply);
  });

  // The in-memory flags of the game (null where the object holding one is not in the scene).
  driver.Register("state", [](const Json&, Json& reply) {
    NewGameManager* manager = NewGameManager::instance;
    const bool regular = manager != nullptr;
    reply["busy"] = regular ? Json(manager->boxIsBeingOpened) : Json(nullptr);
    // A static member that could be read without a manager, but it is reported as null then, like
    // the flags beside it.
    reply["RebInGame"] = regular ? Json(MapController::RebInGame) : Json(nullptr);
    reply["FLetter"] = regular ? Json(manager->FLetter) : Json(nullptr);
    // The manager may be there without its player database, so both are tested before the hints
    // are read.
    if (regular && manager->playerDB) {
      const HintStatus& hints = manager->playerDB->hintStatus;
      reply["hintStatus"] = {{"hint1", hints.hint1}, {"hint2", hints.hint2}, {"hint3", hints.hint3}};
    } else {
      reply["hintStatus"] = nullptr;
    }
    auto* server = engine::FindObjectOfType<ServerController>(true);
    reply["userLogined"] = server ? Json(server->userLogined) : Json(nullptr);
    // These last two are static and need no object in the scene, so they are not null.
    reply["isUserOnMenu"] = ServerController::isUserOnMenu;
    reply["noInternet"] = EZ_Time::noInternet;
  });
}

}  // namespace rebus
