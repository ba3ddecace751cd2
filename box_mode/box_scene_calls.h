#pragma once

namespace engine {
class GameObject;
class PlayerPrefs;
}  // namespace engine
namespace rebus {
class AudioM;
}

namespace PictavoNewModeUserPlaymode {

// The sound manager, or nullptr when the scene has none.
rebus::AudioM* BoxAudio();
// Asks every coin counter on screen to show the stored coins again.
void RefreshCoinCounters();
// Activates or deactivates an object that may be missing.
void ShowObject(engine::GameObject* object, bool on);
// Switches every collider of an object and its children on or off.
void SetTouchable(engine::GameObject* object, bool on);
// The engine's preferences store.
engine::PlayerPrefs& BoxPrefs();

}  // namespace PictavoNewModeUserPlaymode
