/*
 * Prepares headers, queries and bodies for the log by replacing secret values with kMasked.
 * IsSecretName decides by name for headers, JSON members and form fields alike. MaskBody tries the
 * formats in a fixed order, multipart, JSON, then form or plain text, and falls back to a short
 * note with the size when it can't tell where a secret sits. Masking comes before cutting, since a
 * cut JSON text would no longer parse.
 */
#include "reference_server/secret_mask.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/text.h"
#include "reference_server/form_body.h"
#include "reference_server/json_depth.h"

namespace refserver {

namespace {

constexpr size_t kMaxLoggedBody = 4096;
// Kept in lower case, because they are searched for in lower-cased names.
constexpr std::string_view kSecretWords[] = {"password", "token", "secret",    "authorization",
                                             "cookie",   "code",  "credential"};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Masks secret members at any depth; walks with its own stack, so no input can exhaust the call stack.
void MaskJson(nlohmann::ordered_json& root, std::string_view alsoSecret) {
  // The pointers stay valid during the walk: members are overwritten in place, and none are added
  // or removed.
  std::vector<nlohmann::ordered_json*> pending{&root};
  while (!pending.empty()) {
    nlohmann::ordered_json& value = *pending.back();
    pending.pop_back();
    if (value.is_object()) {
      for (auto& [key, member] : value.items()) {
        // A secret member is replaced whole, even if it is an object or array, and isn't walked
        // further. A null stays, which shows in the log that no value was sent.
        if ((IsSecretName(key) || (!alsoSecret.empty() && key == alsoSecret)) && !member.is_null())
          member = kMasked;
        else if (member.is_structured())
          pending.push_back(&member);
      }
    } else if (value.is_array()) {
      for (auto& element : value)
        if (element.is_structured()) pending.push_back(&element);
    }
  }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Names that pass hold no '&', '=' or '%', so MaskFields can write them out without encoding.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

// A form or query with its secret fields masked; none when a field name is not a plain name (then the
// secret could sit in the name itself).
std::optional<std::string> MaskFields(std::string_view text) {
  std::string out;
  for (const auto& [name, value] : ParseForm(text)) {
    if (!IsPlainName(name)) return std::nullopt;
    if (!out.empty()) out.push_back('&');
    // Encoding keeps a '&' or '=' inside a value from reading as a separator in the rebuilt text.
    out += name + "=" + (IsSecretName(name) ? std::string(kMasked) : UrlEncode(value));
  }
  return out;
}

std::string Cut(std::string text) {
  // The limit counts bytes: 5000 bytes become the first 4096 and three dots.
  if (text.size() > kMaxLoggedBody) text = text.substr(0, kMaxLoggedBody) + "...";
  return text;
}

}  // namespace

bool IsSecretName(std::string_view name) {
  std::string lower = Lower(name);
  // Matches anywhere in the name, so "X-Access-Token" counts as secret through "token", and so
  // does "zipcode" through "code".
  for (std::string_view word : kSecretWords)
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

std::string MaskHeaderValue(std::string_view name, std::string_view value) {
  std::string lower = Lower(name);
  if (lower == "authorization" || lower == "proxy-authorization") {
    size_t blank = value.find(' ');
    // Keeps the scheme word up to the blank; without a blank, scheme and secret can't be told
    // apart and the whole value is masked.
    if (blank != std::string_view::npos)
      return std::string(value.substr(0, blank + 1)) + std::string(kMasked);
    return std::string(kMasked);
  }
  if (IsSecretName(name)) return std::string(kMasked);
  return std::string(value);
}

std::string MaskBody(std::string_view body, std::string_view contentType, std::string_view alsoSecret) {
  if (body.empty()) return {};
  if (StartsWith(Lower(contentType), "multipart/"))
    return "<multipart body of " + std::to_string(body.size()) + " bytes>";
  // Must come before the parse, which would otherwise build the deeply nested value.
  if (!JsonNestingWithin(body))
    return "<body of " + std::to_string(body.size()) + " bytes nested deeper than " +
           std::to_string(kMaxJsonDepth) + " levels>";
  auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
  if (!parsed.is_discarded()) {
    MaskJson(parsed, alsoSecret);
    return Cut(parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  // From here on the body is not JSON.
  if (!platform::IsValidUtf8(body)) return "<binary body of " + std::to_string(body.size()) + " bytes>";
  // Names are judged as the server reads them: percent-decoded ("pass%77ord" is "password").
  if (!alsoSecret.empty()) return "<body of " + std::to_string(body.size()) + " bytes naming a secret>";
  // Looks for secret words in the whole decoded text, values included. Without any, the body is
  // kept as it came; otherwise it is taken apart as a form, and "user=a&password=b" becomes
  // "user=a&password=***".
  if (!IsSecretName(UrlDecode(body))) return Cut(std::string(body));
  if (auto masked = MaskFields(body)) return Cut(*masked);
  return "<body of " + std::to_string(body.size()) + " bytes naming a secret>";
}

std::string MaskQuery(std::string_view query) {
  // A match may come from a value alone: "a=mycode" goes on to MaskFields, which finds no secret
  // name and keeps the value.
  if (!IsSecretName(UrlDecode(query))) return std::string(query);
  // When a field name isn't plain, the whole query is replaced.
  return MaskFields(query).value_or(std::string(kMasked));
}

}  // namespace refserver
