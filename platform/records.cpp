#include "platform/records.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace platform {
namespace {

// Whether brackets outside strings nest deeper than `limit` (a quick scan; the text need not be JSON).
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

namespace records_detail {

void LogTooDeep() {
  Logf("JSON value nested deeper than {} levels left out", kMaxJsonDepth);
}

}  // namespace records_detail

std::optional<Json> ParseJson(std::string_view text) {
  // The library builds values without recursion, but an object's members are copied when it grows, so a
  // deeply nested member followed by another overflows the stack. Levels past the limit are never built,
  // and the member (or element) of the top level that held them is left out whole.
  Json value;
  if (!NestsDeeperThan(text, kMaxJsonDepth)) {
    value = Json::parse(text.begin(), text.end(), nullptr, false);
  } else {
    bool dropped = false;      // anything left out at all
    bool cutInMember = false;  // levels left out inside the current member of the top level
    auto keep = [&](int depth, Json::parse_event_t event, Json&) {
      using Event = Json::parse_event_t;
      if (event == Event::object_start || event == Event::array_start) {
        if (depth < kMaxJsonDepth) return true;
        dropped = cutInMember = true;
        return false;
      }
      if ((event == Event::object_end || event == Event::array_end) && depth == 1 && cutInMember) {
        cutInMember = false;
        return false;
      }
      return true;
    };
    value = Json::parse(text.begin(), text.end(), keep, false);
    if (dropped && !value.is_discarded()) records_detail::LogTooDeep();
  }
  if (value.is_discarded()) return std::nullopt;
  return value;
}

int JsonDepth(const Json& value) {
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [json, depth] = pending.back();
    pending.pop_back();
    if (!json->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const Json& child : *json) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

}  // namespace platform
