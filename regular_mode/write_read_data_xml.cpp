/*
 * Finds one stage's element in an XML text and cuts its inner text into answers. ParseStageAnswers
 * loads the document, FindLast picks the element, AppendInnerText gathers its text and
 * SplitAtCommas divides it.
 */
#include "regular_mode/write_read_data_xml.h"

#include <pugixml.hpp>

#include "platform/log.h"

namespace rebus {
namespace {

// Text of a node and everything below it, in document order.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
    out += node.value();
    return;
  }
  for (const pugi::xml_node& child : node.children()) AppendInnerText(child, out);
}

// The last element named `name` at or below `node`, in document order.
void FindLast(const pugi::xml_node& node, const std::string& name, pugi::xml_node& found) {
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    // Parents are visited before their children and siblings in order, so each later match
    // overwrites the earlier one.
    if (name == child.name()) found = child;
    FindLast(child, name, found);
  }
}

}  // namespace

std::vector<std::string> SplitAtCommas(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      // The rest after the last comma is always added: "a,,b," gives "a", "", "b", "", and an
      // empty text gives one empty entry.
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

std::vector<std::string> ParseStageAnswers(std::string_view xml, int n) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    platform::Logf("levels_new is not valid XML: {}", parsed.description());
    return {};
  }
  const std::string name = "St" + std::to_string(n);
  pugi::xml_node found;
  FindLast(doc, name, found);
  if (!found) {
    platform::Logf("levels_new has no answers for stage {}", n);
    return {};
  }
  std::string text;
  // An element without children leaves the text empty, so the result is one empty answer, unlike
  // the empty list of the failures above.
  if (pugi::xml_node first = found.first_child()) AppendInnerText(first, text);
  return SplitAtCommas(text);
}

}  // namespace rebus
