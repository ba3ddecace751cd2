#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"
#include "tests/platform/nrbf_bytes.h"

namespace {

using namespace platform::nrbf;
using nrbf_test::Bytes;

TEST(NrbfCodec, WritesTheGraphInTheFormattersLayout) {
  std::string error;
  auto bytes = WriteNrbf(nrbf_test::SampleGraph(), &error);
  ASSERT_TRUE(bytes) << error;
  EXPECT_EQ(*bytes, nrbf_test::SampleBytes());
}

TEST(NrbfCodec, ReadsTheGraphBack) {
  ReadResult read = ReadNrbf(nrbf_test::SampleBytes());
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(*read.graph, nrbf_test::SampleGraph());
}

// Other writers may put records inline where .NET writes references, a library right before the record
// that first needs it, and long runs of nulls as one count.
TEST(NrbfCodec, ReadsInlineRecordsLateLibrariesAndNullRuns) {
  Bytes b;
  b.Header(1).Library(2, "A");
  b.B(5).I(1).S("T.Root").I(1).S("items").B(4).S("T.Item[]").I(2).I(2);
  b.B(7).I(3).B(0).I(1).I(12).B(4).S("T.Item").I(2);
  b.Library(9, "B");  // in front of the first inline item
  b.B(5).I(4).S("T.Item").I(1).S("tag").B(1).I(9).B(6).I(5).S("a");
  b.B(14).I(10);
  b.B(1).I(6).I(4).B(9).I(5);
  b.End();
  ReadResult read = ReadNrbf(b.out);
  ASSERT_TRUE(read.ok()) << read.error;
  const Graph& g = *read.graph;
  EXPECT_EQ(g.libraries.at(9), "B");
  const auto* items = g.FindAs<ClassArray>(3);
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->items.size(), 12u);
  EXPECT_EQ(items->items[0], Value::Ref(4));
  EXPECT_EQ(items->items[1], Value::Null());
  EXPECT_EQ(items->items[10], Value::Null());
  EXPECT_EQ(items->items[11], Value::Ref(6));
  ASSERT_NE(g.FindAs<ClassObject>(6), nullptr);
  EXPECT_EQ(g.FindAs<ClassObject>(6)->members[0], Value::Ref(5));  // the first item's string, shared
  EXPECT_EQ(g.FindAs<StringObject>(5)->text, "a");
}

TEST(NrbfCodec, EveryTruncationIsRejected) {
  const std::string full = nrbf_test::SampleBytes();
  for (size_t n = 0; n < full.size(); ++n) {
    ReadResult read = ReadNrbf(std::string_view(full).substr(0, n));
    EXPECT_FALSE(read.ok()) << "prefix of " << n << " bytes";
    EXPECT_FALSE(read.error.empty());
  }
}

struct BadStream {
  const char* name;
  std::function<std::string()> bytes;
  const char* error;  // part of the reason
};

std::string WithRoot(const std::function<void(Bytes&)>& members) {
  Bytes b;
  b.Header(1).Library(2, "L");
  members(b);
  return b.End().out;
}

// A root with one byte[] member, the array written as given.
std::string RootWithBytes(const std::function<void(Bytes&)>& array) {
  return WithRoot([&](Bytes& b) {
    b.B(5).I(1).S("R").I(1).S("d").B(7).B(2).I(2).B(9).I(3);
    array(b);
  });
}

class NrbfRejects : public ::testing::TestWithParam<BadStream> {};

TEST_P(NrbfRejects, WithAClearReason) {
  ReadResult read = ReadNrbf(GetParam().bytes());
  ASSERT_FALSE(read.ok());
  EXPECT_NE(read.error.find(GetParam().error), std::string::npos) << read.error;
  EXPECT_NE(read.error.find("at byte"), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NrbfRejects,
    ::testing::Values(
        BadStream{"empty", [] { return std::string(); }, "ends inside"},
        BadStream{"not_a_stream", [] { return std::string("\x05garbage"); }, "not a serialisation stream"},
        BadStream{"version_2",
                  [] {
                    Bytes b;
                    return b.B(0).I(1).I(-1).I(2).I(0).End().out;
                  },
                  "version"},
        BadStream{"trailing_bytes", [] { return nrbf_test::SampleBytes() + "x"; }, "follow the end"},
        BadStream{
            "no_end",
            [] {
              return std::string(nrbf_test::SampleBytes()).substr(0, nrbf_test::SampleBytes().size() - 1);
            },
            "ends inside"},
        BadStream{"root_missing",
                  [] {
                    Bytes b;
                    return b.Header(7).Library(2, "L").B(6).I(1).S("x").End().out;
                  },
                  "root"},
        BadStream{"dangling_reference", [] { return RootWithBytes([](Bytes&) {}); }, "never written"},
        BadStream{"duplicate_id",
                  [] { return RootWithBytes([](Bytes& b) { b.B(15).I(3).I(0).B(2).B(15).I(3).I(0).B(2); }); },
                  "used twice"},
        BadStream{"object_id_zero", [] { return RootWithBytes([](Bytes& b) { b.B(15).I(0).I(0).B(2); }); },
                  "id 0"},
        BadStream{"negative_length", [] { return RootWithBytes([](Bytes& b) { b.B(15).I(3).I(-1).B(2); }); },
                  "negative"},
        BadStream{"length_beyond_the_bytes",
                  [] { return RootWithBytes([](Bytes& b) { b.B(15).I(3).I(0x7fffffff).B(2); }); },
                  "ends inside"},
        BadStream{"array_of_int32",
                  [] { return RootWithBytes([](Bytes& b) { b.B(15).I(3).I(1).B(8).I(5); }); },
                  "only byte arrays"},
        BadStream{"string_array_length_beyond_the_bytes",
                  [] {
                    return WithRoot([](Bytes& b) {
                      b.B(5).I(1).S("R").I(1).S("s").B(6).I(2).B(9).I(3);
                      b.B(17).I(3).I(1000000);
                    });
                  },
                  "exceeds the bytes left"},
        BadStream{"null_run_overruns",
                  [] {
                    return WithRoot([](Bytes& b) {
                      b.B(5).I(1).S("R").I(1).S("s").B(6).I(2).B(9).I(3);
                      b.B(17).I(3).I(2).B(13).B(3);
                    });
                  },
                  "overruns"},
        BadStream{"member_count_beyond_the_bytes",
                  [] { return WithRoot([](Bytes& b) { b.B(5).I(1).S("R").I(0x40000000); }); },
                  "exceeds the bytes left"},
        BadStream{"unknown_library", [] { return WithRoot([](Bytes& b) { b.B(5).I(1).S("R").I(0).I(5); }); },
                  "library 5"},
        BadStream{"unknown_metadata", [] { return WithRoot([](Bytes& b) { b.B(1).I(1).I(42); }); },
                  "metadata 42"},
        BadStream{"unsupported_primitive",
                  [] { return WithRoot([](Bytes& b) { b.B(5).I(1).S("R").I(1).S("d").B(0).B(6).I(2); }); },
                  "primitive type 6"},
        BadStream{
            "boolean_of_two",
            [] { return WithRoot([](Bytes& b) { b.B(5).I(1).S("R").I(1).S("f").B(0).B(1).I(2).B(2); }); },
            "boolean"},
        BadStream{"string_not_utf8",
                  [] {
                    Bytes b;
                    return b.Header(1).Library(2, "L").B(5).I(1).B(2).Raw("\xc3\x28").I(0).I(2).End().out;
                  },
                  "not UTF-8"},
        BadStream{"string_length_of_six_bytes",
                  [] { return Bytes().Header(1).B(12).I(2).Raw("\xff\xff\xff\xff\xff\x01").End().out; },
                  "length out of range"},
        BadStream{"string_where_an_object_belongs",
                  [] {
                    return WithRoot([](Bytes& b) {
                      b.B(5).I(1).S("R").I(1).S("o").B(4).S("X").I(2).I(2).B(6).I(3).S("x");
                    });
                  },
                  "a string where"},
        BadStream{"multi_dimension_array",
                  [] {
                    return WithRoot([](Bytes& b) {
                      b.B(5).I(1).S("R").I(1).S("a").B(4).S("X[]").I(2).I(2).B(9).I(3);
                      b.B(7).I(3).B(2).I(2).I(1).I(1).B(4).S("X").I(2);
                    });
                  },
                  "single-dimension"},
        BadStream{"system_class_record",
                  [] { return WithRoot([](Bytes& b) { b.B(4).I(1).S("System.Object").I(0); }); },
                  "record type 4"},
        BadStream{"top_level_reference", [] { return WithRoot([](Bytes& b) { b.B(9).I(1); }); },
                  "not expected"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chain of objects, each holding the next inline: "N" {next: N}, ending in null.
std::string Chain(int length) {
  Bytes b;
  b.Header(1).Library(2, "L");
  b.B(5).I(1).S("N").I(1).S("next").B(4).S("N").I(2).I(2);
  for (int i = 2; i <= length; ++i) b.B(1).I(i).I(1);
  b.B(10);
  return b.End().out;
}

TEST(NrbfCodec, NestingIsBoundedWithoutRecursingWithoutLimit) {
  EXPECT_TRUE(ReadNrbf(Chain(17)).ok());
  ReadResult deep = ReadNrbf(Chain(18));
  EXPECT_FALSE(deep.ok());
  EXPECT_NE(deep.error.find("nest too deep"), std::string::npos) << deep.error;
  EXPECT_FALSE(ReadNrbf(Chain(100000)).ok());
}

TEST(NrbfCodec, RecordCountIsBounded) {
  ReadLimits limits;
  limits.maxRecords = 9;
  EXPECT_TRUE(ReadNrbf(nrbf_test::SampleBytes(), limits).ok());
  limits.maxRecords = 8;
  ReadResult read = ReadNrbf(nrbf_test::SampleBytes(), limits);
  EXPECT_FALSE(read.ok());
  EXPECT_NE(read.error.find("too many records"), std::string::npos);
}

TEST(NrbfCodec, WriterRefusesInconsistentGraphs) {
  struct Case {
    const char* name;
    std::function<void(Graph&)> spoil;
  };
  const Case cases[] = {
      {"dangling", [](Graph& g) { std::get<ClassObject>(g.records[5]).members[0] = Value::Ref(99); }},
      {"bytes_where_strings_belong",
       [](Graph& g) { std::get<ClassObject>(g.records[5]).members[1] = Value::Ref(7); }},
      {"int_in_a_bool", [](Graph& g) { std::get<ClassObject>(g.records[1]).members[1] = Value::Int(1); }},
      {"member_missing", [](Graph& g) { std::get<ClassObject>(g.records[1]).members.pop_back(); }},
      {"string_in_a_class_array",
       [](Graph& g) { std::get<ClassArray>(g.records[4]).items[0] = Value::Ref(3); }},
      {"no_library", [](Graph& g) { g.libraries.clear(); }},
      {"bad_utf8", [](Graph& g) { std::get<StringObject>(g.records[3]).text = "\xff"; }},
  };
  for (const Case& c : cases) {
    Graph g = nrbf_test::SampleGraph();
    c.spoil(g);
    std::string error;
    EXPECT_FALSE(WriteNrbf(g, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// A quick seeded fuzz run: mutants of a valid stream never crash the reader, and whatever it accepts and the
// writer can write is read back and written again to the same bytes.
TEST(NrbfCodec, SeededMutantsAreReadSafely) {
  const std::string seed = nrbf_test::SampleBytes();
  std::mt19937 rng(20240611);
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = seed;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng() % bytes.size();
      switch (rng() % 4) {
        case 0:
          bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8)));
          break;
        case 1:
          bytes[at] = static_cast<char>(rng());
          break;
        case 2:
          bytes.insert(at, 1, static_cast<char>(rng()));
          break;
        default:
          bytes.erase(at, 1 + rng() % 4);
          if (bytes.empty()) bytes = seed;
      }
    }
    ReadResult read = ReadNrbf(bytes);
    if (!read.ok()) {
      ASSERT_FALSE(read.error.empty());
      continue;
    }
    ++accepted;
    auto again = WriteNrbf(*read.graph);
    if (!again) continue;
    ReadResult back = ReadNrbf(*again);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(WriteNrbf(*back.graph), again);
  }
  EXPECT_GT(accepted, 0);  // some mutants (changed values) are still streams
}

}  // namespace
