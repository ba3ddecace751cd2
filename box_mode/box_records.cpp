/*
 * Turns reply bodies of the box mode into typed records: ReadWhen parses the text, a small check
 * for each record looks at the members the mode depends on, and only then are the fields filled.
 */
#include "box_mode/box_records.h"

#include "platform/records.h"

namespace PictavoNewModeUserPlaymode {
namespace {

template <class T>
bool ReadWhen(std::string_view body, T& out, bool (*shaped)(const platform::Json&)) {
  // The reset comes first so that no values of an earlier reply stay behind when this body is
  // rejected.
  out = T{};
  auto json = platform::ParseJson(body);
  if (!json || !json->is_object() || !shaped(*json)) return false;
  return platform::FromJson(*json, out);
}

bool Is(const platform::Json& object, const char* name, bool (platform::Json::*kind)() const noexcept) {
  auto it = object.find(name);
  // A missing member gives false before the iterator is used, so end() is never dereferenced.
  return it != object.end() && ((*it).*kind)();
}

}  // namespace

bool ReadBoxCount(std::string_view body, BoxCount& out) {
  return ReadWhen(body, out,
                  [](const platform::Json& j) { return Is(j, "boxes", &platform::Json::is_number_integer); });
}

bool ReadBoxPreview(std::string_view body, BoxPreview& out) {
  return ReadWhen(body, out,
                  [](const platform::Json& j) { return Is(j, "rebuses", &platform::Json::is_array); });
}

bool ReadRebusRecord(std::string_view body, RebusRecord& out) {
  return ReadWhen(body, out, [](const platform::Json& j) {
    auto rebus = j.find("rebus");
    return rebus != j.end() && rebus->is_object() && Is(*rebus, "words", &platform::Json::is_array) &&
           Is(*rebus, "cards", &platform::Json::is_array);
  });
}

}  // namespace PictavoNewModeUserPlaymode
