/*
 * Turns a set of rebuses into resource text: answers as XML, and hints, readings and the stage
 * count as JSON. Answers, hints and readings all pass through InLevelOrder first, so one index
 * means the same rebus in both JSON arrays.
 */
#include "tools/rebus_rules/regular_resources.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "tools/rebus_rules/content_checks.h"
#include "tools/rebus_rules/rebus_reading.h"

namespace rebus::content {

int MaxStage(const std::vector<RegularRebus>& set) {
  int stages = 0;
  for (const auto& rebus : set) stages = std::max(stages, rebus.stage);
  return stages;
}

std::string MakeLevelsXml(const std::vector<RegularRebus>& set) {
  std::vector<RegularRebus> ordered = InLevelOrder(set);
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<levels>\n";
  int stages = MaxStage(ordered);
  // Runs through every number up to the highest stage, so a gap still gets an element: rebuses in
  // stages 1 and 3 alone give St1, St2 with no answers, and St3.
  for (int stage = 1; stage <= stages; ++stage) {
    std::string answers;
    for (const auto& rebus : ordered) {
      if (rebus.stage != stage) continue;
      if (!answers.empty()) answers += ",";
      answers += rebus.answer;
    }
    std::string name = "St" + std::to_string(stage);
    xml += "  <" + name + "><a>" + answers + "</a></" + name + ">\n";
  }
  xml += "</levels>\n";
  return xml;
}

std::string MakeHintsJson(const std::vector<RegularRebus>& set) {
  nlohmann::ordered_json hints = nlohmann::ordered_json::array();
  for (const auto& rebus : InLevelOrder(set)) hints.push_back(rebus.hint);
  nlohmann::ordered_json doc;
  doc["RebusHints"] = hints;
  return doc.dump(2) + "\n";
}

std::string MakeReadingsJson(const std::vector<RegularRebus>& set) {
  nlohmann::ordered_json readings = nlohmann::ordered_json::array();
  // An unreadable rebus adds an empty string instead of being skipped, which keeps later indexes
  // in step with the hints.
  for (const auto& rebus : InLevelOrder(set)) readings.push_back(RebusReading(rebus.parts));
  nlohmann::ordered_json doc;
  doc["RebusReadings"] = readings;
  return doc.dump(2) + "\n";
}

std::string MakeStagesJson(const std::vector<RegularRebus>& set) {
  nlohmann::ordered_json doc;
  doc["MaxStages"] = MaxStage(set);
  return doc.dump(2) + "\n";
}

}  // namespace rebus::content
