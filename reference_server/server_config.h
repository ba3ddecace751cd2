#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace refserver {

// A user of the identity server.
struct IdentityUser {
  std::string username;
  std::string passwordHash;  // "pbkdf2-sha256$..." (see password_hash.h)
  std::vector<std::string> roles;
};

// The server's own configuration file.
struct ServerConfig {
  std::string clientId = "pictavo-server";  // the only client the identity server accepts
  std::vector<IdentityUser> users;
  int64_t playerTokenSeconds = 7 * 24 * 3600;  // lifetime of a player's bearer token
  int64_t adminTokenSeconds = 3600;            // lifetime of an identity-server token
  int coinsReward = 50;                        // coinsReward of a daily rebus without its own
  std::string packageExtension = ".pkg";       // of the weekly packages, as the game's setting names it
  std::string adminCodeHash;  // hash of the administrator's six-digit code (password_hash.h); empty: none
  std::vector<std::string> adminDevices;  // SHA-256 (hex) of device ids the operator grants rights to
};

// Reads the configuration JSON; an error text on failure.
std::optional<std::string> LoadServerConfig(const std::string& path, ServerConfig& config);
// Whether the operator granted administrator rights to the account of a device id.
bool IsAdminDevice(const ServerConfig& config, const std::string& deviceId);
// The identity user with the name, or null.
const IdentityUser* FindIdentityUser(const ServerConfig& config, const std::string& username);

}  // namespace refserver
