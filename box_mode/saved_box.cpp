/*
 * Translates between SavedBox records and an MS-NRBF object graph, in which records point to one
 * another by id. EncodeSavedBox numbers the box's parts through GraphBuilder and passes the graph
 * to the stream writer. DecodeSavedBox parses the bytes into a graph, and BoxDecoder walks it from
 * the root, matching every object against the class table the encoder also uses. The first
 * mismatch stops the walk, and the caller gets a reason instead of a partly filled box.
 */
#include "box_mode/saved_box.h"

#include <set>
#include <utility>

#include <fmt/format.h>

#include "platform/log.h"
#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"

namespace PictavoNewModeUserPlaymode {
namespace {

namespace nrbf = platform::nrbf;

// Shares its number space with the object ids, so GraphBuilder passes over this value.
constexpr std::int32_t kLibraryId = 2;
// Positions in the vector from SaveClasses; they have to follow any change of its order.
constexpr std::size_t kBoxClass = 0, kLevelClass = 1, kCardClass = 2;

nrbf::MemberType Int32Member() {
  return {nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, "", 0};
}
nrbf::MemberType BytesMember() {
  return {nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Byte, "", 0};
}
// The primitive type is a filler here: BoxDecoder does not compare it for string arrays.
nrbf::MemberType StringsMember() {
  return {nrbf::BinaryType::StringArray, nrbf::PrimitiveType::Int32, "", 0};
}
// The member type carries the "[]", while ArrayRecord names the bare element class; Items compares
// against the bare name.
nrbf::MemberType ArrayOf(const char* className) {
  return {nrbf::BinaryType::Class, nrbf::PrimitiveType::Int32, std::string(className) + "[]", kLibraryId};
}

// The three record classes with their members in file order.
std::vector<nrbf::ClassInfo> SaveClasses() {
  return {
      {kSavedBoxClass, kLibraryId, {"boxOrder", "levels"}, {Int32Member(), ArrayOf(kSavedLevelClass)}},
      {kSavedLevelClass,
       kLibraryId,
       {"inBoxOrder", "answers", "previewImage", "cards"},
       {Int32Member(), StringsMember(), BytesMember(), ArrayOf(kSavedCardClass)}},
      {kSavedCardClass, kLibraryId, {"cardOrder", "cardImage"}, {Int32Member(), BytesMember()}},
  };
}

// Collects records and hands out rising ids: 1, then 3, 4, 5 and so on, leaving out 2, the
// library's id.
class GraphBuilder {
 public:
  std::int32_t Add(nrbf::Record record) {
    const std::int32_t id = next_++;
    graph.records.emplace(id, std::move(record));
    if (next_ == kLibraryId) ++next_;
    return id;
  }
  nrbf::Graph graph;

 private:
  std::int32_t next_ = 1;
};

nrbf::ClassArray ArrayRecord(const char* elementClass) {
  nrbf::ClassArray array;
  array.elementClass = elementClass;
  array.libraryId = kLibraryId;
  return array;
}

// Maps a read graph onto the records, checking every class, member and reference on the way.
class BoxDecoder {
 public:
  BoxDecoder(nrbf::Graph graph, std::size_t stringBudget)
      : graph_(std::move(graph)), stringBudget_(stringBudget) {}

  SavedBoxRead Run() {
    SavedBoxRead result;
    SavedBox box;
    if (Box(graph_.rootId, box)) {
      result.box = std::move(box);
    } else {
      result.error = std::move(error_);
    }
    return result;
  }

 private:
  // Keeps the first reason given and returns false, so a check can end with `return Fail(...)`.
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  // An object of the class with exactly the expected members; `values` receives them in the expected order.
  bool Object(std::int32_t id, std::size_t expectedClass, std::vector<nrbf::Value>& values) {
    // The id is claimed before anything else is looked at, so a card listed in two levels fails at
    // its second visit.
    if (!used_.insert(id).second) return Fail(fmt::format("object {} is used twice", id));
    const auto* object = graph_.FindAs<nrbf::ClassObject>(id);
    if (!object) return Fail(fmt::format("object {} is not a class instance", id));
    const nrbf::ClassInfo& expected = classes_[expectedClass];
    const nrbf::ClassInfo& actual = graph_.classes[object->classIndex];
    if (actual.name != expected.name)
      return Fail(fmt::format("found {} where {} belongs", actual.name, expected.name));
    // With equal counts, finding each expected name below also proves that the object has no extra
    // members.
    if (actual.memberNames.size() != expected.memberNames.size())
      return Fail(fmt::format("{} has {} members", actual.name, actual.memberNames.size()));
    values.clear();
    // Looks members up by name, so their order in the stream is free. If cardImage is stored
    // before cardOrder, i = 0 finds cardOrder at 1 and values[0] is still the order.
    for (std::size_t i = 0; i < expected.memberNames.size(); ++i) {
      std::size_t at = 0;
      while (at < actual.memberNames.size() && actual.memberNames[at] != expected.memberNames[i]) ++at;
      if (at == actual.memberNames.size())
        return Fail(fmt::format("{} lacks the member {}", actual.name, expected.memberNames[i]));
      const nrbf::MemberType& a = actual.memberTypes[at];
      const nrbf::MemberType& e = expected.memberTypes[i];
      // Class members are compared by class name and the others by primitive type, apart from
      // string arrays, where the kind alone decides. The library id takes no part, which is why
      // any library name passes.
      const bool sameType = a.binaryType == e.binaryType &&
                            (e.binaryType == nrbf::BinaryType::Class         ? a.className == e.className
                             : e.binaryType == nrbf::BinaryType::StringArray ? true
                                                                             : a.primitive == e.primitive);
      if (!sameType) return Fail(fmt::format("{}.{} has another type", actual.name, expected.memberNames[i]));
      values.push_back(object->members[at]);
    }
    return true;
  }

  bool Int(const nrbf::Value& value, std::int32_t& out) {
    if (value.kind != nrbf::Value::Kind::Int32) return Fail("an integer member holds no integer");
    out = value.number;
    return true;
  }

  // Follows a reference to a record of kind T and claims its id. The pointer leads into graph_, so
  // the caller can move the content out; nullptr means that the reason is already recorded.
  template <class T>
  T* Take(const nrbf::Value& value, const char* what) {
    if (value.kind != nrbf::Value::Kind::Reference) {
      Fail(fmt::format("{} is null", what));
      return nullptr;
    }
    if (!used_.insert(value.number).second) {
      Fail(fmt::format("{} is shared with another member", what));
      return nullptr;
    }
    auto it = graph_.records.find(value.number);
    T* record = it == graph_.records.end() ? nullptr : std::get_if<T>(&it->second);
    if (!record) Fail(fmt::format("{} is not of its declared type", what));
    return record;
  }

  bool Bytes(const nrbf::Value& value, std::string& out) {
    auto* array = Take<nrbf::ByteArray>(value, "a picture");
    if (!array) return false;
    // Moving spares a copy of the picture and empties the record, which is harmless because Take
    // gives out each id once.
    out = std::move(array->bytes);
    return true;
  }

  bool Strings(const nrbf::Value& value, std::vector<std::string>& out) {
    auto* array = Take<nrbf::StringArray>(value, "the answers");
    if (!array) return false;
    for (const nrbf::Value& item : array->items) {
      // Answers are looked up without claiming their ids, since a stream may hold equal strings
      // once and refer to them repeatedly.
      const auto* text = item.kind == nrbf::Value::Kind::Reference
                             ? graph_.FindAs<nrbf::StringObject>(item.number)
                             : nullptr;
      if (!text) return Fail("an answer is not a string");
      // Strings may be shared; copies of shared ones are bounded by the stream's size.
      if (text->text.size() > stringBudget_) return Fail("shared strings exceed the stream's size");
      // In a stream of 1,000 bytes, a 400-byte answer referenced three times leaves 600, then 200,
      // and the third copy is refused.
      stringBudget_ -= text->text.size();
      out.push_back(text->text);
    }
    return true;
  }

  // The ids of a class array's items, none null.
  bool Items(const nrbf::Value& value, const char* elementClass, std::vector<std::int32_t>& ids) {
    auto* array = Take<nrbf::ClassArray>(value, "an array of records");
    if (!array) return false;
    if (array->elementClass != elementClass) return Fail(fmt::format("an array of {}", array->elementClass));
    for (const nrbf::Value& item : array->items) {
      if (item.kind != nrbf::Value::Kind::Reference) return Fail(fmt::format("a null {}", elementClass));
      // Only the ids are gathered; Object checks what they refer to when Level or Card visits
      // them.
      ids.push_back(item.number);
    }
    return true;
  }

  bool Card(std::int32_t id, SavedCard& card) {
    std::vector<nrbf::Value> m;
    // Object has to succeed before m is indexed; it fills m in the member order of SaveClasses, so
    // m[0] is cardOrder and m[1] cardImage.
    return Object(id, kCardClass, m) && Int(m[0], card.cardOrder) && Bytes(m[1], card.cardImage);
  }

  bool Level(std::int32_t id, SavedLevel& level) {
    std::vector<nrbf::Value> m;
    std::vector<std::int32_t> cards;
    if (!Object(id, kLevelClass, m) || !Int(m[0], level.inBoxOrder) || !Strings(m[1], level.answers) ||
        !Bytes(m[2], level.previewImage) || !Items(m[3], kSavedCardClass, cards))
      return false;
    level.cards.resize(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i)
      if (!Card(cards[i], level.cards[i])) return false;
    return true;
  }

  bool Box(std::int32_t id, SavedBox& box) {
    std::vector<nrbf::Value> m;
    std::vector<std::int32_t> levels;
    if (!Object(id, kBoxClass, m) || !Int(m[0], box.boxOrder) || !Items(m[1], kSavedLevelClass, levels))
      return false;
    box.levels.resize(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (!Level(levels[i], box.levels[i])) return false;
    return true;
  }

  nrbf::Graph graph_;
  // Bytes of answer text that may still be copied, starting from the length of the stream.
  std::size_t stringBudget_;
  std::vector<nrbf::ClassInfo> classes_ = SaveClasses();
  // Ids taken by Object or Take. Refusing a second use keeps a small stream from unfolding into a
  // huge box through repeated references.
  std::set<std::int32_t> used_;
  std::string error_;
};

}  // namespace

std::optional<std::string> EncodeSavedBox(const SavedBox& box) {
  GraphBuilder b;
  b.graph.libraries[kLibraryId] = kSaveLibraryName;
  b.graph.classes = SaveClasses();
  // Reserves id 1 for the root with an empty object, because its levels array gets an id only
  // after everything below it has been added.
  b.graph.rootId = b.Add(nrbf::ClassObject{});
  nrbf::ClassArray levels = ArrayRecord(kSavedLevelClass);
  // Children are added before the records that refer to them. For one level with one answer and
  // one card the ids are: answer 3, image 4, card 5, answers array 6, preview 7, cards array 8,
  // level 9, levels array 10.
  for (const SavedLevel& level : box.levels) {
    nrbf::StringArray answers;
    for (const std::string& answer : level.answers)
      answers.items.push_back(nrbf::Value::Ref(b.Add(nrbf::StringObject{answer})));
    nrbf::ClassArray cards = ArrayRecord(kSavedCardClass);
    for (const SavedCard& card : level.cards) {
      const std::int32_t image = b.Add(nrbf::ByteArray{card.cardImage});
      cards.items.push_back(nrbf::Value::Ref(
          b.Add(nrbf::ClassObject{kCardClass, {nrbf::Value::Int(card.cardOrder), nrbf::Value::Ref(image)}})));
    }
    const std::int32_t answersId = b.Add(std::move(answers));
    const std::int32_t previewId = b.Add(nrbf::ByteArray{level.previewImage});
    const std::int32_t cardsId = b.Add(std::move(cards));
    // The values must stand in the member order of SaveClasses, as they carry no names of their
    // own.
    levels.items.push_back(nrbf::Value::Ref(
        b.Add(nrbf::ClassObject{kLevelClass,
                                {nrbf::Value::Int(level.inBoxOrder), nrbf::Value::Ref(answersId),
                                 nrbf::Value::Ref(previewId), nrbf::Value::Ref(cardsId)}})));
  }
  const std::int32_t levelsId = b.Add(std::move(levels));
  // Replaces the empty root under its reserved id, now that the levels array has one.
  b.graph.records[b.graph.rootId] =
      nrbf::ClassObject{kBoxClass, {nrbf::Value::Int(box.boxOrder), nrbf::Value::Ref(levelsId)}};
  std::string error;
  auto bytes = nrbf::WriteNrbf(b.graph, &error);
  if (!bytes) platform::Log("save file not written: " + error);
  return bytes;
}

SavedBoxRead DecodeSavedBox(std::string_view bytes) {
  nrbf::ReadResult read = nrbf::ReadNrbf(bytes);
  if (!read.ok()) return SavedBoxRead{std::nullopt, std::move(read.error)};
  // The stream's length becomes the limit for copied answer text.
  return BoxDecoder(std::move(*read.graph), bytes.size()).Run();
}

}  // namespace PictavoNewModeUserPlaymode
