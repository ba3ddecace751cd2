#pragma once

#include <array>
#include <string>

namespace engine {
class Random;
}

namespace rebus {

// The twelve congratulation texts shared by the regular and the box mode.
inline const std::array<std::string, 12> kCongT = {
    "Превосходно!", "Круто!",        "Фантастика!", "Феноменально!", "Гениально!", "Блестяще!",
    "Чудесно!",     "Замечательно!", "Похвально!",  "Верно!",        "Отлично!",   "Хорошо!",
};

// An inclusive range of positions in the congratulation texts.
struct TextRange {
  int first = 0;
  int last = 0;
};

// Regular mode: 0–3 wrong attempts → 0..5, 4–5 → 6..8, 6 or more → 9..11.
TextRange RegularTextRange(int mistakes);
// Box mode: 0–3 → 0..5, 4–5 → 6..7, 6 or more → 9..11.
TextRange BoxTextRange(int mistakes);
// The weekly rebus's solved window: 9..11.
inline constexpr TextRange kWeeklyTextRange{9, 11};

// A uniformly random position within the range.
int PickInRange(TextRange range, engine::Random& random);
// Regular mode: a random position for the wrong attempts.
int SelectTextNumberToDisplay(int mistakes, engine::Random& random);

// Decorations of the regular-mode window.
struct Decorations {
  bool like = false;   // "likeS"
  bool crown = false;  // "Krone"
};
// Like mark and crown for 0–3 wrong attempts, the like mark only for 4–5, none from 6.
Decorations DecorationsFor(int mistakes);

}  // namespace rebus
