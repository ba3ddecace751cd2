#include "reference_server/server_config.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace refserver {

std::optional<std::string> LoadServerConfig(const std::string& path, ServerConfig& config) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read config " + path;
  std::stringstream text;
  text << in.rdbuf();
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return "config " + path + " is not a JSON object";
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
    bool plain = text.size() >= 2 && text.size() <= 16 && text[0] == '.' &&
                 std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isalnum(c); });
    if (!plain)
      return "config " + path + ": \"packageExtension\" must be a dot and up to 15 letters or digits";
    config.packageExtension = text;
  }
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
    if (!user.is_object() || !user.value("username", nlohmann::ordered_json()).is_string() ||
        !user.value("passwordHash", nlohmann::ordered_json()).is_string())
      return "config " + path + ": every user needs \"username\" and \"passwordHash\" texts";
    IdentityUser entry{user["username"].get<std::string>(), user["passwordHash"].get<std::string>(), {}};
    for (const auto& role : user.value("roles", nlohmann::ordered_json::array()))
      if (role.is_string()) entry.roles.push_back(role.get<std::string>());
    config.users.push_back(std::move(entry));
  }
  return std::nullopt;
}

const IdentityUser* FindIdentityUser(const ServerConfig& config, const std::string& username) {
  for (const auto& user : config.users)
    if (user.username == username) return &user;
  return nullptr;
}

}  // namespace refserver
