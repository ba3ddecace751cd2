/*
 * Turns passwords into self-describing text and checks passwords against such text. The text
 * carries the scheme, iteration count and salt, so a check repeats the derivation with the stored
 * values and old hashes stay valid when the default count changes. Both directions go through
 * Derive.
 */
#include "reference_server/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <vector>

#include "reference_server/secure_random.h"

namespace refserver {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr size_t kHashBytes = 32;

std::optional<std::string> Derive(std::string_view password, std::string_view salt, int iterations) {
  std::string out(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(out.size()),
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    return std::nullopt;
  return out;
}

// Keeps empty parts: "a$$b" gives "a", "" and "b", so a missing field still counts and fails later
// on its content. The parts are views into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

std::string HashPassword(std::string_view password, int iterations) {
  auto salt = RandomHex(16);
  if (!salt) return {};
  auto saltBytes = FromHex(*salt);
  auto derived = Derive(password, *saltBytes, iterations);
  if (!derived) return {};
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + *salt + "$" + ToHex(*derived);
}

bool VerifyPassword(std::string_view password, std::string_view storedHash) {
  auto parts = Split(storedHash, '$');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  int iterations = 0;
  auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  // The number must fill the whole part, so "120000x" and "" are refused. The upper bound limits
  // how long one stored hash can keep a check busy.
  if (ec != std::errc() || end != parts[1].data() + parts[1].size() || iterations < 1 ||
      iterations > 10000000)
    return false;
  auto salt = FromHex(parts[2]);
  auto expected = FromHex(parts[3]);
  // The comparison below reads kHashBytes from both buffers, so a shorter stored hash must be
  // stopped here.
  if (!salt || !expected || expected->size() != kHashBytes) return false;
  auto derived = Derive(password, *salt, iterations);
  return derived && CRYPTO_memcmp(derived->data(), expected->data(), kHashBytes) == 0;
}

}  // namespace refserver
