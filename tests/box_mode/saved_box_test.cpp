/*
 * Tests the box save format by round trip and by damage. A sample box is encoded and decoded for
 * equality, or its bytes are read into a record graph, the graph is edited, written back and
 * decoded as a save file. Since the edited graph passes through the ordinary writer, what reaches
 * the decoder is a properly written record stream whose content is wrong, and a refusal has to
 * come from the checks on that content. The table at the end pairs each kind of damage with a
 * piece of the error it must cause.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "box_mode/saved_box.h"
#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"

namespace {

using namespace PictavoNewModeUserPlaymode;
namespace nrbf = platform::nrbf;

// Sizes and bytes differ so that mixed-up fields show: rebus 1 has an 11-byte preview of 0xA1 and
// two cards, rebus 3 a 13-byte preview of 0xA3 and four. Such previews are not valid UTF-8, so
// they survive only if handled as raw bytes.
SavedBox SampleBox() {
  SavedBox box{4, {}};
  for (int l = 1; l <= 3; ++l) {
    SavedLevel level{
        l, {"ёлка" + std::to_string(l), "елка"}, std::string(10 + l, static_cast<char>(0xA0 + l)), {}};
    for (int c = 1; c <= l + 1; ++c) level.cards.push_back({c, std::string(c * 3, static_cast<char>(c))});
    box.levels.push_back(level);
  }
  box.levels[1].answers.clear();  // a rebus without answers is still content
  return box;
}

// Uses EXPECT because the ASSERT macros need a function returning void. The result is an
// independent copy that a test may edit freely.
nrbf::Graph GraphOf(const SavedBox& box) {
  auto bytes = EncodeSavedBox(box);
  EXPECT_TRUE(bytes);
  nrbf::ReadResult read = nrbf::ReadNrbf(*bytes);
  EXPECT_TRUE(read.ok()) << read.error;
  return *read.graph;
}

// If the writer refuses the graph, that is recorded as a failure and an empty string is decoded,
// so the caller still gets a result to look at.
SavedBoxRead DecodeGraph(const nrbf::Graph& graph) {
  std::string error;
  auto bytes = nrbf::WriteNrbf(graph, &error);
  EXPECT_TRUE(bytes) << error;
  return DecodeSavedBox(bytes ? *bytes : std::string());
}

// An unknown name fails the test and gives index 0, which keeps the caller's indexing within a
// graph that has classes.
size_t ClassIndex(const nrbf::Graph& g, const std::string& name) {
  for (size_t i = 0; i < g.classes.size(); ++i)
    if (g.classes[i].name == name) return i;
  ADD_FAILURE() << name;
  return 0;
}

// The id of the first object of a class.
std::int32_t FirstOf(const nrbf::Graph& g, const std::string& name) {
  // "First" follows the iteration order of the records, which need not be the order of the levels
  // or cards in the box.
  for (const auto& [id, record] : g.records)
    if (const auto* o = std::get_if<nrbf::ClassObject>(&record); o && g.classes[o->classIndex].name == name)
      return id;
  ADD_FAILURE() << name;
  return 0;
}

// Returns a reference into the graph, so assignments through it change what is written later. An
// id that is missing or belongs to another kind of record throws, which ends the test as failed.
nrbf::ClassObject& Object(nrbf::Graph& g, std::int32_t id) {
  return std::get<nrbf::ClassObject>(g.records.at(id));
}

TEST(SavedBoxFile, RoundTripsEveryField) {
  const SavedBox box = SampleBox();
  auto bytes = EncodeSavedBox(box);
  ASSERT_TRUE(bytes);
  SavedBoxRead read = DecodeSavedBox(*bytes);
  ASSERT_TRUE(read.box) << read.error;
  EXPECT_EQ(*read.box, box);
}

// The names are spelled out here instead of taken from the constants, so changing a constant
// cannot silently change the file format along with its test.
TEST(SavedBoxFile, WritesTheRecordClassesAndTheGamesLibrary) {
  nrbf::Graph g = GraphOf(SampleBox());
  ASSERT_EQ(g.libraries.size(), 1u);
  EXPECT_EQ(g.libraries.begin()->second, "RebusGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Each class is described once, however many objects use it: the sample has one box, three
  // levels and 2 + 3 + 4 = 9 cards.
  ASSERT_EQ(g.classes.size(), 3u);
  EXPECT_EQ(g.classes[0].name, "PictavoNewModeUserPlaymode.SavedBox");
  EXPECT_EQ(g.classes[0].memberNames, (std::vector<std::string>{"boxOrder", "levels"}));
  EXPECT_EQ(g.classes[0].memberTypes[1].className, "PictavoNewModeUserPlaymode.SavedLevel[]");
  EXPECT_EQ(g.classes[1].name, "PictavoNewModeUserPlaymode.SavedLevel");
  EXPECT_EQ(g.classes[1].memberNames,
            (std::vector<std::string>{"inBoxOrder", "answers", "previewImage", "cards"}));
  EXPECT_EQ(g.classes[1].memberTypes[1].binaryType, nrbf::BinaryType::StringArray);
  EXPECT_EQ(g.classes[1].memberTypes[2].binaryType, nrbf::BinaryType::PrimitiveArray);
  EXPECT_EQ(g.classes[1].memberTypes[2].primitive, nrbf::PrimitiveType::Byte);
  EXPECT_EQ(g.classes[2].name, "PictavoNewModeUserPlaymode.SavedCard");
  EXPECT_EQ(g.classes[2].memberNames, (std::vector<std::string>{"cardOrder", "cardImage"}));
}

TEST(SavedBoxFile, MembersAreMatchedByName) {
  nrbf::Graph g = GraphOf(SampleBox());
  nrbf::ClassInfo& level = g.classes[ClassIndex(g, kSavedLevelClass)];
  // The level's members become cards, answers, previewImage, inBoxOrder. Names and types have to
  // move together or the description would contradict itself.
  std::swap(level.memberNames[0], level.memberNames[3]);
  std::swap(level.memberTypes[0], level.memberTypes[3]);
  // The values of each level object must follow the new order too, since they are stored by
  // position under the class description.
  for (auto& [id, record] : g.records)
    if (auto* o = std::get_if<nrbf::ClassObject>(&record);
        o && o->classIndex == ClassIndex(g, kSavedLevelClass))
      std::swap(o->members[0], o->members[3]);
  SavedBoxRead read = DecodeGraph(g);
  ASSERT_TRUE(read.box) << read.error;
  EXPECT_EQ(*read.box, SampleBox());
}

// One row of the table. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores; error is a fragment of the expected message.
struct Spoil {
  const char* name;
  std::function<void(nrbf::Graph&)> apply;
  const char* error;
};

class SavedBoxRejects : public ::testing::TestWithParam<Spoil> {};

TEST_P(SavedBoxRejects, AsNotASaveFile) {
  nrbf::Graph g = GraphOf(SampleBox());
  GetParam().apply(g);
  SavedBoxRead read = DecodeGraph(g);
  EXPECT_FALSE(read.box);
  // Looks for the fragment as well as the refusal, so a file turned down for some unrelated reason
  // does not pass.
  EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedBoxRejects,
    ::testing::Values(
        Spoil{"foreign_root", [](nrbf::Graph& g) { g.classes[0].name = "Other.Thing"; }, "Other.Thing"},
        Spoil{"levels_null", [](nrbf::Graph& g) { Object(g, g.rootId).members[1] = nrbf::Value::Null(); },
              "null"},
        Spoil{"level_item_null",
              [](nrbf::Graph& g) {
                // Member 1 of the root is levels. For a reference the value's number is the id of
                // the record it points to, which is how the array is found.
                auto levels = Object(g, g.rootId).members[1].number;
                std::get<nrbf::ClassArray>(g.records.at(levels)).items[1] = nrbf::Value::Null();
              },
              "a null"},
        Spoil{"array_of_cards_as_levels",
              [](nrbf::Graph& g) {
                // Only the declared element class changes; the items still point to levels, so the
                // declaration alone must be enough for a refusal.
                auto levels = Object(g, g.rootId).members[1].number;
                std::get<nrbf::ClassArray>(g.records.at(levels)).elementClass = kSavedCardClass;
              },
              "an array of"},
        Spoil{"card_where_a_level_belongs",
              [](nrbf::Graph& g) {
                // The opposite damage: the array is still declared as levels, but its first item
                // points to a card.
                auto levels = Object(g, g.rootId).members[1].number;
                std::get<nrbf::ClassArray>(g.records.at(levels)).items[0] =
                    nrbf::Value::Ref(FirstOf(g, kSavedCardClass));
              },
              "where"},
        Spoil{"picture_shared",
              [](nrbf::Graph& g) {
                // Copies the reference, not the bytes, so the other eight cards all point to the
                // first card's picture record.
                auto first = FirstOf(g, kSavedCardClass);
                for (auto& [id, r] : g.records)
                  if (auto* o = std::get_if<nrbf::ClassObject>(&r);
                      o && id != first && g.classes[o->classIndex].name == kSavedCardClass)
                    o->members[1] = Object(g, first).members[1];
              },
              "shared"},
        Spoil{"answer_null",
              [](nrbf::Graph& g) {
                // Needs a level that has answers: the sample's second rebus has an empty list,
                // where item 0 would not exist.
                auto answers = Object(g, FirstOf(g, kSavedLevelClass)).members[1].number;
                std::get<nrbf::StringArray>(g.records.at(answers)).items[0] = nrbf::Value::Null();
              },
              "not a string"},
        Spoil{"member_missing",
              [](nrbf::Graph& g) {
                // The last member, cardImage, is taken from the description and from every card
                // object, so the counts still agree and the graph can be written.
                const size_t card = ClassIndex(g, kSavedCardClass);
                g.classes[card].memberNames.pop_back();
                g.classes[card].memberTypes.pop_back();
                for (auto& [id, r] : g.records)
                  if (auto* o = std::get_if<nrbf::ClassObject>(&r); o && o->classIndex == card)
                    o->members.pop_back();
              },
              "members"},
        Spoil{"member_renamed",
              [](nrbf::Graph& g) { g.classes[ClassIndex(g, kSavedCardClass)].memberNames[1] = "image"; },
              "lacks the member cardImage"},
        Spoil{"order_as_bool",
              [](nrbf::Graph& g) {
                // The declared type and the stored values change together, which keeps the graph
                // writable and leaves the type itself as the thing to refuse.
                const size_t card = ClassIndex(g, kSavedCardClass);
                g.classes[card].memberTypes[0].primitive = nrbf::PrimitiveType::Boolean;
                for (auto& [id, r] : g.records)
                  if (auto* o = std::get_if<nrbf::ClassObject>(&r); o && o->classIndex == card)
                    o->members[0] = nrbf::Value::Bool(true);
              },
              "another type"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
