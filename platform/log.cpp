#include "platform/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>

namespace platform {
namespace {

struct LogState {
  std::vector<std::string> secrets;
  std::vector<std::string> captured;
  bool toStderr = false;
};

LogState& State() {
  static LogState state;
  return state;
}

// A masked token value ends at a blank, a quote, a separator of form fields or the end of the text.
const std::regex& BearerPattern() {
  static const std::regex pattern(R"((Bearer)\s+[^\s"',;&]+)", std::regex::icase);
  return pattern;
}

// "name": "value" in JSON (string or bare value).
const std::regex& JsonFieldPattern() {
  static const std::regex pattern(
      R"re(("(?:password|access_token|refresh_token|token|client_secret)"\s*:\s*)("(?:[^"\\]|\\.)*"|[^,}\s]+))re",
      std::regex::icase);
  return pattern;
}

// name=value in form bodies and query strings.
const std::regex& FormFieldPattern() {
  static const std::regex pattern(
      R"re((^|[?&\s;,])((?:password|access_token|refresh_token|token|client_secret)=)[^&\s"]*)re",
      std::regex::icase);
  return pattern;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), with);
    pos += with.size();
  }
}

// Cheap test that spares the patterns for lines that cannot hold a masked field.
bool MayHoldField(const std::string& text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("bearer") != std::string::npos || lower.find("password") != std::string::npos ||
         lower.find("token") != std::string::npos || lower.find("client_secret") != std::string::npos;
}

}  // namespace

void AddLogSecret(std::string secret) {
  if (secret.empty()) return;
  auto& secrets = State().secrets;
  for (const auto& known : secrets)
    if (known == secret) return;
  secrets.push_back(std::move(secret));
  // Longer secrets first, so a secret containing another is masked whole.
  std::stable_sort(secrets.begin(), secrets.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string MaskSecrets(std::string_view line) {
  std::string text(line);
  for (const auto& secret : State().secrets) ReplaceAll(text, secret, "***");
  if (!MayHoldField(text)) return text;
  text = std::regex_replace(text, BearerPattern(), "$1 ***");
  text = std::regex_replace(text, JsonFieldPattern(), "$1\"***\"");
  text = std::regex_replace(text, FormFieldPattern(), "$1$2***");
  return text;
}

void Log(std::string_view line) {
  std::string masked = MaskSecrets(line);
  auto& state = State();
  std::FILE* out = state.toStderr ? stderr : stdout;
  std::fwrite(masked.data(), 1, masked.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
  state.captured.push_back(std::move(masked));
}

void SetLogToStderr(bool to_stderr) { State().toStderr = to_stderr; }

std::vector<std::string> TakeCapturedLog() {
  std::vector<std::string> lines;
  lines.swap(State().captured);
  return lines;
}

const std::vector<std::string>& CapturedLog() { return State().captured; }

}  // namespace platform
