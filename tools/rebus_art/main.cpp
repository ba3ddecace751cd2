// rebus-art: checks the rebus descriptions, writes the regular-mode resources and draws every picture.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/rebus_art/art_options.h"
#include "tools/rebus_art/picture_files.h"
#include "tools/rebus_art/rebus_painter.h"
#include "tools/rebus_rules/content_checks.h"
#include "tools/rebus_rules/reading_members.h"
#include "tools/rebus_rules/regular_resources.h"

namespace fs = std::filesystem;
using namespace rebus;

namespace {

// Writes next to the target and renames, so a failed run never leaves a half-written file.
bool WriteText(const fs::path& path, const std::string& text) {
  // The suffix is added to the file name itself, so stages.json is written as stages.json.tmp in
  // the same folder and the rename stays within one file system.
  fs::path temp = path;
  temp += ".tmp";
  {
    // The inner block closes the stream before the rename below.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

// Rewrites a hand-written content file with the "reading" members `set` gives it; an absent file stays
// absent.
template <typename Setter>
bool AddReadings(const fs::path& path, Setter set) {
  if (!fs::exists(path)) return true;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The false turns exceptions off, so broken JSON comes back as a discarded value. The ordered
  // type keeps the members in the order the file has them, where plain json would sort them by
  // key.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  // The chain stops early: when the parse or the setter fails, the file on disk stays as it was.
  return !json.is_discarded() && set(json) && WriteText(path, content::EntryLines(json));
}

// Prints every fault rather than just the first, so one run shows the whole list; true when the
// list is empty.
bool Report(const std::vector<std::string>& faults) {
  for (const auto& fault : faults) std::fprintf(stderr, "rebus-art: %s\n", fault.c_str());
  return faults.empty();
}

struct Fonts {
  TTF_Font* emoji = nullptr;
  TTF_Font* letters = nullptr;
  TTF_Font* signs = nullptr;
  TTF_Font* commas = nullptr;
  ~Fonts() {
    for (TTF_Font* font : {emoji, letters, signs, commas})
      if (font) TTF_CloseFont(font);
  }
};

enum class Format { kPng, kJpeg };

// Writes a painted picture, or reports why there is none: error is the painter's text and is read
// only when picture is null, while a failed write has its own text in fault. Both cases print and
// return false, so callers only keep count.
bool Save(art::SurfacePtr picture, const std::string& error, const fs::path& path, Format format) {
  if (!picture) {
    std::fprintf(stderr, "rebus-art: %s: %s\n", path.filename().string().c_str(), error.c_str());
    return false;
  }
  std::string fault;
  bool ok = format == Format::kPng ? art::WritePalettePng(picture.get(), path.string(), fault)
                                   : art::WriteJpeg(picture.get(), path.string(), fault);
  if (!ok) std::fprintf(stderr, "rebus-art: %s\n", fault.c_str());
  return ok;
}

bool Paint(const std::vector<content::RebusPart>& parts, const art::ArtFonts& fonts, int size,
           const fs::path& path, Format format = Format::kPng) {
  std::string error;
  // Save takes error by reference, so it sees the text PaintRebus leaves there whichever argument
  // is evaluated first.
  return Save(art::PaintRebus(parts, fonts, size, error), error, path, format);
}

// Reads an optional set: an absent file is an empty set, a present one must parse.
template <typename Set, typename Parser>
bool ReadOptional(const fs::path& path, Parser parse, Set& out) {
  if (!fs::exists(path)) return true;
  std::string error;
  auto json = content::ReadJsonFile(path, error);
  // The parser runs only on a file that was read, so error holds the reason of whichever step
  // failed.
  auto set = json ? parse(*json, error) : std::nullopt;
  if (!set) {
    std::fprintf(stderr, "rebus-art: %s\n", error.c_str());
    return false;
  }
  out = std::move(*set);
  return true;
}

}  // namespace

// Works in a fixed order: read every set, check them all, write the text files, then paint, so a
// fault in the descriptions ends the run before the first write. The exit code is 2 for bad
// arguments and for failures to write text or start the fonts, 1 for descriptions that cannot be
// read or break a rule and for pictures that fail, and 0 otherwise.
int main(int argc, char** argv) {
  std::string error;
  auto options = art::ParseArtOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "rebus-art: %s\n%s", error.c_str(), art::ArtUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("%s", art::ArtUsage().c_str());
    return 0;
  }
  const fs::path content = options->contentDir;
  auto regularJson = content::ReadJsonFile(content / "regular" / "rebuses.json", error);
  auto regular = regularJson ? content::ParseRegularSet(*regularJson, error) : std::nullopt;
  if (!regular) {
    std::fprintf(stderr, "rebus-art: %s\n", error.c_str());
    return 1;
  }
  auto dailyJson = content::ReadJsonFile(content / "daily" / "daily.json", error);
  auto daily = dailyJson ? content::ParseDailySet(*dailyJson, error) : std::nullopt;
  if (!daily) {
    std::fprintf(stderr, "rebus-art: %s\n", error.c_str());
    return 1;
  }
  std::vector<content::WeeklyRebus> weekly;
  std::vector<content::Box> boxes;
  if (!ReadOptional(content / "weekly" / "weekly.json", content::ParseWeeklySet, weekly) ||
      !ReadOptional(content / "boxes" / "boxes.json", content::ParseBoxes, boxes))
    return 1;
  bool good = Report(content::CheckRegularSet(*regular));
  // Report stands to the left of && from here on, so each check still runs and prints after an
  // earlier one has failed.
  good = Report(content::CheckDailySet(*daily, *regular)) && good;
  // The test is for the file, not for an empty list: a file that is there but holds no entries is
  // still checked.
  if (fs::exists(content / "weekly" / "weekly.json")) good = Report(content::CheckWeeklySet(weekly)) && good;
  if (fs::exists(content / "boxes" / "boxes.json")) good = Report(content::CheckBoxes(boxes)) && good;
  good = Report(content::CheckAcrossSets(*regular, *daily, weekly, boxes)) && good;
  if (!good) return 1;

  const fs::path regularDir = content / "regular";
  if (!WriteText(regularDir / "levels_new.xml", content::MakeLevelsXml(*regular)) ||
      !WriteText(regularDir / "RebusHints.json", content::MakeHintsJson(*regular)) ||
      !WriteText(regularDir / "RebusReadings.json", content::MakeReadingsJson(*regular)) ||
      !WriteText(regularDir / "stages.json", content::MakeStagesJson(*regular))) {
    std::fprintf(stderr, "rebus-art: cannot write the resources in %s\n", regularDir.string().c_str());
    return 2;
  }
  if (!AddReadings(content / "daily" / "daily.json",
                   [&](auto& json) { return content::SetDailyReadings(json, *daily); }) ||
      !AddReadings(content / "weekly" / "weekly.json",
                   [&](auto& json) { return content::SetWeeklyReadings(json, weekly); }) ||
      !AddReadings(content / "boxes" / "boxes.json",
                   [&](auto& json) { return content::SetBoxReadings(json, boxes); })) {
    std::fprintf(stderr, "rebus-art: cannot write the readings into the daily, weekly or box files\n");
    return 2;
  }
  size_t boxRebuses = 0;
  for (const auto& box : boxes) boxRebuses += box.rebuses.size();
  std::printf(
      "rebus-art: %zu regular rebuses in %d stages, %zu daily, %zu weekly, %zu boxes of %zu rebuses\n",
      regular->size(), content::MaxStage(*regular), daily->size(), weekly.size(), boxes.size(), boxRebuses);
  // Stopping before SDL_ttf starts means a text-only run needs no font files.
  if (!options->pictures) return 0;

  if (TTF_Init() != 0) {
    std::fprintf(stderr, "rebus-art: %s\n", TTF_GetError());
    return 2;
  }
  int painted = 0;
  bool ok = true;
  {
    // When painting runs to the end, this block closes the fonts before the TTF_Quit that follows
    // it, as SDL_ttf needs.
    Fonts fonts;
    fonts.emoji = TTF_OpenFont(options->emojiFont.c_str(), 109);
    fonts.letters = TTF_OpenFont(options->textFont.c_str(), 170);
    fonts.signs = TTF_OpenFont(options->textFont.c_str(), 124);
    fonts.commas = TTF_OpenFont(options->textFont.c_str(), 230);
    if (!fonts.emoji || !fonts.letters || !fonts.signs || !fonts.commas) {
      std::fprintf(stderr, "rebus-art: cannot open the fonts: %s\n", TTF_GetError());
      TTF_Quit();
      return 2;
    }
    art::ArtFonts art{fonts.emoji, fonts.letters, fonts.signs, fonts.commas};
    // The code is not looked at: if a folder cannot be made, the pictures meant for it fail to
    // open and are reported one by one.
    std::error_code ec;
    fs::create_directories(regularDir / "pictures", ec);
    fs::create_directories(content / "daily" / "pictures", ec);
    for (const auto& rebus : *regular) {
      // The place counts from zero but file names count from one: stage 3, place 0 becomes
      // R3_1.png.
      std::string name = "R" + std::to_string(rebus.stage) + "_" + std::to_string(rebus.place + 1) + ".png";
      // Each result is kept apart from ok, so a failed picture does not stop the others; painted
      // grows by 1 or 0.
      bool one = Paint(rebus.parts, art, options->size, regularDir / "pictures" / name);
      ok = ok && one;
      painted += one;
    }
    for (const auto& rebus : *daily) {
      bool one = Paint(rebus.parts, art, options->size, content / "daily" / rebus.picture);
      ok = ok && one;
      painted += one;
    }
    if (!weekly.empty()) fs::create_directories(content / "weekly" / "pictures", ec);
    for (const auto& rebus : weekly) {
      bool one = Paint(rebus.parts, art, options->size, content / "weekly" / rebus.picture, Format::kJpeg);
      ok = ok && one;
      painted += one;
    }
    if (!boxes.empty()) fs::create_directories(content / "boxes" / "pictures", ec);
    for (const auto& box : boxes) {
      for (const auto& rebus : box.rebuses) {
        std::string error;
        // A box rebus yields its preview and then one picture per card, so three cards add up to 4
        // to the count. The preview is given the first card's parts and the number of cards.
        bool one = Save(art::PaintPreview(rebus.cards.front().parts, static_cast<int>(rebus.cards.size()),
                                          art, options->size, error),
                        error, content / "boxes" / rebus.preview, Format::kPng);
        ok = ok && one;
        painted += one;
        for (const auto& card : rebus.cards) {
          one = Paint(card.parts, art, options->size, content / "boxes" / card.picture);
          ok = ok && one;
          painted += one;
        }
      }
    }
  }
  TTF_Quit();
  std::printf("rebus-art: %d pictures drawn\n", painted);
  return ok ? 0 : 1;
}
