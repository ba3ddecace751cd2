/*
 * Turns a Graph into one MS-NRBF byte string. Run writes the header and then drains a queue of
 * object ids, starting with the root. WriteObject picks the record layout for an id, and Member
 * and Items hand references to Reference, which writes a string in place or queues the target for
 * later. The sets of scheduled and written ids keep shared or cyclic objects from being written
 * twice. The first failure stays in error_, ends the queue loop and makes Run drop the bytes.
 */
#include "platform/nrbf_writer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <set>

#include <fmt/format.h>

#include "platform/nrbf_codes.h"
#include "platform/text.h"

namespace platform::nrbf {
namespace {

// Good for a single Run: the sets are not reset, and Run moves out_ away.
class Writer {
 public:
  explicit Writer(const Graph& graph) : graph_(graph) {}

  std::optional<std::string> Run(std::string* error) {
    Type(RecordType::SerializedStreamHeader);
    Int32(graph_.rootId);
    Int32(-1);  // no header objects
    Int32(kMajorVersion);
    Int32(kMinorVersion);
    if (!graph_.FindAs<ClassObject>(graph_.rootId)) Fail("the root is not a class object");
    Schedule(graph_.rootId);
    // Writing an object may queue more ids, so the loop ends once no new one turns up. A bad root
    // has set error_ by now, and the loop is skipped.
    while (Ok() && !pending_.empty()) {
      const std::int32_t id = pending_.front();
      pending_.pop_front();
      if (!written_.count(id)) WriteObject(id);
    }
    Type(RecordType::MessageEnd);
    if (!Ok()) {
      if (error) *error = error_;
      return std::nullopt;
    }
    return std::move(out_);
  }

 private:
  bool Ok() const { return error_.empty(); }
  void Fail(std::string why) {
    // The first reason wins, because writing may go on for a while after a failure and later
    // reasons can be mere consequences.
    if (Ok()) error_ = std::move(why);
  }

  void Type(RecordType type) { out_.push_back(static_cast<char>(type)); }
  void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void Int32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // Lowest byte first: 258 becomes 02 01 00 00. The unsigned copy makes the shifts well defined
    // for negative values such as -1.
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void String(const std::string& text) {
    if (!platform::IsValidUtf8(text)) Fail("a string is not UTF-8");
    auto length = static_cast<std::uint32_t>(text.size());
    // The length goes out seven bits at a time, lowest first, with the high bit set while more
    // follow: 300 becomes AC 02. The test comes last so that an empty string still writes its one
    // zero byte.
    do {
      std::uint8_t b = length & 0x7F;
      length >>= 7;
      if (length) b |= 0x80;
      Byte(b);
    } while (length);
    out_ += text;
  }

  void Schedule(std::int32_t id) {
    // An id enters the queue at its first reference only, which fixes the output order and lets
    // cycles end.
    if (scheduled_.insert(id).second) pending_.push_back(id);
  }

  // Writes a record of its own, so callers must call it before the type byte of the record that
  // names the library; later it would land inside that record.
  void Library(std::int32_t id) {
    if (written_libraries_.count(id)) return;
    auto it = graph_.libraries.find(id);
    if (it == graph_.libraries.end()) return Fail(fmt::format("library {} is not in the graph", id));
    written_libraries_.insert(id);
    Type(RecordType::BinaryLibrary);
    Int32(id);
    String(it->second);
  }

  void WriteObject(std::int32_t id) {
    const Record* record = graph_.Find(id);
    if (!record) return Fail(fmt::format("object {} is referenced but not in the graph", id));
    // Reference looks at this mark to write the second mention of a string as a reference instead
    // of repeating the text.
    written_.insert(id);
    if (const auto* o = std::get_if<ClassObject>(record)) return WriteClass(id, *o);
    if (const auto* s = std::get_if<StringObject>(record)) {
      Type(RecordType::BinaryObjectString);
      Int32(id);
      return String(s->text);
    }
    if (const auto* b = std::get_if<ByteArray>(record)) {
      // The format's length field is a signed 32-bit number.
      if (b->bytes.size() > static_cast<size_t>(INT32_MAX))
        return Fail("a byte array too long for the format");
      Type(RecordType::ArraySinglePrimitive);
      Int32(id);
      Int32(static_cast<std::int32_t>(b->bytes.size()));
      Byte(static_cast<std::uint8_t>(PrimitiveType::Byte));
      out_ += b->bytes;
      return;
    }
    if (const auto* s = std::get_if<StringArray>(record)) {
      Type(RecordType::ArraySingleString);
      Int32(id);
      Int32(static_cast<std::int32_t>(s->items.size()));
      return Items(s->items, BinaryType::String);
    }
    // The last alternative left. A new kind of Record needs its own branch above, or std::get
    // throws here.
    const auto& array = std::get<ClassArray>(*record);
    Library(array.libraryId);
    Type(RecordType::BinaryArray);
    Int32(id);
    Byte(kArraySingle);
    // The rank; one length follows for the one dimension.
    Int32(1);
    Int32(static_cast<std::int32_t>(array.items.size()));
    Byte(static_cast<std::uint8_t>(BinaryType::Class));
    String(array.elementClass);
    Int32(array.libraryId);
    Items(array.items, BinaryType::Class);
  }

  void WriteClass(std::int32_t id, const ClassObject& object) {
    if (object.classIndex >= graph_.classes.size()) return Fail(fmt::format("object {} has no class", id));
    const ClassInfo& info = graph_.classes[object.classIndex];
    // The three lists are walked in parallel below, so unequal lengths would pair values with
    // wrong types or run past an end.
    if (object.members.size() != info.memberTypes.size() ||
        info.memberNames.size() != info.memberTypes.size())
      return Fail(fmt::format("object {} does not match the members of {}", id, info.name));
    auto first = metadata_.find(object.classIndex);
    if (first != metadata_.end()) {
      Type(RecordType::ClassWithId);
      Int32(id);
      // Points at the earlier instance whose record carries the names and types; only the member
      // values follow.
      Int32(first->second);
    } else {
      Library(info.libraryId);
      for (const MemberType& type : info.memberTypes)
        if (type.binaryType == BinaryType::Class) Library(type.libraryId);
      metadata_[object.classIndex] = id;
      Type(RecordType::ClassWithMembersAndTypes);
      Int32(id);
      String(info.name);
      Int32(static_cast<std::int32_t>(info.memberNames.size()));
      for (const std::string& name : info.memberNames) String(name);
      for (const MemberType& type : info.memberTypes) Byte(static_cast<std::uint8_t>(type.binaryType));
      // A second pass, since the format wants all type bytes before any details. For an integer, a
      // string and a class member that gives three type bytes, then the primitive code, nothing
      // for the string, and the class name with its library id.
      for (const MemberType& type : info.memberTypes) TypeInfo(type);
      Int32(info.libraryId);
    }
    for (size_t i = 0; i < object.members.size(); ++i) Member(info.memberTypes[i], object.members[i]);
  }

  void TypeInfo(const MemberType& type) {
    switch (type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        return Byte(static_cast<std::uint8_t>(type.primitive));
      case BinaryType::Class:
        String(type.className);
        return Int32(type.libraryId);
      case BinaryType::String:
      case BinaryType::StringArray:
        return;
      default:
        return Fail("member type not supported");
    }
  }

  void Member(const MemberType& type, const Value& value) {
    if (type.binaryType != BinaryType::Primitive) return Reference(value, type.binaryType);
    const bool isBool = type.primitive == PrimitiveType::Boolean;
    if (value.kind != (isBool ? Value::Kind::Boolean : Value::Kind::Int32))
      return Fail("a value does not fit its primitive member");
    if (type.primitive == PrimitiveType::Int32) return Int32(value.number);
    // Byte members are carried as Int32 values; without this check 256 would be cut to 0 by the
    // cast below.
    if (type.primitive == PrimitiveType::Byte && (value.number < 0 || value.number > 255))
      return Fail("a byte member out of range");
    Byte(static_cast<std::uint8_t>(value.number));
  }

  // Whether a record may stand where a value of the type is declared.
  static bool Fits(BinaryType type, const Record& record) {
    switch (type) {
      case BinaryType::String:
        return std::holds_alternative<StringObject>(record);
      case BinaryType::StringArray:
        return std::holds_alternative<StringArray>(record);
      case BinaryType::PrimitiveArray:
        return std::holds_alternative<ByteArray>(record);
      case BinaryType::Class:
        // A class member may also point at an array of class objects; Items narrows this for array
        // elements. The class name is not compared.
        return std::holds_alternative<ClassObject>(record) || std::holds_alternative<ClassArray>(record);
      default:
        return false;
    }
  }

  // A null, a string written inline where it is first met, or a reference to an object written later.
  void Reference(const Value& value, BinaryType type) {
    if (value.kind == Value::Kind::Null) return Type(RecordType::ObjectNull);
    if (value.kind != Value::Kind::Reference) return Fail("a primitive where a reference belongs");
    const Record* target = graph_.Find(value.number);
    if (!target) return Fail(fmt::format("object {} is referenced but not in the graph", value.number));
    if (!Fits(type, *target))
      return Fail(fmt::format("object {} is not of the type its reference expects", value.number));
    if (type == BinaryType::String && !written_.count(value.number)) {
      // Keeps the string out of the queue when a later reference calls Schedule. The call below
      // cannot recurse further, as a string refers to nothing.
      scheduled_.insert(value.number);
      return WriteObject(value.number);
    }
    Type(RecordType::MemberReference);
    Int32(value.number);
    Schedule(value.number);
  }

  // Runs of nulls are folded into one record: a reference, three nulls and a reference give three
  // records, the middle one holding the count 3. A count of 255 still fits the one-byte form,
  // while 256 takes the 32-bit one.
  void Items(const std::vector<Value>& items, BinaryType itemType) {
    for (size_t i = 0; i < items.size() && Ok();) {
      size_t nulls = 0;
      while (i + nulls < items.size() && items[i + nulls].kind == Value::Kind::Null) ++nulls;
      if (nulls == 0) {
        // Fits would let a class array through here, so items are held to class objects first.
        if (itemType == BinaryType::Class && items[i].kind == Value::Kind::Reference &&
            !graph_.FindAs<ClassObject>(items[i].number))
          return Fail(fmt::format("item {} of a class array is not an object", items[i].number));
        Reference(items[i++], itemType);
        continue;
      }
      if (nulls == 1) {
        Type(RecordType::ObjectNull);
      } else if (nulls < 256) {
        Type(RecordType::ObjectNullMultiple256);
        Byte(static_cast<std::uint8_t>(nulls));
      } else {
        Type(RecordType::ObjectNullMultiple);
        Int32(static_cast<std::int32_t>(nulls));
      }
      i += nulls;
    }
  }

  // Borrowed; the graph must outlive the Writer.
  const Graph& graph_;
  std::string out_;
  std::string error_;
  std::deque<std::int32_t> pending_;
  std::set<std::int32_t> scheduled_;
  std::set<std::int32_t> written_;
  std::set<std::int32_t> written_libraries_;
  std::map<size_t, std::int32_t> metadata_;  // class index -> id of its first instance
};

}  // namespace

// A fresh Writer for each call, so no state carries over. The error string is left untouched on
// success.
std::optional<std::string> WriteNrbf(const Graph& graph, std::string* error) {
  return Writer(graph).Run(error);
}

}  // namespace platform::nrbf
