/*
 * Loads the JSON configuration into a ServerConfig and answers lookups on it. LoadServerConfig
 * stops at the first problem and returns its text; settings read before that point have already
 * been written to the config. Numbers and texts missing from the file keep the value the caller
 * passed in, while the device and user lists are emptied and filled again. IsAdminDevice and
 * FindIdentityUser then search those lists.
 */
#include "reference_server/server_config.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "reference_server/json_depth.h"
#include "reference_server/secure_random.h"

namespace refserver {

std::optional<std::string> LoadServerConfig(const std::string& path, ServerConfig& config) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read config " + path;
  std::stringstream text;
  text << in.rdbuf();
  // Checked before the parser builds any nested values.
  if (!JsonNestingWithin(text.str()))
    return "config " + path + " nests deeper than " + std::to_string(kMaxJsonDepth);
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "config " + path + " is not a JSON object";
  // A missing key counts as success and leaves the field alone; false means the key is there but
  // isn't a positive integer, such as 0, 2.5 or "60".
  auto readInt = [&](const char* key, auto& field) -> bool {
    if (!json.contains(key)) return true;
    if (!json[key].is_number_integer() || json[key].get<int64_t>() <= 0) return false;
    field = json[key].get<int64_t>();
    return true;
  };
  if (!readInt("playerTokenSeconds", config.playerTokenSeconds) ||
      !readInt("adminTokenSeconds", config.adminTokenSeconds) || !readInt("coinsReward", config.coinsReward))
    return "config " + path + ": a number must be a positive integer";
  if (json.contains("packageExtension")) {
    const auto& extension = json["packageExtension"];
    std::string text = extension.is_string() ? extension.get<std::string>() : std::string();
    // The length is tested first, so text[0] is read only when it exists; 2 to 16 characters are
    // the dot and 1 to 15 letters or digits. A value that isn't a text becomes empty and fails
    // here.
    bool plain = text.size() >= 2 && text.size() <= 16 && text[0] == '.' &&
                 std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isalnum(c); });
    if (!plain)
      return "config " + path + ": \"packageExtension\" must be a dot and up to 15 letters or digits";
    config.packageExtension = text;
  }
  if (json.contains("adminCodeHash")) {
    const auto& hash = json["adminCodeHash"];
    // Only the start of the text is checked here, not the parts after the prefix.
    if (!hash.is_string() || hash.get<std::string>().rfind("pbkdf2-sha256$", 0) != 0)
      return "config " + path + ": \"adminCodeHash\" must be a hash printed by --hash-password";
    config.adminCodeHash = hash.get<std::string>();
  }
  config.adminDevices.clear();
  for (const auto& device : json.value("adminDevices", nlohmann::ordered_json::array())) {
    std::string text = device.is_string() ? device.get<std::string>() : std::string();
    constexpr std::string_view kPrefix = "sha256:";
    // The prefix has 7 characters, so an entry has 71. Upper-case digits are refused because
    // IsAdminDevice compares entries with the lower-case text from Sha256Hex.
    bool hex = text.size() == kPrefix.size() + 64 && text.rfind(kPrefix, 0) == 0 &&
               std::all_of(text.begin() + kPrefix.size(), text.end(),
                           [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
    if (!hex)
      return "config " + path + ": every entry of \"adminDevices\" must be \"sha256:\" and 64 hex digits";
    // Stored without the prefix, in the form that Sha256Hex returns.
    config.adminDevices.push_back(text.substr(kPrefix.size()));
  }
  // A missing "identity" acts as an empty object: the client id stays as it was and the user list
  // ends up empty.
  const auto& identity = json.value("identity", nlohmann::ordered_json::object());
  if (!identity.is_object()) return "config " + path + ": \"identity\" must be an object";
  if (identity.contains("clientId")) {
    if (!identity["clientId"].is_string()) return "config " + path + ": \"clientId\" must be a string";
    config.clientId = identity["clientId"].get<std::string>();
  }
  config.users.clear();
  const auto& users = identity.value("users", nlohmann::ordered_json::array());
  if (!users.is_array()) return "config " + path + ": \"users\" must be an array";
  for (const auto& user : users) {
    // The object test must come first, since value() throws on other types. Its null default makes
    // a missing member fail the text test just like one of the wrong type.
    if (!user.is_object() || !user.value("username", nlohmann::ordered_json()).is_string() ||
        !user.value("passwordHash", nlohmann::ordered_json()).is_string())
      return "config " + path + ": every user needs \"username\" and \"passwordHash\" texts";
    IdentityUser entry{user["username"].get<std::string>(), user["passwordHash"].get<std::string>(), {}};
    // Roles are optional, and entries that aren't texts are skipped without an error.
    for (const auto& role : user.value("roles", nlohmann::ordered_json::array()))
      if (role.is_string()) entry.roles.push_back(role.get<std::string>());
    config.users.push_back(std::move(entry));
  }
  return std::nullopt;
}

bool IsAdminDevice(const ServerConfig& config, const std::string& deviceId) {
  if (config.adminDevices.empty()) return false;
  // The config lists hashes rather than the ids themselves, so the id is hashed before the search.
  std::string hash = Sha256Hex(deviceId);
  return std::find(config.adminDevices.begin(), config.adminDevices.end(), hash) != config.adminDevices.end();
}

// The result points into config.users, so it holds only as long as that list is neither changed
// nor destroyed. If two users share a name, the first in file order is found; names are compared
// with exact case.
const IdentityUser* FindIdentityUser(const ServerConfig& config, const std::string& username) {
  for (const auto& user : config.users)
    if (user.username == username) return &user;
  return nullptr;
}

}  // namespace refserver
