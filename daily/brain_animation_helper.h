#pragma once

#include <map>
#include <string>
#include <vector>

#include "daily/rebus_solution_types.h"
#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace rebus {

class CalendarText;
class NewModePlayerDatabase;

// Percentages of players said to have solved a day: two parallel lists (a data asset of the scene).
struct PercentageCompletedSO {
  std::vector<std::string> keys;
  std::vector<int> values;
};

// The calendar brain's speech: a phrase about the chosen day, typed one character at a time. A missed
// day's phrase carries the share of players who solved it.
class BrainAnimationHelper : public engine::Component {
 public:
  // The brain's text field and the current phrase.
  engine::TextMesh* brainText = nullptr;
  std::string brainWords;
  // Phrases by the chosen day's state; the missed-day phrases hold a number replaced by the percentage.
  std::vector<std::string> DoneRebusWords{"Этот ребус вы уже разгадали!", "Отлично, этот день решён!"};
  std::vector<std::string> NotDoneRebusWords{"Этот ребус разгадали 35% игроков. А вы?",
                                             "Всего 35% игроков справились с этим ребусом!"};
  std::vector<std::string> TriyedRebusWords{"Вы уже пробовали этот ребус. Попробуйте ещё!",
                                            "Почти получилось! Вернитесь к этому ребусу."};
  // The chosen day.
  rebusSolutionTypes solutionTypes = rebusSolutionTypes::MISSED;
  std::string clickedItemDate;
  // Percentages by date, copied from the asset when enabled.
  std::map<std::string, int> completionPercentage;
  PercentageCompletedSO* percentage = nullptr;
  // The introductory text object and its component.
  engine::GameObject* calendarTextObject = nullptr;
  CalendarText* calendarText = nullptr;
  // A phrase is being typed.
  bool isTyping = false;
  // Seconds per typed character.
  float typingSpeed = 0.03f;

  // Speaks about the chosen day (called by the speaking animation).
  void BrainSayFunction();
  // Stops typing and empties the brain's text and the introductory text.
  void CloseAllTexts();
  // The chosen day's percentage: the stored one, or a new one from 0 to 59, kept for the rest of the run.
  int SelectNumberToDisplay(const std::string& clickedDate);

  // Every number in a phrase (digits with optional decimals, or a point and digits) replaced by `value`.
  static std::string ReplaceNumbers(const std::string& phrase, int value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task Type(std::string phrase);
  PercentageCompletedSO ownPercentage_;
};

}  // namespace rebus
