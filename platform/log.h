#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace platform {

// Writes one line to the console (standard output, or standard error while the automation driver runs),
// to the log file when one is set, and to the capture; secrets are masked first.
void Log(std::string_view line);

template <typename... Args>
void Logf(fmt::format_string<Args...> format, Args&&... args) {
  Log(fmt::format(format, std::forward<Args>(args)...));
}

// Registers a secret (a token, a password, the administrator code) to mask in every later line.
void AddLogSecret(std::string secret);
// Masks bearer tokens, registered secrets and password-like fields in a line.
std::string MaskSecrets(std::string_view line);
// Sends console output to standard error (the driver's standard output carries only its replies).
void SetLogToStderr(bool to_stderr);

// The name of the game's log file in the data folder.
inline constexpr const char* kLogFileName = "rebus.log";
// A log file that reaches this size moves to its name + ".1" (replacing the one there) and starts anew.
inline constexpr std::size_t kMaxLogFileBytes = 1024 * 1024;
// Appends every later line to the file at `path`; the console keeps them only when `console` is true.
// False (said on standard error) when the file cannot be opened: the console then stays on.
bool SetLogFile(const std::string& path, bool console);
// Stops writing to the log file and turns the console back on.
void CloseLogFile();
// The captured lines since the last call, which then starts a new capture.
std::vector<std::string> TakeCapturedLog();
// Every captured line not yet taken, without taking them.
const std::vector<std::string>& CapturedLog();

}  // namespace platform
