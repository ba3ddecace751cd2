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
};

// Reads the configuration JSON; an error text on failure.
std::optional<std::string> LoadServerConfig(const std::string& path, ServerConfig& config);
// The identity user with the name, or null.
const IdentityUser* FindIdentityUser(const ServerConfig& config, const std::string& username);

}  // namespace refserver
