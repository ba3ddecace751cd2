#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace rebus {

// The first object with that name among the loaded scene's and the persistent objects, inactive ones
// included, depth first; nullptr when none.
engine::GameObject* FindAnywhere(std::string_view name);

// The first object with that name at or below `root`, inactive ones included.
engine::GameObject* FindBelow(engine::GameObject* root, std::string_view name);

}  // namespace rebus
