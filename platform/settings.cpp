/*
 * Builds a Settings from JSON files and environment variables, a later source winning over an
 * earlier one. LoadSettings has ReadInto read the main file strictly, then local.json beside it
 * leniently, both into the same Settings, and lays the environment values on top. ReadInto passes
 * the parsed fields through one FieldReader, which remembers the first error and reads nothing
 * after it. A failure in either file ends the load with nullopt, so a half-filled Settings is
 * never returned. ApplyServerOverride changes a Settings the caller already holds.
 */
#include "platform/settings.h"
#include "platform/find_upward.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/log.h"
#include "platform/records.h"

namespace platform {
namespace {

// Reads fields from a JSON object; in strict mode a missing field is an error, a wrong type always is.
class FieldReader {
 public:
  FieldReader(std::string file, bool strict) : file_(std::move(file)), strict_(strict) {}

  void String(const Json& object, const std::string& prefix, const char* name, std::string& out) {
    if (const Json* value = Find(object, prefix, name, "a string"); value) {
      if (value->is_string())
        out = value->get<std::string>();
      else
        Fail(prefix, name, "must be a string");
    }
  }

  // A price: a whole number of coins from 0 to the largest 32-bit integer.
  void Price(const Json& object, const std::string& prefix, const char* name, int& out) {
    // The parser stores 350 as unsigned and -5 as signed, so each takes its own branch. 3000000000
    // is above INT32_MAX and fails, as do -5 and 1.5, the latter being no integer in either form.
    // On failure out keeps its value.
    if (const Json* value = Find(object, prefix, name, "an integer"); value) {
      // Read by its own sign: a large unsigned number must not wrap round to a negative one.
      const bool fits = value->is_number_unsigned()
                            ? value->get<std::uint64_t>() <= INT32_MAX
                            : value->is_number_integer() && value->get<std::int64_t>() >= 0 &&
                                  value->get<std::int64_t>() <= INT32_MAX;
      if (fits)
        out = value->get<int>();
      else
        Fail(prefix, name, "must be an integer from 0 to 2147483647");
    }
  }

  // The nested object, or nullptr (with an error when it is required or of the wrong type).
  const Json* Object(const Json& object, const char* name) {
    const Json* value = Find(object, "", name, "an object");
    // A null here means the field is absent or an earlier error stands; Find has already recorded
    // whatever needed recording.
    if (value && !value->is_object()) {
      Fail("", name, "must be an object");
      return nullptr;
    }
    return value;
  }

  const std::string& error() const { return error_; }

 private:
  const Json* Find(const Json& object, const std::string& prefix, const char* name, const char* kind) {
    // After the first error every lookup comes back empty, so ReadInto can list its fields without
    // checking each one.
    if (!error_.empty()) return nullptr;
    auto it = object.find(name);
    if (it == object.end()) {
      // In lenient mode an absent field is no error, and the member keeps what the earlier file
      // gave it.
      if (strict_) Fail(prefix, name, std::string("is missing (expected ") + kind + ")");
      return nullptr;
    }
    return &*it;
  }

  void Fail(const std::string& prefix, const char* name, const std::string& what) {
    // Only the first failure is kept. A missing price reads: field "prices.PriceWord" is missing
    // (expected an integer).
    if (error_.empty()) error_ = "Settings file " + file_ + ": field \"" + prefix + name + "\" " + what;
  }

  std::string file_;
  bool strict_;
  std::string error_;
};

// Reads one file over whatever s already holds. On false, s may be partly filled and must be
// dropped. The error pointer is written without a check, so it must not be null.
bool ReadInto(const std::string& path, bool strict, Settings& s, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "Settings file " + path + ": cannot be read";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto json = ParseJson(buffer.str());
  if (!json || !json->is_object()) {
    *error = "Settings file " + path + ": not a JSON object";
    return false;
  }
  FieldReader r(path, strict);
  const Json& root = *json;
  r.String(root, "", "serverUrl", s.serverUrl);
  r.String(root, "", "authServerUrl", s.authServerUrl);
  r.String(root, "", "boxHost", s.boxHost);
  r.String(root, "", "timeServiceUrl", s.timeServiceUrl);
  r.String(root, "", "storageUrl", s.storageUrl);
  r.String(root, "", "packageExtension", s.packageExtension);
  r.String(root, "", "adAppKey", s.adAppKey);
  r.String(root, "", "pushAppId", s.pushAppId);
  if (const Json* links = r.Object(root, "storeLinks")) {
    r.String(*links, "storeLinks.", "otherGame1", s.storeLinks.otherGame1);
    r.String(*links, "storeLinks.", "otherGame2", s.storeLinks.otherGame2);
  }
  if (const Json* links = r.Object(root, "infoLinks")) {
    r.String(*links, "infoLinks.", "social", s.infoLinks.social);
    r.String(*links, "infoLinks.", "maker", s.infoLinks.maker);
    r.String(*links, "infoLinks.", "credits", s.infoLinks.credits);
  }
  // With strict off, a group may name just some of its fields: a prices object holding only
  // PriceWord changes that price and leaves the other two.
  if (const Json* prices = r.Object(root, "prices")) {
    r.Price(*prices, "prices.", "PriceWord", s.prices.PriceWord);
    r.Price(*prices, "prices.", "PriceLetter", s.prices.PriceLetter);
    r.Price(*prices, "prices.", "PricePecil", s.prices.PricePecil);
  }
  if (const Json* admin = r.Object(root, "admin")) {
    r.String(*admin, "admin.", "code", s.admin.code);
    r.String(*admin, "admin.", "user", s.admin.user);
    r.String(*admin, "admin.", "password", s.admin.password);
    r.String(*admin, "admin.", "boxId", s.admin.boxId);
  }
  r.String(root, "", "caFile", s.caFile);
  r.String(root, "", "fontDir", s.fontDir);
  r.String(root, "", "emojiFont", s.emojiFont);
  // One check covers all the fields above, because the reader holds on to its first error.
  if (!r.error().empty()) {
    *error = r.error();
    return false;
  }
  return true;
}

// A variable that is set but empty counts as unset, so it cannot blank a value from the files.
void FromEnvironment(const char* name, std::string& out) {
  if (const char* value = std::getenv(name); value && *value) out = value;
}

std::string TrimSlash(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

std::optional<Settings> LoadSettings(const std::string& path, std::string* error) {
  std::string ignored;
  // ReadInto writes through the pointer, so a caller passing null gets a local string instead.
  if (!error) error = &ignored;
  Settings settings;
  if (!ReadInto(path, true, settings, error)) return std::nullopt;
  std::error_code ec;
  std::filesystem::path local = std::filesystem::path(path).parent_path() / "local.json";
  // For config/default.json this is config/local.json. The error_code overload keeps exists from
  // throwing, and a file that is there but malformed fails the whole load.
  if (std::filesystem::exists(local, ec) && !ReadInto(local.string(), false, settings, error))
    return std::nullopt;
  FromEnvironment("REBUS_ADMIN_CODE", settings.admin.code);
  FromEnvironment("REBUS_ADMIN_USER", settings.admin.user);
  FromEnvironment("REBUS_ADMIN_PASSWORD", settings.admin.password);
  FromEnvironment("REBUS_ADMIN_BOX_ID", settings.admin.boxId);
  // Registered after the last override, so the log learns the values that are really in use.
  AddLogSecret(settings.admin.code);
  AddLogSecret(settings.admin.password);
  AddLogSecret(settings.admin.boxId);
  return settings;
}

std::string DefaultSettingsPath() {
  const std::string relative = "config/default.json";
  const std::string found = FindUpward(relative);
  // Falling back to the relative path lets a later load fail with a message that names it.
  return found.empty() ? relative : found;
}

void ApplyServerOverride(Settings& settings, const std::string& url) {
  // Trailing slashes go first, so "base//" gives "base/time" and not "base///time".
  std::string base = TrimSlash(url);
  settings.serverUrl = base;
  settings.authServerUrl = base;
  settings.boxHost = base;
  settings.timeServiceUrl = base + "/time";
  settings.storageUrl = base + "/storage";
}

}  // namespace platform
