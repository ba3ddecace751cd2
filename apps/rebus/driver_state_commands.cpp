/*
 * Adds the commands that read and change the state around the game: stored preferences, the
 * captured log, the network and the device clock. The preference commands go through the engine's
 * store, while the others act on settings of the platform layer that belong to the whole process.
 * Values are checked against the range of their target type before they are stored. Replies for
 * the network and the time zone are read back after the change, so they show what is in force.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "apps/rebus/driver_commands.h"
#include "engine/engine.h"
#include "engine/player_prefs.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/log.h"

namespace rebus {

namespace {

using Json = Driver::Json;

// Asked for on each command instead of being captured at registration, since the engine may have
// no store open at that moment.
engine::PlayerPrefs& Prefs(engine::Engine& engine) {
  engine::PlayerPrefs* prefs = engine.prefs();
  if (prefs == nullptr) throw DriverError("no preferences store is open");
  return *prefs;
}

// The type is named beside the value so that an int and a float can be told apart. Floats are not
// rounded here: a stored 0.1f appears as 0.10000000149011612, its exact value widened to double.
Json PrefValue(const engine::PlayerPrefs::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return Json{{"type", "int"}, {"value", *i}};
  if (const float* f = std::get_if<float>(&value)) return Json{{"type", "float"}, {"value", *f}};
  return Json{{"type", "string"}, {"value", std::get<std::string>(value)}};
}

std::string KeyArg(const Json& command) {
  std::string key = StringArg(command, "key");
  if (key.empty()) throw DriverError("\"key\" must not be empty");
  return key;
}

}  // namespace

void RegisterStateCommands(Driver& driver, engine::Engine& engine) {
  driver.Register("prefs", [&engine](const Json&, Json& reply) {
    Json prefs = Json::object();
    for (const auto& [key, value] : Prefs(engine).All()) prefs[key] = PrefValue(value);
    reply["prefs"] = std::move(prefs);
  });

  driver.Register("set_pref", [&engine](const Json& command, Json& reply) {
    const std::string key = KeyArg(command);
    // Each bool adds 0 or 1, so "int" with "float" gives 2 and none of them gives 0; both are
    // refused.
    const int given = command.contains("int") + command.contains("float") + command.contains("string");
    if (given != 1) throw DriverError("give exactly one of \"int\", \"float\", \"string\"");
    engine::PlayerPrefs& prefs = Prefs(engine);
    if (command.contains("int")) {
      const double n = NumberArg(command, "int");
      // A double holds each 32-bit integer exactly, so the limits can be tested before the cast:
      // 2147483647 passes and 2147483648 is refused.
      if (n != std::floor(n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        throw DriverError("\"int\" must be a 32-bit whole number");
      }
      prefs.SetInt(key, static_cast<int>(n));
    } else if (command.contains("float")) {
      const double f = NumberArg(command, "float");
      // Compared as a double, before narrowing: 1e39 is beyond the largest float, about 3.4e38.
      // Numbers within the range are rounded to a float.
      if (std::fabs(f) > std::numeric_limits<float>::max()) throw DriverError("\"float\" is out of range");
      prefs.SetFloat(key, static_cast<float>(f));
    } else {
      prefs.SetString(key, StringArg(command, "string"));
    }
    reply["key"] = key;
  });

  driver.Register("delete_pref", [&engine](const Json& command, Json& reply) {
    const std::string key = KeyArg(command);
    engine::PlayerPrefs& prefs = Prefs(engine);
    // Must be read before the deletion. A missing key is no error and gives false.
    reply["existed"] = prefs.HasKey(key);
    prefs.DeleteKey(key);
  });

  driver.Register("log", [](const Json&, Json& reply) { reply["lines"] = platform::TakeCapturedLog(); });

  driver.Register("network", [](const Json& command, Json& reply) {
    auto it = command.find("online");
    // Either member is enough, and the two are independent: one concerns the reachability check,
    // the other the requests themselves.
    if (it == command.end() && !command.contains("http")) throw DriverError("missing \"online\"");
    if (it == command.end()) {
      // Only the transport changes.
    } else if (it->is_null()) {
      platform::SetNetworkOverride(std::nullopt);  // back to the real check
    } else {
      platform::SetNetworkOverride(BoolArg(command, "online"));
    }
    // "http": false makes every request fail as with no connection; true lets them through again.
    if (command.contains("http")) platform::SetHttpTransportOnline(BoolArg(command, "http"));
    // Asked after the changes, so with "online" null this is the result of the real check.
    reply["online"] = platform::IsNetworkReachable();
    reply["http"] = platform::HttpTransportOnline();
  });

  driver.Register("clock", [](const Json& command, Json& reply) {
    const std::string now = StringArg(command, "now");
    // Stays empty when no offset is given, which the platform call can tell from an offset of 0.
    std::optional<int> offset;
    if (command.contains("utc_offset_minutes")) {
      const double minutes = NumberArg(command, "utc_offset_minutes");
      // 14 * 60 is 840 minutes: 330 (five and a half hours) passes, 900 and 330.5 do not.
      if (minutes != std::floor(minutes) || std::fabs(minutes) > 14 * 60) {
        throw DriverError("\"utc_offset_minutes\" must be a whole number -840 to 840");
      }
      offset = static_cast<int>(minutes);
    }
    std::string error;
    // The format of "now" is judged by the platform call, whose own text becomes the error.
    if (!platform::SetDeviceClockLocal(now, offset, &error)) throw DriverError(error);
    reply["now"] = now;
    // Read back from the platform, so it is reported even when the command gave no offset.
    reply["utc_offset_minutes"] = platform::TimeZoneOffsetMinutes();
  });
}

}  // namespace rebus
