#pragma once

#include <string>
#include <vector>

#include "tools/rebus_rules/rebus_description.h"

namespace rebus::content {

// How one element reads, as a player works it out:
// - letters written out as they stand: "ОК";
// - a picture or a number by its name, the letters a comma or a crossed sign drops in brackets: "(ПАВ)ЛИН",
//   "Г(Л)АЗ", "СЕМ(Ь)";
// - replacements and picked positions after the name, then what is left: "КОРОНА (К→В)",
//   "ПИЛА (И→А) → ПАЛ(А)", "КОРОВА (3,2,1) → РОК";
// - an upside-down picture: "ТОРТ наоборот", "КУБОК наоборот → (К)ОБУ(К)";
// - letters above letters: "КА на ВА", "ТОР над О", "ГОС под ИН".
// Empty when the element cannot be read.
std::string PartReading(const RebusPart& part);

// The elements' readings joined by " + ", then " = " and the word they make: "НОС + ОК = НОСОК". A lone
// element that makes the word itself does not say it twice ("СОВА (2,1,4) = ОСА"). Empty when an element
// cannot be read.
std::string RebusReading(const std::vector<RebusPart>& parts);

// A box rebus read as one: its cards in order, joined like elements.
std::string BoxReading(const BoxRebus& rebus);

}  // namespace rebus::content
