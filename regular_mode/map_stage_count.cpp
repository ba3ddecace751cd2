/*
 * Finds how many stages the content has. The XML is walked for stage elements at any depth, and
 * the number in the JSON file is used when that gives none.
 */
#include "regular_mode/map_stage_count.h"

#include <cctype>
#include <set>

#include <optional>

#include <pugixml.hpp>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/records.h"

namespace rebus {
namespace {

// Goes down into matching elements as well as others. The set holds numbers, so a repeated stage,
// or "St07" beside "St7", counts once.
void Collect(const pugi::xml_node& node, std::set<int>& stages) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    // At most 11 characters means at most nine digits, so the largest value, 999999999, fits an
    // int and std::stoi cannot overflow.
    if (name.size() > 2 && name.substr(0, 2) == "St" && name.size() <= 11) {
      bool digits = true;
      for (char c : name.substr(2)) digits = digits && std::isdigit(static_cast<unsigned char>(c));
      if (digits) stages.insert(std::stoi(std::string(name.substr(2))));
    }
    Collect(child, stages);
  }
}

}  // namespace

int CountStagesInLevels(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) {
    platform::Log("levels_new is not readable XML");
    return 0;
  }
  std::set<int> stages;
  Collect(doc, stages);
  return static_cast<int>(stages.size());
}

int LoadMaxStages(const std::string& contentDir) {
  std::string text;
  if (platform::ReadWholeFile(contentDir + "/regular/levels_new.xml", text)) {
    // Readable XML without a stage also falls through to the JSON file.
    if (int count = CountStagesInLevels(text); count > 0) return count;
  }
  if (platform::ReadWholeFile(contentDir + "/regular/stages.json", text)) {
    const std::optional<platform::Json> json = platform::ParseJson(text);
    // The type checks come first because get<int> throws on a value such as a string.
    if (json && json->is_object() && json->contains("MaxStages") &&
        (*json)["MaxStages"].is_number_integer()) {
      return (*json)["MaxStages"].get<int>();
    }
  }
  platform::Logf("no stages found in {}", contentDir);
  return 0;
}

}  // namespace rebus
