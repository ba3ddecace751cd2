#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus::daily {

// The first object of that name at or below `parent`, depth first, inactive ones included.
engine::GameObject* FindBelow(engine::GameObject* parent, std::string_view name);
// The first object of that name in the loaded scenes (persistent objects included), inactive ones too.
engine::GameObject* FindAnywhere(std::string_view name);

// Shows or hides a scene object; nothing for a missing one.
void Show(engine::GameObject* object, bool shown);
// The object is set and active in the hierarchy.
bool IsShown(const engine::GameObject* object);
// Sets a text; nothing for a missing one.
void SetText(engine::TextMesh* text, const std::string& value);
// The device reports reachability and the time service has not declared the internet unusable: the test
// the daily screens make before they ask the server.
bool DailyOnline();

}  // namespace rebus::daily
