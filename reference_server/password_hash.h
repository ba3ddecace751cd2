#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// Default PBKDF2 iteration count of new hashes.
inline constexpr int kDefaultHashIterations = 120000;

// Hashes a password as "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh random salt;
// empty when the random source fails.
std::string HashPassword(std::string_view password, int iterations = kDefaultHashIterations);
// Checks a password against a stored hash (constant-time comparison); false for a malformed hash.
bool VerifyPassword(std::string_view password, std::string_view storedHash);

}  // namespace refserver
