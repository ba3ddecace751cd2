#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// An object and everything below it as JSON: name, active flags, local and world position, rotation,
// scale, and what its drawing and input components show (sprite and colour, text, button, text input,
// scroll position), children in order. Colours are [r, g, b, a] in 0..1.
nlohmann::ordered_json DumpObject(const GameObject& object);
// Every root of the loaded scene and the persistent ones, with the active scene's index and name.
nlohmann::ordered_json DumpScene();

}  // namespace engine
