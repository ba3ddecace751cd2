/*
 * Converts between raw bytes and hex, and builds random and SHA-256 texts on top of that using
 * OpenSSL. Both return lower-case digits through ToHex, two for each byte, so results can be
 * compared as plain strings.
 */
#include "reference_server/secure_random.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

namespace refserver {

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    // High half first: byte 0xA7 gives 'a', then '7'. The unsigned loop variable keeps both
    // indexes within 0 to 15.
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = nibble(hex[i]);
    int low = nibble(hex[i + 1]);
    // One bad digit rejects the whole text; an empty text passes and gives empty bytes.
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

std::optional<std::string> RandomHex(size_t bytes) {
  std::string buffer(bytes, '\0');
  // Only a result of 1 means the buffer was filled; otherwise its initial zeros must not be handed
  // out as random.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(buffer.data()), static_cast<int>(bytes)) != 1)
    return std::nullopt;
  return ToHex(buffer);
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  // The digest may contain zero bytes, so its length is passed explicitly; the result has 64
  // digits.
  return ToHex(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

}  // namespace refserver
