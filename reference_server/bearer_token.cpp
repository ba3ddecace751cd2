/*
 * Builds and reads bearer tokens; only the hash of the secret leaves ReadToken.
 */
#include "reference_server/bearer_token.h"

#include <charconv>

#include "reference_server/secure_random.h"

namespace refserver {

namespace {

// 64 hex digits in all, as the tokens have always looked: 16 for the session, 48 for 24 secret bytes.
constexpr size_t kSessionDigits = 16;
constexpr size_t kSecretBytes = 24;

bool IsLowerHex(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::optional<std::string> NewTokenSecret() {
  return RandomHex(kSecretBytes);
}

std::string MakeToken(int64_t session, const std::string& secret) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string token(kSessionDigits, '0');
  auto value = static_cast<uint64_t>(session);
  // Fills the digits from the right, four bits at a time: session 255 becomes fourteen zeros and
  // "ff".
  for (size_t i = kSessionDigits; i-- > 0; value >>= 4) token[i] = kDigits[value & 15];
  return token + secret;
}

std::optional<TokenKey> ReadToken(std::string_view token) {
  if (token.size() != kSessionDigits + kSecretBytes * 2 || !IsLowerHex(token)) return std::nullopt;
  uint64_t session = 0;
  // Sixteen hex digits always fit 64 bits, and the check above has ruled out other characters.
  std::from_chars(token.data(), token.data() + kSessionDigits, session, 16);
  if (session == 0 || session > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  // The hash covers the 48 digits as text, not the bytes they stand for.
  return TokenKey{static_cast<int64_t>(session), Sha256Hex(token.substr(kSessionDigits))};
}

}  // namespace refserver
