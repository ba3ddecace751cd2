#pragma once

// Builds MS-NRBF bytes by hand for the codec's tests.

#include <cstdint>
#include <string>

#include "platform/nrbf_graph.h"

namespace nrbf_test {

struct Bytes {
  std::string out;

  Bytes& B(int b) {
    out.push_back(static_cast<char>(b));
    return *this;
  }
  Bytes& I(std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  // A length-prefixed string (lengths below 128).
  Bytes& S(const std::string& s) {
    B(static_cast<int>(s.size()));
    out += s;
    return *this;
  }
  Bytes& Raw(const std::string& s) {
    out += s;
    return *this;
  }
  Bytes& Header(std::int32_t root = 1) { return B(0).I(root).I(-1).I(1).I(0); }
  Bytes& Library(std::int32_t id, const std::string& name) { return B(12).I(id).S(name); }
  Bytes& End() { return B(11); }
};

// A graph with every kind of record: root "T.Root" {n: int32, flag: bool, s: string, items: T.Item[]},
// items "T.Item" {data: byte[], names: string[]}; the items array holds a null, the first item's names a run
// of three nulls and the root's string once more, the second item reuses the first's member types.
inline platform::nrbf::Graph SampleGraph() {
  using namespace platform::nrbf;
  Graph g;
  g.rootId = 1;
  g.libraries[2] = "Sample, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
  g.classes.push_back({"T.Root",
                       2,
                       {"n", "flag", "s", "items"},
                       {{BinaryType::Primitive, PrimitiveType::Int32},
                        {BinaryType::Primitive, PrimitiveType::Boolean},
                        {BinaryType::String},
                        {BinaryType::Class, PrimitiveType::Int32, "T.Item[]", 2}}});
  g.classes.push_back({"T.Item",
                       2,
                       {"data", "names"},
                       {{BinaryType::PrimitiveArray, PrimitiveType::Byte}, {BinaryType::StringArray}}});
  g.records[1] = ClassObject{0, {Value::Int(-7), Value::Bool(true), Value::Ref(3), Value::Ref(4)}};
  g.records[3] = StringObject{"ёлка"};
  g.records[4] = ClassArray{"T.Item", 2, {Value::Ref(5), Value::Null(), Value::Ref(6)}};
  g.records[5] = ClassObject{1, {Value::Ref(7), Value::Ref(8)}};
  g.records[6] = ClassObject{1, {Value::Ref(9), Value::Null()}};
  g.records[7] = ByteArray{std::string("\x00\xff\x10", 3)};
  g.records[8] = StringArray{{Value::Ref(10), Value::Null(), Value::Null(), Value::Null(), Value::Ref(3)}};
  g.records[9] = ByteArray{""};
  g.records[10] = StringObject{"кот"};
  return g;
}

// SampleGraph as .NET's formatter lays it out.
inline std::string SampleBytes() {
  Bytes b;
  b.Header(1).Library(2, "Sample, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  // Root: member types, then values; the string inline, the array by reference.
  b.B(5).I(1).S("T.Root").I(4).S("n").S("flag").S("s").S("items");
  b.B(0).B(0).B(1).B(4).B(8).B(1).S("T.Item[]").I(2).I(2);
  b.I(-7).B(1).B(6).I(3).S("ёлка").B(9).I(4);
  // The array of items: one null between two references.
  b.B(7).I(4).B(0).I(1).I(3).B(4).S("T.Item").I(2).B(9).I(5).B(10).B(9).I(6);
  // First item with its types; the second points at them.
  b.B(5).I(5).S("T.Item").I(2).S("data").S("names").B(7).B(6).B(2).I(2).B(9).I(7).B(9).I(8);
  b.B(1).I(6).I(5).B(9).I(9).B(10);
  b.B(15).I(7).I(3).B(2).Raw(std::string("\x00\xff\x10", 3));
  b.B(17).I(8).I(5).B(6).I(10).S("кот").B(13).B(3).B(9).I(3);
  b.B(15).I(9).I(0).B(2);
  return b.End().out;
}

}  // namespace nrbf_test
