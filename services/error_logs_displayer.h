#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class TextMesh;
}

namespace rebus {

// The kinds of log message, by the engine's codes.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The type's name: "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogType type);
// The kind of one of the game's log lines: a failure the engine caught in game code ("... failed",
// "... failed: ...") is an exception; everything else is a plain log line.
LogType ClassifyLogLine(std::string_view line);

// The on-screen error log, kept across scenes: every log line passes through it; those whose type passes
// the filter and that contain none of the excluded words replace the label's text.
class ErrorLogsDisplayer : public engine::Component {
 public:
  engine::Weak<engine::TextMesh> label;
  std::vector<std::string> excludeWithWords;
  // A type t passes when (logsFilter & t) == t: errors always, and exceptions with the start value 4.
  int logsFilter = static_cast<int>(LogType::Exception);

  // One message with its stack trace.
  void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  size_t seen_ = 0;  // log lines of the capture already handled
};

}  // namespace rebus
