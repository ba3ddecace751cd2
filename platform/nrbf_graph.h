#pragma once

// The object graph of an MS-NRBF stream (the binary serialisation format of .NET), as far as the game's
// files use it: class instances with typed members, strings, byte arrays, string arrays and single-dimension
// arrays of class instances. Records are kept by object id; members and array items refer to them by id.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace platform::nrbf {

// How a member's type is described in the stream (BinaryTypeEnumeration).
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The primitive types the codec reads and writes (PrimitiveTypeEnumeration codes).
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Int32 = 8,
};

// The declared type of one class member.
struct MemberType {
  BinaryType binaryType = BinaryType::Primitive;
  // For Primitive and PrimitiveArray.
  PrimitiveType primitive = PrimitiveType::Int32;
  // For Class: the type's full name ("Namespace.Name", "Namespace.Name[]" for an array of it).
  std::string className;
  // For Class: the library that defines the type.
  std::int32_t libraryId = 0;

  bool operator==(const MemberType&) const = default;
};

// A class's name, library and members in stream order.
struct ClassInfo {
  std::string name;
  std::int32_t libraryId = 0;
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;

  bool operator==(const ClassInfo&) const = default;
};

// A member value or array item: null, a primitive, or a reference to a record by its object id.
struct Value {
  enum class Kind : std::uint8_t { Null, Boolean, Int32, Reference };
  Kind kind = Kind::Null;
  // The integer (bytes and int32), 0 or 1 for a boolean, or the referenced object id.
  std::int32_t number = 0;

  static Value Null() { return {}; }
  static Value Int(std::int32_t n) { return {Kind::Int32, n}; }
  static Value Bool(bool b) { return {Kind::Boolean, b ? 1 : 0}; }
  static Value Ref(std::int32_t id) { return {Kind::Reference, id}; }
  bool operator==(const Value&) const = default;
};

// An instance of a class of Graph::classes.
struct ClassObject {
  std::size_t classIndex = 0;
  std::vector<Value> members;  // one per member of the class, in its order
  bool operator==(const ClassObject&) const = default;
};
// A string object (UTF-8).
struct StringObject {
  std::string text;
  bool operator==(const StringObject&) const = default;
};
// A byte[].
struct ByteArray {
  std::string bytes;
  bool operator==(const ByteArray&) const = default;
};
// A string[]: items are null or references to string objects.
struct StringArray {
  std::vector<Value> items;
  bool operator==(const StringArray&) const = default;
};
// A single-dimension array of a class: items are null or references to instances.
struct ClassArray {
  std::string elementClass;
  std::int32_t libraryId = 0;
  std::vector<Value> items;
  bool operator==(const ClassArray&) const = default;
};

using Record = std::variant<ClassObject, StringObject, ByteArray, StringArray, ClassArray>;

// A whole stream: the root object's id, the libraries, the classes and every record by object id.
struct Graph {
  std::int32_t rootId = 0;
  std::map<std::int32_t, std::string> libraries;
  std::vector<ClassInfo> classes;
  std::map<std::int32_t, Record> records;

  // The record of an id, or nullptr.
  const Record* Find(std::int32_t id) const {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
  }
  // The record of an id when it holds a T, or nullptr.
  template <class T>
  const T* FindAs(std::int32_t id) const {
    const Record* record = Find(id);
    return record ? std::get_if<T>(record) : nullptr;
  }
  bool operator==(const Graph&) const = default;
};

}  // namespace platform::nrbf
