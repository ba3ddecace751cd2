#include "regular_mode/write_read_data.h"
#include "platform/find_upward.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "regular_mode/new_game_manager.h"
#include "regular_mode/write_read_data_xml.h"

namespace rebus {

WriteReadData* WriteReadData::instance = nullptr;

void WriteReadData::Awake() {
  instance = this;
}

void WriteReadData::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void WriteReadData::LoadLevels(int n) {
  std::vector<std::string> answers = ParseStageAnswers(levelsNew, n);
  if (answers.size() != 9) platform::Logf("stage {} has {} answers, not 9", n, answers.size());
  if (NewGameManager::instance) NewGameManager::instance->AnswerArr = std::move(answers);
}

std::string FindRegularContentDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* env = std::getenv("REBUS_CONTENT_DIR"); env && *env) {
    const fs::path dir = fs::path(env) / "regular";
    if (fs::is_directory(dir, ec)) return dir.string();
  }
  const std::string levels = platform::FindUpward("content/regular/levels_new.xml");
  return levels.empty() ? std::string() : fs::path(levels).parent_path().string();
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    platform::Logf("cannot read {}", path);
    return {};
  }
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace rebus
