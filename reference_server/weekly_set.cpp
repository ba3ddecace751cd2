/*
 * Reads the weekly rebuses from the content folder and packs one of them into a week's package.
 * ReadWeeklySet stops with an error text if the file as a whole is unusable, but a faulty entry
 * just adds a reason to skipped and the loop goes on. Entries that pass are appended to set in
 * file order, with the picture's bytes held in memory.
 */
#include "reference_server/weekly_set.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/package.h"
#include "platform/text.h"
#include "reference_server/json_depth.h"
#include "reference_server/russian_word.h"
#include "reference_server/safe_path.h"

namespace refserver {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPicturePrefix = "pictures/";

bool IsSafeId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  // The unsigned type matters: std::isalnum is undefined for negative values, which bytes above
  // 127 would give as plain char.
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

// Looks at the first three bytes only; the size test comes first so that indexing stays in range.
bool IsJpeg(const std::string& bytes) {
  return bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

}  // namespace

std::optional<std::string> ReadWeeklySet(const fs::path& contentDir, std::vector<WeeklyRebus>& set,
                                         std::vector<std::string>& skipped) {
  fs::path file = contentDir / "weekly" / "weekly.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  if (!JsonNestingWithin(text.str()))
    return file.string() + " nests deeper than " + std::to_string(kMaxJsonDepth);
  // The false turns exceptions off, so a syntax error shows up as a discarded value.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_array()) return file.string() + " is not a JSON array";
  fs::path pictures = contentDir / "weekly" / "pictures";
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    std::string where = "entry " + std::to_string(i);
    // A missing key, a value that is not a string or an entry that is not an object all give an
    // empty string, which the checks below turn into a skipped entry.
    auto text = [&](const char* key) {
      auto it = entry.is_object() ? entry.find(key) : entry.end();
      return entry.is_object() && it != entry.end() && it->is_string() ? it->get<std::string>()
                                                                       : std::string();
    };
    WeeklyRebus rebus{text("id"), {}, {}};
    if (!IsSafeId(rebus.id)) {
      skipped.push_back(where + ": \"id\" must be letters, digits, '-' or '_'");
      continue;
    }
    auto answer = RussianWord(text("answer"));
    if (!answer) {
      skipped.push_back(rebus.id + ": \"answer\" must be Russian letters");
      continue;
    }
    rebus.answer = platform::ToUpper(*answer);
    std::string picture = text("picture");
    // The prefix is required and then cut, since the base folder already ends in it:
    // "pictures/cat.jpg" is resolved as "cat.jpg" inside weekly/pictures.
    auto path = picture.rfind(kPicturePrefix, 0) == 0
                    ? ResolveInside(pictures, picture.substr(kPicturePrefix.size()))
                    : std::nullopt;
    if (!path) {
      skipped.push_back(rebus.id + ": \"picture\" must name a file in pictures/");
      continue;
    }
    // A file that cannot be opened leaves the bytes empty, so IsJpeg refuses it too.
    std::ifstream pictureIn(*path, std::ios::binary);
    std::stringstream bytes;
    bytes << pictureIn.rdbuf();
    rebus.picture = bytes.str();
    if (!IsJpeg(rebus.picture)) {
      skipped.push_back(rebus.id + ": picture " + picture + " is not a JPEG file");
      continue;
    }
    set.push_back(std::move(rebus));
  }
  return std::nullopt;
}

std::string BuildWeeklyPackage(int week, const WeeklyRebus& rebus) {
  std::string number = std::to_string(week);
  // The answer is letters only, so it needs no escaping inside the attribute.
  std::string xml = "<levels><level body=\"" + rebus.answer + "\"/></levels>";
  // Week 90 gives the entries "1_90.jpg" and "W_90.xml".
  return platform::BuildPackage({{"1_" + number + ".jpg", rebus.picture}, {"W_" + number + ".xml", xml}});
}

}  // namespace refserver
