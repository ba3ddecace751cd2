#pragma once

#include <array>
#include <string_view>

namespace engine {
class Random;
}

namespace PictavoNewModeUserPlaymode {

// The congratulation texts of the level-complete window (`CongT`), by position.
inline constexpr std::array<std::string_view, 12> kCongratulations = {
    "Превосходно!", "Круто!",        "Фантастика!", "Феноменально!", "Гениально!", "Блестяще!",
    "Чудесно!",     "Замечательно!", "Похвально!",  "Верно!",        "Отлично!",   "Хорошо!"};

// The box mode's choice of text by wrong attempts (`SelectGZText`): 0 to 3 → one of positions 0 to 5;
// 4 or 5 → 6 or 7; 6 or more → 9 to 11; uniformly at random within the range.
std::string_view SelectGZText(int mistakesDone, engine::Random& random);

}  // namespace PictavoNewModeUserPlaymode
