/*
 * Loads a content folder into the server: the daily set goes to the store, pictures and storage
 * files to the files folder. ReadDailySet checks each entry of the JSON array and sorts it into
 * accepted rebuses or reasons for skipping, so one bad entry does not stop the rest.
 * SeedFromContent runs it first, then copies files for the accepted entries, and fills the store
 * last.
 */
#include "reference_server/content_seed.h"
#include "platform/text.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/text.h"
#include "reference_server/safe_path.h"

namespace refserver {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPicturePrefix = "pictures/";

// Accepts 1 to 64 characters. The loop variable is unsigned because isalnum is undefined for
// negative char values, which bytes above 127 can be.
bool IsSafeId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

// Copies the regular files below a folder (symbolic links and other kinds are left out).
int CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (!fs::is_directory(from, ec)) return 0;
  int copied = 0;
  // A successful increment clears ec, so a file that could not be copied is left out and the walk
  // goes on; an error from the increment itself ends it.
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Looks at the link itself; status() would follow it and report the target as a regular file.
    auto status = it->symlink_status(ec);
    if (ec || !fs::is_regular_file(status)) continue;
    fs::path target = to / fs::relative(it->path(), from, ec);
    if (ec) continue;
    fs::create_directories(target.parent_path(), ec);
    if (fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec)) ++copied;
  }
  return copied;
}

}  // namespace

std::optional<std::string> ReadDailySet(const fs::path& contentDir, SeedResult& result) {
  fs::path file = contentDir / "daily" / "daily.json";
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened is no error: the result simply gains no rebuses.
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns exceptions off, so malformed text yields a discarded value, tested
  // next.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_array()) return file.string() + " is not a JSON array";
  fs::path pictures = contentDir / "daily" / "pictures";
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& entry = json[i];
    std::string where = "entry " + std::to_string(i);
    if (!entry.is_object()) {
      result.skipped.push_back(where + ": not an object");
      continue;
    }
    // A missing field and one that is not a string both become empty text, which the checks below
    // turn into a skip reason where the field is required.
    auto text = [&](const char* key) {
      auto it = entry.find(key);
      return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string answer = text("answer");
    // Only valid UTF-8 reaches ToLower; other answers become empty and are skipped below as
    // missing.
    DailyRebus rebus{text("id"), platform::IsValidUtf8(answer) ? platform::ToLower(answer) : std::string(),
                     text("picture"), text("hint"), 0};
    // Negative amounts become 0, which stands for the configured default, as does a value that is
    // not an integer.
    if (auto coins = entry.find("coins"); coins != entry.end() && coins->is_number_integer())
      rebus.coins = std::max(0, coins->get<int>());
    // The reason names the position, such as "entry 3", since the id is unusable; later reasons
    // can use the id.
    if (!IsSafeId(rebus.id)) {
      result.skipped.push_back(where + ": \"id\" must be letters, digits, '-' or '_'");
      continue;
    }
    if (rebus.answer.empty()) {
      result.skipped.push_back(rebus.id + ": \"answer\" is missing");
      continue;
    }
    if (rebus.picture.substr(0, kPicturePrefix.size()) != kPicturePrefix) {
      result.skipped.push_back(rebus.id + ": \"picture\" must name a file in pictures/");
      continue;
    }
    // The stored name is relative to the pictures folder: "pictures/cat.png" becomes "cat.png".
    // The checks that follow apply to this shortened name.
    rebus.picture = rebus.picture.substr(kPicturePrefix.size());
    if (!IsSafeRelativeName(rebus.picture)) {
      result.skipped.push_back(rebus.id + ": \"picture\" must name a file in pictures/");
      continue;
    }
    if (!ResolveInside(pictures, rebus.picture)) {
      result.skipped.push_back(rebus.id + ": picture " + rebus.picture + " not found");
      continue;
    }
    result.rebuses.push_back(std::move(rebus));
  }
  return std::nullopt;
}

std::optional<std::string> SeedFromContent(const fs::path& contentDir, const fs::path& filesDir,
                                           GameStore& store, SeedResult& result) {
  if (auto error = ReadDailySet(contentDir, result)) return error;
  std::error_code ec;
  fs::create_directories(filesDir / "pictures", ec);
  fs::create_directories(filesDir / "storage", ec);
  if (ec) return "cannot create " + filesDir.string() + ": " + ec.message();
  fs::path pictures = contentDir / "daily" / "pictures";
  for (const auto& rebus : result.rebuses) {
    auto source = ResolveInside(pictures, rebus.picture);
    fs::path target = filesDir / "pictures" / rebus.picture;
    // copy_file does not create folders, so a name with a folder in it needs its parent made
    // first.
    fs::create_directories(target.parent_path(), ec);
    if (source && fs::copy_file(*source, target, fs::copy_options::overwrite_existing, ec))
      ++result.picturesCopied;
  }
  result.storageFilesCopied = CopyTree(contentDir / "storage", filesDir / "storage");
  // Comes after every error return, so a failed seeding leaves the store untouched.
  store.UpsertRebuses(result.rebuses);
  return std::nullopt;
}

}  // namespace refserver
