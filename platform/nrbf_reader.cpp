/*
 * Parses a stream of the .NET binary serialisation format into a Graph, or gives an error text
 * with a byte position. Run takes the header, then top-level records up to the end record, and
 * finally checks the references. Objects and arrays recurse through ReadObject for records written
 * inline; a finished record goes into graph_ under its id, and its parent keeps just that id.
 * Failure travels in error_: once it is set the reading helpers return false and their callers
 * pass that up. The cursor pos_ advances only after a bounds check.
 */
#include "platform/nrbf_reader.h"

#include <cstring>
#include <limits>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "platform/nrbf_codes.h"
#include "platform/text.h"

namespace platform::nrbf {
namespace {

// Reads one stream. Every read checks the bytes left first; the first failure is kept and every later
// step returns at once, so a rejected stream costs no more than the bytes already read.
class Reader {
 public:
  Reader(std::string_view in, const ReadLimits& limits) : in_(in), limits_(limits) {}

  ReadResult Run() {
    ReadHeader();
    // Ok() is tested again for each record because ReadHeader and ReadTopLevel return nothing and
    // report through error_.
    while (Ok()) {
      std::uint8_t type = 0;
      if (!Byte(type)) break;
      if (type == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
        ended_ = true;
        break;
      }
      ReadTopLevel(type);
    }
    if (Ok() && !ended_) Fail("the stream has no end record");
    // The end record must be the last byte, so anything appended to a complete stream is refused.
    if (Ok() && pos_ != in_.size()) Fail("bytes follow the end record");
    // A reference may point to an object written later, so references can be checked only once the
    // whole stream is read.
    if (Ok()) CheckGraph();
    ReadResult result;
    if (Ok()) {
      result.graph = std::move(graph_);
    } else {
      result.error = std::move(error_);
    }
    return result;
  }

 private:
  bool Ok() const { return error_.empty(); }

  // Keeps the first error and ignores later ones, which are mere consequences of it. It returns
  // false so that a caller can write `return Fail(...)`.
  bool Fail(std::string_view why) {
    if (Ok()) error_ = fmt::format("{} (at byte {})", why, at_);
    return false;
  }

  size_t Left() const { return in_.size() - pos_; }

  // Precondition of each access to in_. Comparing n with the bytes left, instead of adding it to
  // pos_, cannot overflow. With 3 bytes left, Need(4) fails and the error names the byte where the
  // four would have begun.
  bool Need(size_t n) {
    at_ = pos_;
    if (!Ok()) return false;
    if (n > Left()) return Fail("the stream ends inside a record");
    return true;
  }

  bool Byte(std::uint8_t& out) {
    if (!Need(1)) return false;
    out = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
  }

  // Assembles the value from its lowest byte up, whatever the byte order of the host: 01 02 00 00
  // gives 513. The memcpy keeps the bit pattern, so FF FF FF FF becomes -1.
  bool Int32(std::int32_t& out) {
    if (!Need(4)) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in_[pos_ + i])) << (8 * i);
    pos_ += 4;
    std::memcpy(&out, &v, sizeof out);
    return true;
  }

  // A count or length: 0 … bytes left (each counted item takes at least `minBytes` bytes each).
  bool Count(std::int32_t& out, size_t minBytes, std::string_view what) {
    if (!Int32(out)) return false;
    if (out < 0) return Fail(fmt::format("negative {}", what));
    // Dividing avoids an overflowing product, and the test bounds the allocations that callers
    // make from the count. With 10 bytes left and minBytes 2, a count of 5 passes and 6 fails.
    if (static_cast<size_t>(out) > Left() / minBytes)
      return Fail(fmt::format("{} exceeds the bytes left", what));
    return true;
  }

  // LengthPrefixedString: a 7-bit encoded length of at most five bytes, then UTF-8.
  bool String(std::string& out) {
    std::uint32_t length = 0;
    // Each byte carries seven bits, lowest group first, and its top bit says that another follows:
    // AC 02 is 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      // The fifth byte lands at bit 28 and may use just its low three bits, which caps the length
      // at 2^31 - 1. The mask includes the continuation bit, so a sixth byte is refused here and
      // the loop ends.
      if (shift == 28 && (b & 0xF8) != 0) return Fail("string length out of range");
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (!Need(length)) return false;
    std::string_view text = in_.substr(pos_, length);
    if (!platform::IsValidUtf8(text)) return Fail("a string is not UTF-8");
    out.assign(text);
    pos_ += length;
    return true;
  }

  // Zero is refused, while negative ids are accepted.
  bool ObjectId(std::int32_t& id) {
    if (!Int32(id)) return false;
    if (id == 0) return Fail("object id 0");
    return true;
  }

  // The one place where records enter the graph, so the record limit and the uniqueness of ids are
  // enforced here. emplace leaves an existing entry alone, which turns a repeated id into an error
  // instead of a silent replacement. Containers arrive here after their inline children, so a
  // child may refer to a parent that is not stored yet.
  bool AddRecord(std::int32_t id, Record record) {
    if (!Ok()) return false;
    if (graph_.records.size() >= limits_.maxRecords) return Fail("too many records");
    if (!graph_.records.emplace(id, std::move(record)).second)
      return Fail(fmt::format("object id {} used twice", id));
    return true;
  }

  void ReadHeader() {
    std::uint8_t type = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!Byte(type)) return;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      Fail("not a serialisation stream");
      return;
    }
    // headerId is read just to move past it.
    if (!Int32(rootId) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return;
    if (major != kMajorVersion || minor != kMinorVersion) {
      Fail(fmt::format("unknown stream version {}.{}", major, minor));
      return;
    }
    // Noted without a test, since the root's record comes later; CheckGraph looks it up.
    graph_.rootId = rootId;
  }

  void ReadTopLevel(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::BinaryLibrary:
        ReadLibrary();
        return;
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::ClassWithId:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleString: {
        std::int32_t id = 0;
        // Nesting starts at 0. The id is not needed afterwards because the record is already in
        // graph_.
        ReadObject(type, 0, id);
        return;
      }
      default:
        Fail(fmt::format("record type {} is not expected here", type));
    }
  }

  void ReadLibrary() {
    std::int32_t id = 0;
    std::string name;
    if (!ObjectId(id) || !String(name)) return;
    if (!graph_.libraries.emplace(id, std::move(name)).second)
      Fail(fmt::format("library id {} used twice", id));
  }

  // Unlike objects, libraries must be defined earlier in the stream than their first use.
  bool KnownLibrary(std::int32_t id) {
    if (graph_.libraries.count(id)) return true;
    return Fail(fmt::format("library {} is not defined", id));
  }

  // Reads one object record whose type byte has been read; `id` receives its object id.
  bool ReadObject(std::uint8_t type, int depth, std::int32_t& id) {
    // Inline records recurse through ReadMembers or ReadItems back to here, so this limit bounds
    // the use of the call stack. With a maxDepth of 2, levels 0, 1 and 2 are read and level 3 is
    // refused.
    if (depth > limits_.maxDepth) return Fail("records nest too deep");
    switch (static_cast<RecordType>(type)) {
      case RecordType::ClassWithMembersAndTypes:
        return ReadClassWithTypes(depth, id);
      case RecordType::ClassWithId:
        return ReadClassWithId(depth, id);
      case RecordType::BinaryObjectString: {
        StringObject s;
        // The && chain fixes the order of the reads (id, then text) and stores nothing after a
        // failed one.
        return ObjectId(id) && String(s.text) && AddRecord(id, std::move(s));
      }
      case RecordType::ArraySinglePrimitive:
        return ReadPrimitiveArray(id);
      case RecordType::ArraySingleString:
        return ReadStringArray(depth, id);
      case RecordType::BinaryArray:
        return ReadBinaryArray(depth, id);
      default:
        return Fail(fmt::format("record type {} is not supported", type));
    }
  }

  bool ReadMemberType(BinaryType binaryType, MemberType& type) {
    type.binaryType = binaryType;
    switch (binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        std::uint8_t code = 0;
        if (!Byte(code)) return false;
        // Compared as a plain byte before the cast, so `primitive` holds one of the three
        // supported codes.
        if (code != static_cast<std::uint8_t>(PrimitiveType::Boolean) &&
            code != static_cast<std::uint8_t>(PrimitiveType::Byte) &&
            code != static_cast<std::uint8_t>(PrimitiveType::Int32))
          return Fail(fmt::format("primitive type {} is not supported", code));
        type.primitive = static_cast<PrimitiveType>(code);
        if (binaryType == BinaryType::PrimitiveArray && type.primitive != PrimitiveType::Byte)
          return Fail("only byte arrays are supported");
        return true;
      }
      case BinaryType::Class:
        return String(type.className) && Int32(type.libraryId) && KnownLibrary(type.libraryId);
      // These kinds have no further type information in the stream, so nothing is read.
      case BinaryType::String:
      case BinaryType::StringArray:
        return true;
      default:
        return Fail(fmt::format("member type {} is not supported", static_cast<int>(binaryType)));
    }
  }

  // The stream lists the parts in columns: all member names, then all kinds, then the extra type
  // information of each member, then the library and last the values. The separate loops follow
  // that order and cannot be merged.
  bool ReadClassWithTypes(int depth, std::int32_t& id) {
    ClassInfo info;
    std::int32_t count = 0;
    // A member takes at least two bytes, one for the length of its name and one for its kind,
    // which is the minimum given to Count.
    if (!ObjectId(id) || !String(info.name) || !Count(count, 2, "member count")) return false;
    info.memberNames.resize(static_cast<size_t>(count));
    for (auto& name : info.memberNames)
      if (!String(name)) return false;
    std::vector<std::uint8_t> kinds(static_cast<size_t>(count));
    for (auto& kind : kinds)
      if (!Byte(kind)) return false;
    info.memberTypes.resize(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
      if (!ReadMemberType(static_cast<BinaryType>(kinds[i]), info.memberTypes[i])) return false;
    if (!Int32(info.libraryId) || !KnownLibrary(info.libraryId)) return false;
    const size_t classIndex = graph_.classes.size();
    graph_.classes.push_back(std::move(info));
    // Registered before the members are read, so that an inline member of the same class, such as
    // a node inside a node, can already name this id in a ClassWithId record.
    metadata_[id] = classIndex;
    return ReadMembers(classIndex, depth, id);
  }

  bool ReadClassWithId(int depth, std::int32_t& id) {
    std::int32_t metadataId = 0;
    if (!ObjectId(id) || !Int32(metadataId)) return false;
    // Only instances written with their full types are in metadata_, so naming one that was itself
    // written as ClassWithId fails.
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end()) return Fail(fmt::format("class metadata {} is not defined", metadataId));
    return ReadMembers(it->second, depth, id);
  }

  bool ReadMembers(size_t classIndex, int depth, std::int32_t id) {
    ClassObject object;
    object.classIndex = classIndex;
    const size_t count = graph_.classes[classIndex].memberTypes.size();
    for (size_t i = 0; i < count; ++i) {
      // Copied: reading an inline record may grow graph_.classes.
      const MemberType type = graph_.classes[classIndex].memberTypes[i];
      Value value;
      if (!ReadMemberValue(type, depth, value)) return false;
      object.members.push_back(value);
    }
    // Stored after the members, so inline children enter the graph before their parent.
    return AddRecord(id, std::move(object));
  }

  bool ReadPrimitive(PrimitiveType type, Value& value) {
    if (type == PrimitiveType::Int32) {
      std::int32_t n = 0;
      if (!Int32(n)) return false;
      value = Value::Int(n);
      return true;
    }
    std::uint8_t b = 0;
    if (!Byte(b)) return false;
    if (type == PrimitiveType::Byte) {
      // A byte becomes Kind::Int32 like a real int32; the member's declared type is what tells
      // them apart. Byte 200 stays 200 because it is read as unsigned.
      value = Value::Int(b);
      return true;
    }
    if (b > 1) return Fail("a boolean is neither 0 nor 1");
    value = Value::Bool(b == 1);
    return true;
  }

  // The type byte of a value record, reading any library records written in front of it.
  bool ValueRecordType(std::uint8_t& type) {
    for (;;) {
      if (!Byte(type)) return false;
      if (type != static_cast<std::uint8_t>(RecordType::BinaryLibrary)) return true;
      // ReadLibrary returns nothing, so its failure shows only in Ok(). Each pass consumes bytes,
      // which ends the loop with the stream at the latest.
      ReadLibrary();
      if (!Ok()) return false;
    }
  }

  bool ReadMemberValue(const MemberType& memberType, int depth, Value& value) {
    // Primitive members have no record type byte in front; reading one would swallow the first
    // byte of the value.
    if (memberType.binaryType == BinaryType::Primitive) return ReadPrimitive(memberType.primitive, value);
    std::uint8_t type = 0;
    if (!ValueRecordType(type)) return false;
    switch (static_cast<RecordType>(type)) {
      case RecordType::ObjectNull:
        value = Value::Null();
        return true;
      case RecordType::MemberReference: {
        std::int32_t ref = 0;
        if (!ObjectId(ref)) return false;
        value = Value::Ref(ref);
        return true;
      }
      case RecordType::BinaryObjectString:
        if (memberType.binaryType != BinaryType::String) return Fail("a string where the member is not one");
        break;
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::ClassWithId:
        if (memberType.binaryType != BinaryType::Class) return Fail("an object where the member is not one");
        break;
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleString:
      case RecordType::BinaryArray:
        break;
      default:
        return Fail(fmt::format("record type {} is not a member value", type));
    }
    std::int32_t id = 0;
    if (!ReadObject(type, depth + 1, id)) return false;
    // The member keeps the id of the inline record, so it looks the same in the graph as one
    // written as a reference.
    value = Value::Ref(id);
    return true;
  }

  // Items of a string or class array: references, nulls (also in runs) or records written inline.
  bool ReadItems(std::int32_t length, RecordType inlineType, int depth, std::vector<Value>& items) {
    // Counts items rather than records, because one run of nulls adds several.
    while (items.size() < static_cast<size_t>(length)) {
      const size_t room = static_cast<size_t>(length) - items.size();
      std::uint8_t type = 0;
      if (!ValueRecordType(type)) return false;
      switch (static_cast<RecordType>(type)) {
        case RecordType::ObjectNull:
          items.push_back(Value::Null());
          continue;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          std::int32_t nulls = 0;
          if (type == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256)) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            nulls = b;
          } else if (!Int32(nulls)) {
            return false;
          }
          // With a length of 5 and 2 items read, room is 3: a run of 3 fits and a run of 4 is
          // refused. A run of 0 is refused too.
          if (nulls < 1 || static_cast<size_t>(nulls) > room)
            return Fail("a run of nulls overruns its array");
          items.insert(items.end(), static_cast<size_t>(nulls), Value::Null());
          continue;
        }
        case RecordType::MemberReference: {
          std::int32_t ref = 0;
          if (!ObjectId(ref)) return false;
          items.push_back(Value::Ref(ref));
          continue;
        }
        // The cases above go on with the loop; leaving the switch means that a record written
        // inline follows.
        default:
          break;
      }
      // Once its class is known, an instance may come as ClassWithId, so a class array takes both
      // forms.
      const bool matches = static_cast<RecordType>(type) == inlineType ||
                           (inlineType == RecordType::ClassWithMembersAndTypes &&
                            static_cast<RecordType>(type) == RecordType::ClassWithId);
      if (!matches) return Fail(fmt::format("record type {} is not an item of this array", type));
      std::int32_t id = 0;
      if (!ReadObject(type, depth + 1, id)) return false;
      items.push_back(Value::Ref(id));
    }
    return true;
  }

  bool ReadPrimitiveArray(std::int32_t& id) {
    std::int32_t length = 0;
    std::uint8_t code = 0;
    // The element code sits between the length and the data, so the length is compared with the
    // bytes left only after the code has been read.
    if (!ObjectId(id) || !Int32(length) || !Byte(code)) return false;
    if (code != static_cast<std::uint8_t>(PrimitiveType::Byte)) return Fail("only byte arrays are supported");
    if (length < 0) return Fail("negative array length");
    if (!Need(static_cast<size_t>(length))) return false;
    ByteArray array;
    array.bytes.assign(in_.substr(pos_, static_cast<size_t>(length)));
    pos_ += static_cast<size_t>(length);
    return AddRecord(id, std::move(array));
  }

  bool ReadStringArray(int depth, std::int32_t& id) {
    std::int32_t length = 0;
    if (!ObjectId(id) || !Count(length, 1, "array length")) return false;
    StringArray array;
    if (!ReadItems(length, RecordType::BinaryObjectString, depth, array.items)) return false;
    return AddRecord(id, std::move(array));
  }

  bool ReadBinaryArray(int depth, std::int32_t& id) {
    std::uint8_t shape = 0, elementKind = 0;
    std::int32_t rank = 0, length = 0;
    if (!ObjectId(id) || !Byte(shape) || !Int32(rank)) return false;
    // Tested before the length is read, since a rank of 1 is what guarantees that exactly one
    // length follows.
    if (shape != kArraySingle || rank != 1) return Fail("only single-dimension arrays are supported");
    if (!Count(length, 1, "array length") || !Byte(elementKind)) return false;
    if (elementKind != static_cast<std::uint8_t>(BinaryType::Class))
      return Fail("only arrays of classes are supported");
    ClassArray array;
    if (!String(array.elementClass) || !Int32(array.libraryId) || !KnownLibrary(array.libraryId))
      return false;
    if (!ReadItems(length, RecordType::ClassWithMembersAndTypes, depth, array.items)) return false;
    return AddRecord(id, std::move(array));
  }

  // Tests that a target exists, not what kind of record it is; Graph::FindAs gives nullptr when
  // the kind differs.
  bool CheckRefs(const std::vector<Value>& values) {
    for (const Value& v : values)
      if (v.kind == Value::Kind::Reference && !graph_.records.count(v.number))
        return Fail(fmt::format("object {} is referenced but never written", v.number));
    return true;
  }

  void CheckGraph() {
    // Nothing is read any more, so the error position is moved to the end by hand; otherwise it
    // would name the start of the last read.
    at_ = pos_;
    const Record* root = graph_.Find(graph_.rootId);
    // A string or an array as the root is refused as well as a missing one.
    if (!root || !std::holds_alternative<ClassObject>(*root)) {
      Fail("the root is not an object of the stream");
      return;
    }
    for (const auto& [id, record] : graph_.records) {
      bool ok = true;
      // A record holds one alternative, so at most one of these three checks runs. Strings and
      // byte arrays contain no references and keep ok true.
      if (const auto* o = std::get_if<ClassObject>(&record)) ok = CheckRefs(o->members);
      if (const auto* s = std::get_if<StringArray>(&record)) ok = CheckRefs(s->items);
      if (const auto* c = std::get_if<ClassArray>(&record)) ok = CheckRefs(c->items);
      if (!ok) return;
    }
  }

  // A view, not a copy: the caller's bytes must stay alive until Run returns. The graph holds its
  // own copies of text and byte arrays.
  std::string_view in_;
  ReadLimits limits_;
  size_t pos_ = 0;
  // Start of the latest read attempted, used for error positions alone.
  size_t at_ = 0;
  bool ended_ = false;
  // Doubles as the failure flag: empty means that nothing has failed so far.
  std::string error_;
  Graph graph_;
  std::map<std::int32_t, size_t> metadata_;  // object id of a class's first instance -> class index
};

}  // namespace

ReadResult ReadNrbf(std::string_view bytes, const ReadLimits& limits) {
  // Run moves graph_ or error_ out, so a Reader serves one stream and each call makes a new one.
  return Reader(bytes, limits).Run();
}

}  // namespace platform::nrbf
