#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace platform {

// Writes one line to the console (standard output, or standard error while the automation driver runs)
// and to the capture; secrets are masked first.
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
// The captured lines since the last call, which then starts a new capture.
std::vector<std::string> TakeCapturedLog();
// Every captured line not yet taken, without taking them.
const std::vector<std::string>& CapturedLog();

}  // namespace platform
