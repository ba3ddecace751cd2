/*
 * Adds the commands that inspect the scene and act on it as a player would: loading scenes,
 * running time, finding objects, tapping, dragging and typing. Input is handed to the engine or
 * the headless backend and takes effect as frames run, so a handler runs the frames first and
 * reads the outcome afterwards. Objects are named by path and resolved anew for each command.
 * Since a frame can destroy objects, anything needed after one is held through a weak reference or
 * copied into the reply beforehand.
 */
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "apps/rebus/driver_commands.h"
#include "apps/rebus/driver_tree.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/headless_backend.h"
#include "engine/input.h"
#include "engine/keyboard_layout.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/templates.h"
#include "engine/text_input.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace rebus {

namespace {

using Json = Driver::Json;

// These limits bound the work one command can ask for. The error texts spell the numbers out (24 *
// 3600 is 86400), so change both together.
constexpr double kMaxAdvanceSeconds = 24 * 3600;
constexpr int kMaxFrames = 10'000'000;
constexpr double kMaxDragSeconds = 600;

Json SceneReply(Json& reply) {
  const engine::SceneInfo scene = engine::SceneManager::GetActiveScene();
  reply["index"] = scene.buildIndex;
  reply["name"] = scene.name;
  return reply;
}

void TimeReply(Json& reply) {
  reply["time"] = engine::Time::time();
  reply["frame"] = engine::Time::frameCount();
}

Json PathOrNull(engine::GameObject* object) {
  return object ? Json(ObjectPath(*object)) : Json(nullptr);
}

// Does not return null: an unknown path ends the command with an error, which is why callers
// dereference the result unchecked.
engine::GameObject* ObjectArg(const Json& command) {
  const std::string path = StringArg(command, "path");
  engine::GameObject* object = ResolvePath(path);
  if (object == nullptr) throw DriverError("no object at \"" + path + "\"");
  return object;
}

// Touches down and up at a world point as a finger would (two frames). Reports the object whose collider
// took the touch and whether the tap pressed it (a button clicked or a text input focused).
void Tap(engine::Engine& engine, engine::HeadlessBackend& headless, engine::Vec2 point, Json& reply) {
  // A finger cannot touch what is off the screen.
  if (!OnScreen(point)) {
    throw DriverError(fmt::format("({}, {}) is off the screen", point.x, point.y));
  }
  engine::Input& input = engine.input();
  input.TouchDown(point);
  headless.Frames(1);
  // Read once the frame after the touch has run, and before the release.
  engine::GameObject* hit = input.lastHit();
  reply["hit"] = PathOrNull(hit);
  engine::Weak<engine::GameObject> hitRef(hit);
  bool clicked = false;
  // Weak references, because the release may run game code that destroys the button, for example
  // by loading another scene.
  std::vector<std::pair<engine::Weak<engine::Button>, engine::Event<>::Id>> watched;
  if (hit != nullptr) {
    for (engine::Button* button : hit->GetComponents<engine::Button>()) {
      // Subscribed between the two halves of the tap, so clicks raised from the release on are
      // counted. The callback writes to a local variable of this function, so it must be
      // unsubscribed before the function returns.
      watched.emplace_back(button, button->onClick.Subscribe([&clicked] { clicked = true; }));
    }
  }
  auto* field = hit ? hit->GetComponent<engine::TextInput>() : nullptr;
  engine::Weak<engine::TextInput> fieldRef(field);
  // Taken before the release, so a tap on a field that already had the focus is not reported as a
  // click.
  const bool wasFocused = field && field->isFocused();
  input.TouchUp(point);
  headless.Frames(1);
  // A button that is gone is skipped; the others lose the temporary callback.
  for (auto& [button, id] : watched) {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(id);
  }
  // The field is fetched again through the weak reference, as the frame may have destroyed it.
  if (engine::TextInput* f = fieldRef.Get(); f && !wasFocused && f->isFocused()) clicked = true;
  reply["clicked"] = clicked;
  reply["x"] = std::round(point.x * 10000.0) / 10000.0;
  reply["y"] = std::round(point.y * 10000.0) / 10000.0;
}

engine::Vec2 TapPoint(engine::GameObject& object) {
  // The collider takes the touch, and its centre can lie away from the object's own position, so
  // it is preferred. Without one the position is used, and the tap may land on something else or
  // on nothing.
  if (auto* collider = object.GetComponent<engine::BoxCollider>()) return collider->WorldCenter().xy();
  return object.transform().position().xy();
}

}  // namespace

void RegisterSceneCommands(Driver& driver, engine::Engine& engine, engine::HeadlessBackend& headless) {
  driver.Register("scene", [](const Json&, Json& reply) {
    SceneReply(reply);
    TimeReply(reply);
  });

  driver.Register("load_scene", [&engine, &headless](const Json& command, Json& reply) {
    int index = -1;
    // "index" wins when both members are given, and "name" is then not looked at.
    if (command.contains("index")) {
      const double n = NumberArg(command, "index");
      // The upper limit keeps the cast within int; whether the scene exists is decided by the
      // lookup below.
      if (n != std::floor(n) || n < 0 || n > 1e6) throw DriverError("\"index\" must be a scene number");
      index = static_cast<int>(n);
      if (engine.scenes().Find(index) == nullptr) throw DriverError("unknown scene " + std::to_string(index));
    } else if (command.contains("name")) {
      const std::string name = StringArg(command, "name");
      const engine::Scene* scene = engine.scenes().Find(name);
      if (scene == nullptr) throw DriverError("unknown scene \"" + name + "\"");
      index = scene->buildIndex;
    } else {
      throw DriverError("give \"index\" or \"name\"");
    }
    // A known scene can still fail to load, which is reported apart from an unknown one.
    if (!engine::SceneManager::LoadSceneNow(index))
      throw DriverError("cannot load scene " + std::to_string(index));
    headless.Frames(1);  // the new scene's components start
    SceneReply(reply);
    TimeReply(reply);
  });

  driver.Register("advance", [&headless](const Json& command, Json& reply) {
    const double seconds = NumberArg(command, "seconds");
    if (seconds < 0 || seconds > kMaxAdvanceSeconds) throw DriverError("\"seconds\" must be 0 to 86400");
    headless.Advance(seconds);
    TimeReply(reply);
  });

  driver.Register("frames", [&headless](const Json& command, Json& reply) {
    const double count = NumberArg(command, "count");
    // 2.5 fails the floor test and -1 the range, so the cast to int below is exact.
    if (count != std::floor(count) || count < 0 || count > kMaxFrames) {
      throw DriverError("\"count\" must be a whole number 0 to 10000000");
    }
    headless.Frames(static_cast<int>(count));
    TimeReply(reply);
  });

  driver.Register("tree", [](const Json& command, Json& reply) {
    if (command.contains("path")) {
      // A single object is still returned inside an array. Json::array is spelled out because the
      // library may read a bare braced list as something other than a one-element array.
      reply["tree"] = Json::array({ObjectTree(*ObjectArg(command))});
    } else {
      reply["tree"] = SceneTree();
    }
  });

  driver.Register("find", [](const Json& command, Json& reply) {
    reply["paths"] = FindPaths(StringArg(command, "name"));
  });

  driver.Register("tap", [&engine, &headless](const Json& command, Json& reply) {
    engine::GameObject* object = ObjectArg(command);
    Tap(engine, headless, TapPoint(*object), reply);
  });

  driver.Register("tap_at", [&engine, &headless](const Json& command, Json& reply) {
    // World coordinates, the same space as the points TapPoint returns, and not screen pixels.
    const engine::Vec2 point(static_cast<float>(NumberArg(command, "x")),
                             static_cast<float>(NumberArg(command, "y")));
    Tap(engine, headless, point, reply);
  });

  driver.Register("drag", [&headless](const Json& command, Json& reply) {
    engine::GameObject* object = ObjectArg(command);
    // An offset from the starting point, not a target position.
    const engine::Vec2 delta(static_cast<float>(NumberArg(command, "dx")),
                             static_cast<float>(NumberArg(command, "dy")));
    const double seconds = command.contains("seconds") ? NumberArg(command, "seconds") : 0.3;
    if (seconds < 0 || seconds > kMaxDragSeconds) throw DriverError("\"seconds\" must be 0 to 600");
    const engine::Vec2 start = TapPoint(*object);
    // The starting point alone is checked; the drag may end beyond the edge of the screen.
    if (!OnScreen(start)) throw DriverError("\"" + ObjectPath(*object) + "\" is off the screen");
    reply["hit"] = PathOrNull(headless.Drag(start, delta, seconds));
    TimeReply(reply);
  });

  driver.Register("type", [&engine, &headless](const Json& command, Json& reply) {
    const std::string text = StringArg(command, "text");
    // Held weakly because typing can run game code that removes the field.
    engine::Weak<engine::TextInput> field(engine.input().focused());
    if (!field) throw DriverError("no text input is focused");
    // Stored before typing, while the field is known to exist.
    reply["path"] = ObjectPath(field->gameObject());
    // Latin letters land where a physical keyboard's would: on the Russian letters of the same keys.
    headless.Type(engine::LatinToRussianLayout(text));
    // The field's own text after typing, which may differ from what was sent; null if the field is
    // gone by now.
    reply["text"] = field ? Json(field->text()) : Json(nullptr);
  });

  driver.Register("key", [&headless](const Json& command, Json& reply) {
    const std::string key = StringArg(command, "key");
    // Checked here so that a misspelt key gets an error and no time passes.
    if (key != "enter" && key != "back" && key != "backspace") {
      throw DriverError("\"key\" must be \"enter\", \"back\" or \"backspace\"");
    }
    headless.Key(key);
    TimeReply(reply);
  });
}

}  // namespace rebus
