#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace rebus {

// The first object of the loaded scene (or the persistent ones) with that name, inactive ones included,
// depth first; nullptr when none.
engine::GameObject* FindInScene(std::string_view name);

}  // namespace rebus
