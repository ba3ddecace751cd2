#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace refserver {

// Random bytes from the system's cryptographic source, as lower-case hex; none when the source fails.
std::optional<std::string> RandomHex(size_t bytes);
// SHA-256 of a text, as lower-case hex.
std::string Sha256Hex(std::string_view text);
// Lower-case hex of raw bytes.
std::string ToHex(std::string_view bytes);
// Raw bytes of a hex text; none when it is not hex.
std::optional<std::string> FromHex(std::string_view hex);

}  // namespace refserver
