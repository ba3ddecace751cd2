/*
 * Reads a content folder's box list into Box values and copies the pictures they name. ReadBoxSet
 * checks the text as a whole, then walks the boxes in order, passes each rebus to ReadRebus and
 * stops at the first box with a fault. Picture names are checked against the pictures folder and
 * kept under the served prefix. CopyBoxPictures strips that prefix again to find each source file,
 * so it needs boxes whose picture names all carry it, as ReadBoxSet leaves them.
 */
#include "reference_server/box_content.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "reference_server/json_depth.h"
#include "reference_server/russian_word.h"
#include "reference_server/safe_path.h"

namespace refserver {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPicturePrefix = "pictures/";
constexpr std::string_view kServedPrefix = "boxes/";

using Json = nlohmann::ordered_json;

// A missing key and a non-integer value such as "1" or 1.0 both give nullopt. Callers compare the
// result directly with the expected number, and an empty optional never equals an int, so these
// cases fail the same test as a wrong number.
std::optional<int> Number(const Json& entry, const char* key) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int>();
}

// The served name of a content picture ("pictures/x.png" → "boxes/x.png"); none when it is not a file of
// the pictures folder.
std::optional<std::string> PictureOf(const Json& entry, const char* key, const fs::path& pictures) {
  auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return std::nullopt;
  std::string name = it->get<std::string>();
  if (name.rfind(kPicturePrefix, 0) != 0) return std::nullopt;
  name = name.substr(kPicturePrefix.size());
  // The name is resolved without its prefix because pictures already is that folder.
  if (!ResolveInside(pictures, name)) return std::nullopt;
  return std::string(kServedPrefix) + name;
}

// One rebus of the content; a reason when it has a fault.
std::optional<std::string> ReadRebus(const Json& entry, int expected, const fs::path& pictures,
                                     BoxRebus& rebus) {
  std::string where = "rebus " + std::to_string(expected);
  if (!entry.is_object() || Number(entry, "rebus") != expected)
    return where + ": \"rebus\" must be " + std::to_string(expected);
  rebus.rebus = expected;
  auto words = entry.find("words");
  if (words == entry.end() || !words->is_array() || words->empty())
    return where + ": \"words\" must list the answers";
  for (const auto& word : *words) {
    auto normal = word.is_string() ? RussianWord(word.get<std::string>()) : std::nullopt;
    if (!normal) return where + ": every word must be Russian letters";
    // The order of the list is kept, since the first word is the main answer.
    rebus.words.push_back(*normal);
  }
  // The hint is optional: when it is missing or not a string, it stays empty and is no fault.
  if (auto hint = entry.find("hint"); hint != entry.end() && hint->is_string())
    rebus.hint = hint->get<std::string>();
  auto preview = PictureOf(entry, "preview", pictures);
  if (!preview) return where + ": \"preview\" must name a file in pictures/";
  rebus.preview = *preview;
  auto cards = entry.find("cards");
  if (cards == entry.end() || !cards->is_array() || cards->empty() || cards->size() > kMaxCardsInRebus)
    return where + ": \"cards\" must hold 1 to " + std::to_string(kMaxCardsInRebus) + " cards";
  for (size_t c = 0; c < cards->size(); ++c) {
    // Cards must be listed in order without gaps: the entry at index 0 has to carry "card": 1, the
    // next one 2.
    int card = static_cast<int>(c) + 1;
    const Json& cardEntry = (*cards)[c];
    // The picture is looked up first but its absence is reported last, so an entry with both
    // faults is reported for its number.
    auto picture = cardEntry.is_object() ? PictureOf(cardEntry, "picture", pictures) : std::nullopt;
    if (!cardEntry.is_object() || Number(cardEntry, "card") != card)
      return where + " card " + std::to_string(card) + ": \"card\" must be " + std::to_string(card);
    if (!picture)
      return where + " card " + std::to_string(card) + ": \"picture\" must name a file in pictures/";
    rebus.cards.push_back(BoxCard{card, *picture});
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadBoxSet(const fs::path& contentDir, std::vector<Box>& boxes,
                                      std::vector<std::string>& skipped) {
  fs::path file = contentDir / "boxes" / "boxes.json";
  std::ifstream in(file, std::ios::binary);
  // An absent file returns the same nullopt as success; the caller sees only that boxes stays as
  // it was.
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // The nesting is measured on the raw text, before a JSON tree is built from it.
  if (!JsonNestingWithin(text.str()))
    return file.string() + " nests deeper than " + std::to_string(kMaxJsonDepth);
  // With exceptions turned off, a syntax error yields a discarded value, which the next line turns
  // into an error text.
  auto json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_array()) return file.string() + " is not a JSON array";
  fs::path pictures = contentDir / "boxes" / "pictures";
  for (size_t i = 0; i < json.size() && static_cast<int>(i) < kMaxBoxes; ++i) {
    int expected = static_cast<int>(i) + 1;
    const Json& entry = json[i];
    Box box{expected, {}, false};
    std::optional<std::string> fault;
    // An entry that is no object gets an empty iterator. It is never used: the first test below
    // then sets the fault, which skips the other branch and the loop.
    auto rebuses = entry.is_object() ? entry.find("rebuses") : Json::const_iterator{};
    if (!entry.is_object() || Number(entry, "box") != expected)
      fault = "\"box\" must be " + std::to_string(expected);
    else if (rebuses == entry.end() || !rebuses->is_array() || rebuses->empty() ||
             rebuses->size() > kMaxRebusesInBox)
      fault = "\"rebuses\" must hold 1 to " + std::to_string(kMaxRebusesInBox) + " rebuses";
    // The fault is tested before rebuses is touched, and a fault in one rebus ends the loop. The
    // partly read rebus is still added, but the whole box is dropped below.
    for (size_t r = 0; !fault && r < rebuses->size(); ++r) {
      BoxRebus rebus;
      fault = ReadRebus((*rebuses)[r], static_cast<int>(r) + 1, pictures, rebus);
      box.rebuses.push_back(std::move(rebus));
    }
    if (fault) {
      skipped.push_back("box " + std::to_string(expected) + ": " + *fault +
                        " (it and the boxes after it are left out)");
      // Boxes read earlier stay in the result: with a fault in box 3 of 5, boxes 1 and 2 are
      // returned and only box 3 gets an entry in skipped.
      break;
    }
    boxes.push_back(std::move(box));
  }
  return std::nullopt;
}

int CopyBoxPictures(const fs::path& contentDir, const fs::path& filesDir, const std::vector<Box>& boxes) {
  // A set, so that a picture used several times, for example as preview and as first card, is
  // copied and counted once.
  std::set<std::string> names;
  for (const Box& box : boxes)
    for (const BoxRebus& rebus : box.rebuses) {
      names.insert(rebus.preview);
      for (const BoxCard& card : rebus.cards) names.insert(card.picture);
    }
  fs::path pictures = contentDir / "boxes" / "pictures";
  int copied = 0;
  std::error_code ec;
  for (const std::string& name : names) {
    auto source = ResolveInside(pictures, name.substr(kServedPrefix.size()));
    fs::path target = filesDir / "pictures" / name;
    // Errors go to ec instead of being thrown. A picture that cannot be copied is just not
    // counted, and the loop goes on with the next.
    fs::create_directories(target.parent_path(), ec);
    if (source && fs::copy_file(*source, target, fs::copy_options::overwrite_existing, ec)) ++copied;
  }
  return copied;
}

}  // namespace refserver
