/*
 * Sends a log line through masking and then to up to three places: the console, a size-limited
 * file and an in-memory capture. One LogState holds the registered secrets, the open file and the
 * captured lines, and the functions that change it take its mutex. Functions whose names end in
 * Locked expect the caller to hold that mutex; it is not recursive, so they must not call Log or
 * MaskSecrets. Masking replaces registered secrets first and then looks for bearer tokens, JSON
 * fields and form fields.
 */
#include "platform/log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace platform {
namespace {

struct LogState {
  // Sorted longest first by AddLogSecret.
  std::vector<std::string> secrets;
  std::vector<std::string> captured;
  bool toStderr = false;
  bool console = true;
  std::FILE* file = nullptr;
  // Kept after opening because rotation renames and reopens by path.
  std::string filePath;
  std::size_t fileBytes = 0;
  std::mutex mutex;  // the reference server logs from its worker threads
};

// A function-local static is built on first use, so code that logs during static initialisation
// finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

// Lower case, because it is compared with lower-cased text. MayHoldField must recognise a name
// added here, or MaskLocked skips the patterns for lines that hold no other field.
constexpr std::string_view kMaskedFields[] = {"password", "access_token", "refresh_token", "token",
                                              "client_secret"};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Works byte by byte and keeps the length, so a position found in the lower-cased copy is valid in
// the original. The cast to unsigned char is needed because tolower is undefined for negative
// values.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// "Bearer <token>" becomes "Bearer ***"; the token ends at a blank, a quote or a separator.
std::string MaskBearer(const std::string& text) {
  // Matches are found in the lower-cased copy while text is taken from the original; `copied`
  // marks how far the original is already covered. "Bearer abc, x" gives "Bearer ***, x".
  std::string lower = AsciiLower(text);
  std::string out;
  size_t copied = 0;
  for (size_t at = lower.find("bearer"); at != std::string::npos; at = lower.find("bearer", at + 6)) {
    size_t i = at + 6;
    size_t blanks = i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Without a blank the word belongs to something longer, such as "bearer_id", and stays.
    if (i == blanks) continue;
    size_t tokenEnd = i;
    while (tokenEnd < text.size() && !IsBlank(text[tokenEnd]) &&
           std::string_view("\"',;&").find(text[tokenEnd]) == std::string_view::npos)
      ++tokenEnd;
    if (tokenEnd == i) continue;
    out.append(text, copied, i - copied);
    out += "***";
    copied = tokenEnd;
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// "name": value in JSON becomes "name":"***" (the value a string or a bare value).
std::string MaskJsonFields(const std::string& text) {
  std::string lower = AsciiLower(text);
  std::string out;
  size_t copied = 0;
  for (size_t q = lower.find('"'); q != std::string::npos && q + 1 < lower.size();
       q = lower.find('"', q + 1)) {
    for (std::string_view name : kMaskedFields) {
      // The name has to fill the whole quoted key: "token_type" matches "token" but fails the test
      // for the closing quote.
      if (lower.compare(q + 1, name.size(), name) != 0 || q + 1 + name.size() >= lower.size() ||
          lower[q + 1 + name.size()] != '"')
        continue;
      // Steps over both quotes and the name. In {"token": 42} q is 1, so i is 8, the colon; the
      // value then spans 10 to 12 and the result is {"token": "***"}.
      size_t i = q + 2 + name.size();
      while (i < text.size() && IsBlank(text[i])) ++i;
      if (i >= text.size() || text[i] != ':') break;
      ++i;
      while (i < text.size() && IsBlank(text[i])) ++i;
      if (i >= text.size()) break;
      size_t valueEnd = i;
      if (text[i] == '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value. A backslash at the very end pushes valueEnd past the text, which the min below
        // corrects.
        for (valueEnd = i + 1; valueEnd < text.size() && text[valueEnd] != '"'; ++valueEnd)
          if (text[valueEnd] == '\\') ++valueEnd;
        valueEnd = std::min(valueEnd + 1, text.size());
      } else {
        while (valueEnd < text.size() && text[valueEnd] != ',' && text[valueEnd] != '}' &&
               !IsBlank(text[valueEnd]))
          ++valueEnd;
      }
      if (valueEnd == i) break;
      out.append(text, copied, i - copied);
      out += "\"***\"";
      copied = valueEnd;
      // The next search starts at valueEnd, so quotes inside the masked value are not taken for
      // keys.
      q = valueEnd - 1;
      break;
    }
  }
  out.append(text, copied, std::string::npos);
  return out;
}

// name=value in form bodies and query strings becomes name=***.
std::string MaskFormFields(const std::string& text) {
  std::string lower = AsciiLower(text);
  std::string out;
  size_t copied = 0;
  for (size_t eq = lower.find('='); eq != std::string::npos; eq = lower.find('=', eq + 1)) {
    for (std::string_view name : kMaskedFields) {
      if (eq < name.size() || lower.compare(eq - name.size(), name.size(), name) != 0) continue;
      size_t start = eq - name.size();
      // The name must start the text or follow a separator: "my_token=1" stays, while
      // "a=1&token=x&b=2" becomes "a=1&token=***&b=2".
      if (start > 0 && std::string_view("?&;, \t\n").find(text[start - 1]) == std::string_view::npos)
        continue;
      size_t valueEnd = eq + 1;
      while (valueEnd < text.size() && text[valueEnd] != '&' && text[valueEnd] != '"' &&
             !IsBlank(text[valueEnd]))
        ++valueEnd;
      out.append(text, copied, eq + 1 - copied);
      out += "***";
      copied = valueEnd;
      break;
    }
  }
  out.append(text, copied, std::string::npos);
  return out;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // An empty string is found at every position, so the loop would not end.
  if (what.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) {
    text.replace(pos, what.size(), with);
    // Resumes behind the inserted text; a secret of "*" would otherwise match its own replacement
    // for ever.
    pos += with.size();
  }
}

// Cheap test that spares the patterns for lines that cannot hold a masked field.
bool MayHoldField(const std::string& text) {
  std::string lower = AsciiLower(text);
  // "token" covers access_token and refresh_token too.
  return lower.find("bearer") != std::string::npos || lower.find("password") != std::string::npos ||
         lower.find("token") != std::string::npos || lower.find("client_secret") != std::string::npos;
}

}  // namespace

void AddLogSecret(std::string secret) {
  if (secret.empty()) return;
  std::lock_guard lock(State().mutex);
  auto& secrets = State().secrets;
  for (const auto& known : secrets)
    if (known == secret) return;
  secrets.push_back(std::move(secret));
  // Longer secrets first, so a secret containing another is masked whole.
  std::stable_sort(secrets.begin(), secrets.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

namespace {

std::string MaskLocked(std::string_view line) {
  std::string text(line);
  // Registered secrets are replaced even in lines without a known field name; the patterns
  // afterwards catch values that nobody registered.
  for (const auto& secret : State().secrets) ReplaceAll(text, secret, "***");
  if (!MayHoldField(text)) return text;
  text = MaskBearer(text);
  text = MaskJsonFields(text);
  text = MaskFormFields(text);
  return text;
}

}  // namespace

std::string MaskSecrets(std::string_view line) {
  std::lock_guard lock(State().mutex);
  return MaskLocked(line);
}

namespace {

void CloseFileLocked(LogState& state) {
  if (state.file) std::fclose(state.file);
  state.file = nullptr;
  state.fileBytes = 0;
}

bool OpenFileLocked(LogState& state) {
  state.file = std::fopen(state.filePath.c_str(), "ab");
  if (!state.file) return false;
  // The position after opening for append need not be the end until something is written, so the
  // seek comes before asking for the size.
  std::fseek(state.file, 0, SEEK_END);
  const long size = std::ftell(state.file);
  state.fileBytes = size > 0 ? static_cast<std::size_t>(size) : 0;
  return true;
}

// The full file moves aside to ".1" and a new one starts; on failure the lines go on into the old file.
void RotateLocked(LogState& state) {
  // Closed first because Windows refuses to rename a file that is still open here. Reopening takes
  // fileBytes afresh from whatever file is found at the path.
  CloseFileLocked(state);
  std::rename(state.filePath.c_str(), (state.filePath + ".1").c_str());
  OpenFileLocked(state);
}

void WriteFileLocked(LogState& state, const std::string& line) {
  if (!state.file) return;
  // The extra 1 is the newline. At 1048570 bytes a line of 5 characters still fits exactly, and
  // one of 6 rotates. An empty file is not rotated, as that would gain nothing.
  if (state.fileBytes > 0 && state.fileBytes + line.size() + 1 > kMaxLogFileBytes) {
    RotateLocked(state);
    if (!state.file) return;
  }
  // A line longer than the whole file keeps its head only.
  const std::size_t length = std::min(line.size(), kMaxLogFileBytes - 1);
  std::fwrite(line.data(), 1, length, state.file);
  std::fputc('\n', state.file);
  // Hands the line to the system at once, so it survives a crash of the process.
  std::fflush(state.file);
  state.fileBytes += length + 1;
}

}  // namespace

bool SetLogFile(const std::string& path, bool console) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  CloseFileLocked(state);
  state.filePath = path;
  if (!OpenFileLocked(state)) {
    std::fprintf(stderr, "rebus: cannot open the log file %s; logging to the terminal\n", path.c_str());
    state.console = true;
    return false;
  }
  if (state.fileBytes >= kMaxLogFileBytes) RotateLocked(state);
  // Rotation may have failed to reopen the file; the console then stays on so that lines still go
  // somewhere visible.
  state.console = console || !state.file;
  return state.file != nullptr;
}

void CloseLogFile() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  CloseFileLocked(state);
  state.console = true;
}

void Log(std::string_view line) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // Masked once, before any output, so the console, the file and the capture receive the same
  // text.
  std::string masked = MaskLocked(line);
  if (state.console) {
    std::FILE* out = state.toStderr ? stderr : stdout;
    std::fwrite(masked.data(), 1, masked.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
  }
  WriteFileLocked(state, masked);
  // A run that nobody reads the capture of keeps only the latest lines.
  constexpr size_t kMaxCaptured = 20000;
  // Dropping 5000 lines together means the remaining 15000 are shifted once per 5000 new lines
  // instead of at each one.
  if (state.captured.size() >= kMaxCaptured)
    state.captured.erase(state.captured.begin(), state.captured.begin() + kMaxCaptured / 4);
  state.captured.push_back(std::move(masked));
}

void SetLogToStderr(bool to_stderr) {
  std::lock_guard lock(State().mutex);
  State().toStderr = to_stderr;
}

std::vector<std::string> TakeCapturedLog() {
  std::lock_guard lock(State().mutex);
  std::vector<std::string> lines;
  lines.swap(State().captured);
  return lines;
}

const std::vector<std::string>& CapturedLog() {
  return State().captured;
}

}  // namespace platform
