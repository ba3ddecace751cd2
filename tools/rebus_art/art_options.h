#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rebus::art {

// What rebus-art is asked to do.
struct ArtOptions {
  std::string contentDir = "content";
  std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  std::string textFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  int size = 512;        // picture side in pixels
  bool pictures = true;  // false: check and write the text resources only
  bool help = false;
};

// Reads the command line (without the program name); empty with an error text on a bad argument.
std::optional<ArtOptions> ParseArtOptions(const std::vector<std::string>& args, std::string& error);

// The usage text.
std::string ArtUsage();

}  // namespace rebus::art
