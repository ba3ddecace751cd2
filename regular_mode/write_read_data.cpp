/*
 * Hands the parsed answers of one stage to the level manager; the static instance is set in Awake
 * and cleared in OnDestroy.
 */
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
  // A newer instance may already have taken the slot, which must then stay.
  if (instance == this) instance = nullptr;
}

void WriteReadData::LoadLevels(int n) {
  std::vector<std::string> answers = ParseStageAnswers(levelsNew, n);
  if (answers.size() != 9) platform::Logf("stage {} has {} answers, not 9", n, answers.size());
  // A wrong count is only logged; even an empty list replaces the old answers.
  if (NewGameManager::instance) NewGameManager::instance->AnswerArr = std::move(answers);
}

}  // namespace rebus
