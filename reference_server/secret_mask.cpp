#include "reference_server/secret_mask.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "reference_server/form_body.h"
#include "reference_server/text_case.h"

namespace refserver {

namespace {

constexpr size_t kMaxLoggedBody = 4096;

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

void MaskJson(nlohmann::ordered_json& value) {
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (IsSecretName(key) && !member.is_null())
        member = kMasked;
      else
        MaskJson(member);
    }
  } else if (value.is_array()) {
    for (auto& element : value) MaskJson(element);
  }
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool IsSecretName(std::string_view name) {
  std::string lower = Lower(name);
  for (std::string_view word : {"password", "token", "secret", "authorization", "cookie", "code", "credential"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

std::string MaskHeaderValue(std::string_view name, std::string_view value) {
  std::string lower = Lower(name);
  if (lower == "authorization" || lower == "proxy-authorization") {
    size_t blank = value.find(' ');
    if (blank != std::string_view::npos) return std::string(value.substr(0, blank + 1)) + std::string(kMasked);
    return std::string(kMasked);
  }
  if (IsSecretName(name)) return std::string(kMasked);
  return std::string(value);
}

std::string MaskBody(std::string_view body, std::string_view contentType) {
  if (body.empty()) return {};
  std::string type = Lower(contentType);
  if (StartsWith(type, "application/x-www-form-urlencoded")) {
    FormFields fields = ParseForm(body);
    for (auto& [name, value] : fields)
      if (IsSecretName(name)) value = kMasked;
    return WriteForm(fields);
  }
  if (StartsWith(type, "multipart/")) return "<multipart body of " + std::to_string(body.size()) + " bytes>";
  auto parsed = nlohmann::ordered_json::parse(body, nullptr, false);
  if (!parsed.is_discarded()) {
    MaskJson(parsed);
    std::string text = parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxLoggedBody) text = text.substr(0, kMaxLoggedBody) + "...";
    return text;
  }
  if (!IsValidUtf8(body)) return "<binary body of " + std::to_string(body.size()) + " bytes>";
  // Not JSON: secrets may still hide in it, so a JSON-like or form-like text is masked by field name.
  if (body.find('=') != std::string_view::npos && body.find('\n') == std::string_view::npos) {
    FormFields fields = ParseForm(body);
    bool anySecret = std::any_of(fields.begin(), fields.end(), [](const auto& f) { return IsSecretName(f.first); });
    if (anySecret) {
      for (auto& [name, value] : fields)
        if (IsSecretName(name)) value = kMasked;
      return WriteForm(fields);
    }
  }
  std::string lowerBody = Lower(body);
  for (std::string_view word : {"password", "token", "secret"})
    if (lowerBody.find(word) != std::string::npos)
      return "<unreadable body of " + std::to_string(body.size()) + " bytes naming a secret>";
  std::string text(body);
  if (text.size() > kMaxLoggedBody) text = text.substr(0, kMaxLoggedBody) + "...";
  return text;
}

std::string MaskQuery(std::string_view query) {
  if (query.empty()) return {};
  FormFields fields = ParseForm(query);
  for (auto& [name, value] : fields)
    if (IsSecretName(name)) value = kMasked;
  return WriteForm(fields);
}

}  // namespace refserver
