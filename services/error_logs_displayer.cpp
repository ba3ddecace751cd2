/*
 * Polls the captured log each frame and shows accepted lines in a label. Update takes the lines
 * past the seen_ index, gives each a type by its wording and passes it to HandleLog, which filters
 * it and overwrites the label, so the last accepted line stays visible.
 */
#include "services/error_logs_displayer.h"

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/text_mesh.h"
#include "platform/log.h"

namespace rebus {

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error:
      return "Error";
    case LogType::Assert:
      return "Assert";
    case LogType::Warning:
      return "Warning";
    case LogType::Log:
      return "Log";
    case LogType::Exception:
      return "Exception";
  }
  return "Log";
}

LogType ClassifyLogLine(std::string_view line) {
  const bool failed = line.ends_with(" failed") || line.find(" failed: ") != std::string_view::npos;
  return failed ? LogType::Exception : LogType::Log;
}

void ErrorLogsDisplayer::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
}

void ErrorLogsDisplayer::OnEnable() {
  // Lines written while it was off are not shown.
  seen_ = platform::CapturedLog().size();
}

void ErrorLogsDisplayer::Update() {
  const std::vector<std::string>& lines = platform::CapturedLog();
  if (lines.size() < seen_) seen_ = 0;  // the capture was taken meanwhile
  // Copies: handling may log.
  const std::vector<std::string> fresh(lines.begin() + static_cast<std::ptrdiff_t>(seen_), lines.end());
  // Moved on before handling, so a line logged by the handling itself waits for the next frame
  // instead of being skipped.
  seen_ = lines.size();
  for (const std::string& line : fresh) HandleLog(line, "", ClassifyLogLine(line));
}

void ErrorLogsDisplayer::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
  const int t = static_cast<int>(type);
  // With the mask 4, Error (0) and Exception (4) pass, while Log gives 4 & 3 = 0, not 3, and is
  // dropped.
  if ((logsFilter & t) != t) return;
  for (const std::string& word : excludeWithWords) {
    // An empty word is found in every string and would silence the whole display.
    if (word.empty()) continue;
    if (message.find(word) != std::string::npos || stackTrace.find(word) != std::string::npos) return;
  }
  if (engine::TextMesh* text = label.Get()) {
    text->text = fmt::format("-----\n{0}: {1} in {2}-----\n", LogTypeName(type), message, stackTrace);
  }
}

}  // namespace rebus
