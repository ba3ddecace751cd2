/*
 * Formats two random 64-bit draws as one identifier, after overwriting the version and variant
 * bits.
 */
#include "server/guid.h"

#include <cstdint>

#include <fmt/format.h>

#include "platform/random.h"

namespace rebus {

std::string NewGuid() {
  auto& random = platform::RandomEngine();
  std::uint64_t high = random();
  std::uint64_t low = random();
  high = (high & ~0xF000ull) | 0x4000ull;                // version 4
  // The third group thus starts with 4 and the fourth with 8, 9, a or b.
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);  // variant 1
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                     low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace rebus
