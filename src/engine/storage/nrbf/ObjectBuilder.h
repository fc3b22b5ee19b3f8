#pragma once
// Builds the objects of one record class, member by member in declaration order, so that a
// record's layout and its values are written down in one place. The first object fixes the
// class's layout; later objects must add the same members in the same order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/nrbf/Graph.h"

namespace sl::nrbf {

class ObjectBuilder {
 public:
  /// Objects of class `className` from library `library` (-1: a system class).
  ObjectBuilder(Graph& graph, std::string className, int32_t library);

  /// Starts the next object.
  void Begin();
  void Boolean(std::string_view name, bool v) {
    Add(name, MemberType::Primitive(PrimitiveType::Boolean), Value::Boolean(v));
  }
  void Int32(std::string_view name, int32_t v) {
    Add(name, MemberType::Primitive(PrimitiveType::Int32), Value::Int32(v));
  }
  void Int64(std::string_view name, int64_t v) {
    Add(name, MemberType::Primitive(PrimitiveType::Int64), Value::Int64(v));
  }
  void Single(std::string_view name, float v) {
    Add(name, MemberType::Primitive(PrimitiveType::Single), Value::Single(v));
  }
  /// A string member; `text` null writes the null record.
  void String(std::string_view name, const std::string* text);
  /// An enumeration of the library, written in place as .NET boxes it: class `enumClass` with
  /// the one Int32 member "value__".
  void Enum(std::string_view name, std::string_view enumClass, int32_t value);
  /// A member of any type holding `value` (an object index from AddList, or anything else).
  void Add(std::string_view name, MemberType type, Value value);
  /// Ends the object and adds it to the graph; returns its index, or -1 when its members differ
  /// from the first object's (a programming error, also logged).
  int32_t End();

  int32_t library() const { return library_; }

 private:
  Graph& g_;
  std::string className_;
  int32_t library_;
  int32_t class_ = -1;
  ClassInfo layout_;  // gathered by the first object
  std::vector<Value> values_;
  bool mismatch_ = false;
};

}  // namespace sl::nrbf
