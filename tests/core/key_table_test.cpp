// Every preference key the game's code spells out is in the one key table (core/prefs_keys.h): keys
// passed as literals to the store, and keys declared in a folder's own *_keys.h.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/prefs_keys.h"

namespace rebus {
namespace {

namespace fs = std::filesystem;

// The folders of game code (the engine, the platform and the tests keep no keys of the game).
const char* const kGameFolders[] = {"core",     "regular_mode", "box_mode", "daily",  "rewards",
                                    "services", "authoring",    "shell",    "server", "apps"};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct Found {
  std::string file;
  std::string key;
  bool prefix;  // a number or date is appended to it
};

std::vector<Found> LiteralKeys(const fs::path& root) {
  // A store call whose key starts with a literal: prefs.GetInt("score"), SetInt("FL_" + ...).
  static const std::regex kCall(
      R"re(\b(GetInt|SetInt|GetFloat|SetFloat|GetString|SetString|HasKey|DeleteKey)\(\s*"([^"]*)"(\s*\+)?)re");
  // A key constant of a folder's key header: inline constexpr char kName[] = "key";
  static const std::regex kConstant(R"re(constexpr\s+char\s+\w+\[\]\s*=\s*"([^"]*)")re");
  std::vector<Found> found;
  for (const char* folder : kGameFolders) {
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const fs::path& file = entry.path();
      if (file.extension() != ".cpp" && file.extension() != ".h") continue;
      const std::string text = Read(file);
      const std::string name = fs::relative(file, root).string();
      for (auto it = std::sregex_iterator(text.begin(), text.end(), kCall); it != std::sregex_iterator();
           ++it) {
        found.push_back({name, (*it)[2].str(), (*it)[3].matched});
      }
      const bool keyHeader = file.filename().string().ends_with("_keys.h") && name != "core/prefs_keys.h";
      if (!keyHeader) continue;
      for (auto it = std::sregex_iterator(text.begin(), text.end(), kConstant); it != std::sregex_iterator();
           ++it) {
        found.push_back({name, (*it)[1].str(), false});
      }
    }
  }
  return found;
}

TEST(KeyTableTest, EveryKeyTheCodeSpellsOutIsInTheTable) {
  const char* source = std::getenv("REBUS_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::set<std::string> fixed(std::begin(keys::kFixed), std::end(keys::kFixed));
  const std::set<std::string> prefixes(std::begin(keys::kPrefixes), std::end(keys::kPrefixes));
  const std::vector<Found> found = LiteralKeys(source);
  for (const Found& f : found) {
    const bool known = f.prefix ? prefixes.count(f.key) != 0 : fixed.count(f.key) || prefixes.count(f.key);
    EXPECT_TRUE(known) << f.file << " uses the key \"" << f.key << "\"" << (f.prefix ? " + …" : "")
                       << ", which core/prefs_keys.h does not list";
  }
}

TEST(KeyTableTest, TheScanFindsKeysAndTheTableHoldsEachKeyOnce) {
  // The scan sees literal keys of store calls and of a folder's key header, in a scratch tree.
  const fs::path tree = fs::temp_directory_path() / ("key_table_test_" + std::to_string(::getpid()));
  fs::create_directories(tree / "shell");
  fs::create_directories(tree / "daily");
  std::ofstream(tree / "shell" / "a.cpp") << R"(prefs.SetInt("score", 1); prefs.GetInt("FL_" + n);)";
  std::ofstream(tree / "daily" / "daily_keys.h") << R"(inline constexpr char kNew[] = "newKey";)";
  const std::vector<Found> found = LiteralKeys(tree);
  fs::remove_all(tree);
  std::set<std::string> seen;
  for (const Found& f : found) seen.insert(f.file + " " + f.key + (f.prefix ? " +" : ""));
  EXPECT_EQ(seen,
            (std::set<std::string>{"shell/a.cpp score", "shell/a.cpp FL_ +", "daily/daily_keys.h newKey"}));

  std::set<std::string> all;
  for (const char* key : keys::kFixed) EXPECT_TRUE(all.insert(key).second) << key << " twice";
  for (const char* key : keys::kPrefixes) EXPECT_TRUE(all.insert(key).second) << key << " twice";
}

}  // namespace
}  // namespace rebus
