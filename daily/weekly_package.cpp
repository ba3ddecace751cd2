/*
 * Turns package bytes into a picture, an answer and the open package, or into nothing: the first
 * step that fails gives its reason and drops the partly filled result.
 */
#include "daily/weekly_package.h"

#include <pugixml.hpp>

namespace rebus::daily {

std::optional<std::string> ReadWeeklyAnswer(std::string_view xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
  pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "levels") return std::nullopt;
  // Taking the first element steps over comments or text placed before it; the element's own name
  // is not checked.
  pugi::xml_node first =
      root.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
  if (!first) return std::nullopt;
  // A missing attribute reads as an empty string, so the test below rejects it together with an
  // empty answer.
  std::string answer = first.attribute("body").as_string();
  if (answer.empty()) return std::nullopt;
  return answer;
}

std::optional<WeeklyContent> OpenWeeklyPackage(std::string bytes, const WeeklyPackageNames& names,
                                               std::string* error) {
  auto fail = [error](std::string why) -> std::optional<WeeklyContent> {
    // The caller may pass a null error when the reason does not matter.
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  WeeklyContent content;
  content.package = platform::Package::OpenBytes(std::move(bytes));
  if (!content.package) return fail("not a content package");
  auto entries = content.package->Entries();
  if (!entries.empty()) content.mainAssetName = entries.front();
  // Both assets are read within the package's size limits for a picture and a text.
  content.picture = content.package->ReadImage(names.pictureName);
  if (content.picture.Empty()) return fail("no readable picture " + names.pictureName);
  auto xml = content.package->ReadText(names.answerName);
  if (!xml) return fail("no readable " + names.answerName);
  auto answer = ReadWeeklyAnswer(*xml);
  if (!answer) return fail(names.answerName + " holds no answer");
  content.answer = std::move(*answer);
  return content;
}

}  // namespace rebus::daily
