#pragma once

// Plain JSON records. A record type declares its members once, in order, next to the struct:
//
//   struct ErrorMessage { std::string title; std::string message; };
//   template <class V> void Fields(ErrorMessage& r, V& v) { v("title", r.title); v("message", r.message); }
//
// WriteRecord writes the members in that order as compact JSON; ReadRecord is tolerant: missing members and
// members of the wrong type keep their zero value, unknown members are ignored.
// Supported member types: bool, integers, floats, std::string, std::vector of these, nested records and
// nlohmann::ordered_json (taken as it is).

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

// Compact text of a JSON value, member order kept; invalid UTF-8 in strings is replaced, never thrown.
inline std::string WriteJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Arrays and objects nested deeper than this are left out of what is read (the top level is depth 1).
inline constexpr int kMaxJsonDepth = 64;

// Parses JSON text; nullopt when the text is not JSON. A member (or element) of the top-level value that
// nests deeper than kMaxJsonDepth is left out whole (logged), as if absent; the rest is read as usual.
std::optional<Json> ParseJson(std::string_view text);

// The nesting depth of a value: 0 for a scalar, 1 for a flat array or object; counted without recursion.
int JsonDepth(const Json& value);

namespace records_detail {

// Logs that a value nested deeper than kMaxJsonDepth was left out.
void LogTooDeep();

struct ProbeVisitor {
  template <class M>
  void operator()(const char*, M&) {}
};

template <class T>
concept Record = requires(T& record, ProbeVisitor& visitor) {
  Fields(record, visitor);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class M>
Json ToJsonValue(const M& member);

template <class M>
void FromJsonValue(const Json& json, M& member);

struct Writer {
  Json* out;
  template <class M>
  void operator()(const char* name, M& member) {
    (*out)[name] = ToJsonValue(member);
  }
};

struct Reader {
  const Json* in;
  template <class M>
  void operator()(const char* name, M& member) {
    auto it = in->find(name);
    if (it != in->end()) FromJsonValue(*it, member);
  }
};

template <class M>
Json ToJsonValue(const M& member) {
  if constexpr (std::is_same_v<M, Json>) {
    return member;
  } else if constexpr (std::is_same_v<M, bool>) {
    return Json(member);
  } else if constexpr (std::is_integral_v<M>) {
    return Json(member);
  } else if constexpr (std::is_same_v<M, float>) {
    // Shortest text that reads back as the same float, so 0.1f is written 0.1.
    return Json(std::stod(fmt::format("{}", member)));
  } else if constexpr (std::is_floating_point_v<M>) {
    return Json(member);
  } else if constexpr (std::is_same_v<M, std::string>) {
    return Json(member);
  } else if constexpr (IsVector<M>::value) {
    Json array = Json::array();
    for (const auto& element : member) array.push_back(ToJsonValue(element));
    return array;
  } else {
    static_assert(Record<M>, "record member type not supported");
    Json object = Json::object();
    Writer writer{&object};
    Fields(const_cast<M&>(member), writer);
    return object;
  }
}

template <class M>
void FromJsonValue(const Json& json, M& member) {
  if constexpr (std::is_same_v<M, Json>) {
    // Copying is recursive: a value from elsewhere that is nested too deep stays absent.
    if (JsonDepth(json) <= kMaxJsonDepth)
      member = json;
    else
      LogTooDeep();
  } else if constexpr (std::is_same_v<M, bool>) {
    if (json.is_boolean()) member = json.get<bool>();
  } else if constexpr (std::is_integral_v<M>) {
    if (json.is_number_unsigned()) {
      auto value = json.get<std::uint64_t>();
      if (value <= static_cast<std::uint64_t>(std::numeric_limits<M>::max())) member = static_cast<M>(value);
    } else if (json.is_number_integer()) {
      auto value = json.get<std::int64_t>();
      if (std::is_signed_v<M> && value >= static_cast<std::int64_t>(std::numeric_limits<M>::min()) &&
          value <= static_cast<std::int64_t>(std::numeric_limits<M>::max()))
        member = static_cast<M>(value);
    }
  } else if constexpr (std::is_floating_point_v<M>) {
    if (json.is_number()) member = static_cast<M>(json.get<double>());
  } else if constexpr (std::is_same_v<M, std::string>) {
    if (json.is_string()) member = json.get<std::string>();
  } else if constexpr (IsVector<M>::value) {
    if (!json.is_array()) return;
    for (const auto& element : json) {
      typename M::value_type value{};
      FromJsonValue(element, value);
      member.push_back(std::move(value));
    }
  } else {
    static_assert(Record<M>, "record member type not supported");
    if (!json.is_object()) return;
    Reader reader{&json};
    Fields(member, reader);
  }
}

}  // namespace records_detail

// The record as a JSON object with its members in declaration order.
template <class T>
Json ToJson(const T& record) {
  return records_detail::ToJsonValue(record);
}

// The record as compact JSON text.
template <class T>
std::string WriteRecord(const T& record) {
  return WriteJson(ToJson(record));
}

// Fills a record from a parsed JSON object; false when the value is not an object (out is then zero).
template <class T>
bool FromJson(const Json& json, T& out) {
  out = T{};
  if (!json.is_object()) return false;
  records_detail::FromJsonValue(json, out);
  return true;
}

// Reads a record from JSON text; false when the text is not JSON or not an object (out is then zero).
template <class T>
bool ReadRecord(std::string_view text, T& out) {
  out = T{};
  auto json = ParseJson(text);
  if (!json) return false;
  return FromJson(*json, out);
}

}  // namespace platform
