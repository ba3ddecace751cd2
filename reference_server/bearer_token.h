#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// A bearer token as the server reads it: the number of its session row and the hash of its secret.
struct TokenKey {
  int64_t session = 0;
  std::string secretHash;  // SHA-256 of the secret, lower-case hex
};

// A fresh secret for a token (24 random bytes as 48 hex digits); none when the random source fails.
std::optional<std::string> NewTokenSecret();
// The token text handed to a client, 64 lower-case hex digits: the session number in 16, then the secret.
std::string MakeToken(int64_t session, const std::string& secret);
// Reads a token text; none when it is not 64 lower-case hex digits naming a session.
std::optional<TokenKey> ReadToken(std::string_view token);

}  // namespace refserver
