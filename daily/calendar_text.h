#pragma once

#include "engine/component.h"
#include "engine/task.h"

namespace engine {
class TextMesh;
}

namespace rebus {

class NewModePlayerDatabase;

// The calendar's introductory text, typed on every visit once a daily rebus has been solved.
class CalendarText : public engine::Component {
 public:
  // The two text fields.
  engine::TextMesh* firstText = nullptr;
  engine::TextMesh* secondText = nullptr;
  // The text is being typed.
  bool textIsBeingWritten = false;
  // Seconds per typed character.
  float typingSpeed = 0.03f;
  // The store (found when unset).
  NewModePlayerDatabase* playerDB = nullptr;

  static constexpr char kTitle[] = "Архив Ребусов";
  static constexpr char kSubtitle[] = "Решайте Ребусы за любой из прошедших дней";

  // Types the text when a daily rebus has been solved ("calenarBrainWasShown" not 0), and marks it written.
  void TryToWriteCalendarText();
  // Stops typing and empties both fields.
  void CloseCalendarText();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Task Write();
};

// Appends the characters of `text` to `field` one every `perCharacter` seconds.
engine::Task TypeCharacters(engine::TextMesh* field, std::string text, float perCharacter);

}  // namespace rebus
