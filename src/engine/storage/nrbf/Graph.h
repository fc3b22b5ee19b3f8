#pragma once
// An object graph as an MS-NRBF file holds it: libraries, class layouts, objects and their values.
//
// Everything is stored flat, by index, so that reading a file costs a handful of allocations and
// cycles in a graph cannot make anything recurse: objects name their class by index, their
// member values are a range of `values`, and a value names an object or string by index.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/nrbf/Types.h"
#include "engine/storage/nrbf/Value.h"

namespace sl::nrbf {

/// The member layout of a class, shared by every object of the class.
struct ClassInfo {
  std::string name;
  /// Index into Graph::libraries; -1 for a system class (the framework's own library).
  int32_t library = -1;
  std::vector<std::string> memberNames;
  /// One per member; Object for every member when the file gave no types.
  std::vector<MemberType> memberTypes;
};

enum class ObjectKind : uint8_t { Class, Array };

struct Object {
  ObjectKind kind = ObjectKind::Class;
  /// Written in place where it is used (a boxed value such as an enumeration) rather than by
  /// reference. The writer gives such objects negative ids.
  bool inPlace = false;
  /// Class: index into Graph::classes. Array: index into Graph::elementTypes.
  int32_t type = 0;
  /// Member values (class) or elements (array): values[first, first + count).
  uint32_t first = 0;
  uint32_t count = 0;
  /// Id the file gave the object; 0 for built graphs.
  int32_t id = 0;
  /// Byte offset of the object's record in the file; 0 for built graphs.
  uint32_t offset = 0;
};

class Graph {
 public:
  std::vector<std::string> libraries;
  std::vector<ClassInfo> classes;
  std::vector<MemberType> elementTypes;
  std::vector<Object> objects;
  std::vector<Value> values;
  std::vector<std::string> strings;
  Value root;

  /// Empties the graph and keeps the capacity of its vectors.
  void Clear();

  /// Index of the library with this name, added when new.
  int32_t Library(std::string_view name);
  /// Adds a class layout; returns its index.
  int32_t AddClass(ClassInfo info);
  /// Index of the first class with this name and library, or -1.
  int32_t FindClass(std::string_view name, int32_t library) const;
  /// Adds an object of class `cls` with every member null; returns its index.
  int32_t AddObject(int32_t cls, bool inPlace = false);
  /// Adds an array of `length` null elements of the given type; returns its index. Arrays share
  /// the element type entry of the array added just before when the types are equal.
  int32_t AddArray(MemberType elementType, uint32_t length);
  /// Adds a string; returns a value that refers to it.
  Value AddString(std::string text);

  std::span<Value> Slots(int32_t object);
  std::span<const Value> Slots(int32_t object) const;
  const ClassInfo& ClassOf(int32_t object) const { return classes[objects[object].type]; }
  const MemberType& ElementType(int32_t array) const { return elementTypes[objects[array].type]; }

  /// Whether `v` is an object of class kind (not an array).
  bool IsClassObject(const Value& v) const;
  /// The member value named `name` of a class object, or nullptr when it has no such member.
  const Value* Member(int32_t object, std::string_view name) const;
  /// The text of a string value (empty for anything else).
  std::string_view Text(const Value& v) const;
};

}  // namespace sl::nrbf
