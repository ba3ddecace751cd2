#pragma once

// The object tree of a save file as text, in the form the interoperability peer prints it: pictures as
// their size and FNV-1a hash, answers as the hex of their UTF-8 bytes.

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "box_mode/saved_box.h"

namespace box_test {

inline std::string Fnv(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char b : bytes) {
    hash ^= b;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

inline std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char b : bytes) out += fmt::format("{:02x}", b);
  return out;
}

inline std::string Tree(const PictavoNewModeUserPlaymode::SavedBox& box) {
  std::string t = fmt::format("box {}\n levels {}\n", box.boxOrder, box.levels.size());
  for (const auto& level : box.levels) {
    t += fmt::format("  level {}\n   answers {}\n", level.inBoxOrder, level.answers.size());
    for (const auto& answer : level.answers) t += "    " + Hex(answer) + "\n";
    t += fmt::format("   preview {} bytes {}\n   cards {}\n", level.previewImage.size(),
                     Fnv(level.previewImage), level.cards.size());
    for (const auto& card : level.cards)
      t += fmt::format("    card {} {} bytes {}\n", card.cardOrder, card.cardImage.size(),
                       Fnv(card.cardImage));
  }
  return t;
}

}  // namespace box_test
