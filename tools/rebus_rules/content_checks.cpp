#include "tools/rebus_rules/content_checks.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "tools/rebus_rules/rebus_decoder.h"
#include "tools/rebus_rules/utf8_text.h"

namespace rebus::content {

namespace {

bool IsColour(const std::string& text) {
  static const std::regex colour("#[0-9A-Fa-f]{6}");
  return std::regex_match(text, colour);
}

// Faults shared by both sets; `answer` is the upper-case form.
void CheckOne(const std::string& who, const std::string& answer, const std::string& hint,
              const std::string& bg, const std::vector<RebusPart>& parts, std::vector<std::string>& faults) {
  auto cps = ToCodepoints(answer);
  if (!cps || cps->size() < 3 || cps->size() > 9 || !IsUpperRussianWord(*cps))
    faults.push_back(who + ": answer must be 3 to 9 Russian letters without Ё");
  DecodeResult read = DecodeRebus(parts);
  if (!read.Ok())
    faults.push_back(who + ": " + read.error);
  else if (read.word != answer)
    faults.push_back(who + ": reads as " + read.word + ", not " + answer);
  for (const auto& part : parts) {
    if (!part.IsText() && UpperCase(part.picture) == answer)
      faults.push_back(who + ": the answer is the name of its own picture");
  }
  if (hint.empty()) faults.push_back(who + ": empty hint");
  if (!IsColour(bg)) faults.push_back(who + ": bg must be #RRGGBB");
}

}  // namespace

std::vector<std::string> CheckRegularSet(const std::vector<RegularRebus>& set) {
  std::vector<std::string> faults;
  std::map<int, std::set<int>> places;
  std::set<std::string> answers;
  for (const auto& rebus : set) {
    std::string who = "stage " + std::to_string(rebus.stage) + " place " + std::to_string(rebus.place) +
                      " (" + rebus.answer + ")";
    CheckOne(who, rebus.answer, rebus.hint, rebus.bg, rebus.parts, faults);
    if (!answers.insert(rebus.answer).second) faults.push_back(who + ": answer used twice");
    if (rebus.stage < 1 || rebus.place < 0 || rebus.place > 8)
      faults.push_back(who + ": stage counts from 1 and place is 0 to 8");
    else if (!places[rebus.stage].insert(rebus.place).second)
      faults.push_back(who + ": place used twice");
  }
  if (set.empty()) faults.push_back("the regular set is empty");
  int expected = 1;
  for (const auto& [stage, filled] : places) {
    if (stage != expected) faults.push_back("stage " + std::to_string(expected) + " is missing");
    if (filled.size() != 9) faults.push_back("stage " + std::to_string(stage) + " does not have nine places");
    expected = stage + 1;
  }
  return faults;
}

std::vector<std::string> CheckDailySet(const std::vector<DailyRebus>& daily,
                                       const std::vector<RegularRebus>& regular) {
  std::vector<std::string> faults;
  std::set<std::string> regularAnswers;
  for (const auto& rebus : regular) regularAnswers.insert(rebus.answer);
  std::set<std::string> ids;
  std::set<std::string> answers;
  for (const auto& rebus : daily) {
    std::string who = rebus.id + " (" + rebus.answer + ")";
    std::string upper = UpperCase(rebus.answer);
    if (LowerCase(rebus.answer) != rebus.answer) faults.push_back(who + ": daily answers are lower case");
    CheckOne(who, upper, rebus.hint, rebus.bg, rebus.parts, faults);
    if (rebus.id.empty() || !ids.insert(rebus.id).second)
      faults.push_back(who + ": id missing or used twice");
    if (rebus.picture != "pictures/" + rebus.id + ".png")
      faults.push_back(who + ": picture must be pictures/" + rebus.id + ".png");
    if (!answers.insert(upper).second) faults.push_back(who + ": answer used twice");
    if (regularAnswers.count(upper)) faults.push_back(who + ": answer is already a regular rebus");
  }
  return faults;
}

std::vector<RegularRebus> InLevelOrder(std::vector<RegularRebus> set) {
  std::stable_sort(set.begin(), set.end(), [](const RegularRebus& a, const RegularRebus& b) {
    return a.stage * 9 + a.place < b.stage * 9 + b.place;
  });
  return set;
}

}  // namespace rebus::content
