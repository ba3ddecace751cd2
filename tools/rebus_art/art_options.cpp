/*
 * Turns command-line words into an options struct that starts from its defaults, and holds the
 * help text. The parser walks the list once and stops at the first bad argument with a message; a
 * repeated flag keeps its last value. Help is only recorded, so a bad argument after it still
 * fails the parse.
 */
#include "tools/rebus_art/art_options.h"

#include <charconv>

namespace rebus::art {

std::optional<ArtOptions> ParseArtOptions(const std::vector<std::string>& args, std::string& error) {
  ArtOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the value and moves i past it, so the loop does not read it as a
    // flag. It is taken as it stands: --content --size sets the folder to "--size".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--content") {
      if (!value(options.contentDir)) return std::nullopt;
    } else if (arg == "--emoji-font") {
      if (!value(options.emojiFont)) return std::nullopt;
    } else if (arg == "--text-font") {
      if (!value(options.textFont)) return std::nullopt;
    } else if (arg == "--size") {
      std::string text;
      if (!value(text)) return std::nullopt;
      int size = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
      // The end check refuses trailing text: 512px parses as 512 but stops at the p. An overflow
      // sets ec.
      if (ec != std::errc() || end != text.data() + text.size() || size < 64 || size > 4096) {
        error = "--size takes a number of pixels from 64 to 4096";
        return std::nullopt;
      }
      options.size = size;
    } else if (arg == "--no-pictures") {
      options.pictures = false;
    } else {
      error = "unknown argument " + arg;
      return std::nullopt;
    }
  }
  return options;
}

std::string ArtUsage() {
  return "usage: rebus-art [--content DIR] [--emoji-font PATH] [--text-font PATH] [--size PIXELS] "
         "[--no-pictures]\n"
         "Checks the rebus descriptions of DIR/regular/rebuses.json, DIR/daily/daily.json,\n"
         "DIR/weekly/weekly.json and DIR/boxes/boxes.json (the last two when present), writes\n"
         "DIR/regular/levels_new.xml, RebusHints.json, RebusReadings.json and stages.json, sets the\n"
         "\"reading\" of every daily, weekly and box rebus in its file, and draws every picture into\n"
         "DIR/regular/pictures/R<stage>_<place>.png, DIR/daily/pictures/<id>.png,\n"
         "DIR/weekly/pictures/<id>.jpg and DIR/boxes/pictures/ (a preview per rebus, a PNG per card).\n"
         "Nothing is written while any description breaks a rule.\n";
}

}  // namespace rebus::art
