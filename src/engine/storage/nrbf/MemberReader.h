#pragma once
// Fills a record from a class object of a graph by member name: members the object lacks leave
// the record's value as it is, members the record does not know are never looked at. A number
// stored with another numeric type than the record's is read when it converts without loss (an
// Int32 where a Single is expected); any other type is an error (the first one found is kept, with
// its offset).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/storage/nrbf/Error.h"
#include "engine/storage/nrbf/Graph.h"

namespace sl::nrbf {

class MemberReader {
 public:
  /// Reads from `v`, which must be an object of class `className`; otherwise ok() is false.
  MemberReader(const Graph& graph, const Value& v, std::string_view className, Error& error);

  bool ok() const { return ok_; }

  void Boolean(std::string_view name, bool& out);
  void Int32(std::string_view name, int32_t& out);
  void Int64(std::string_view name, int64_t& out);
  void Single(std::string_view name, float& out);
  /// A string member; the null record gives nullopt.
  void String(std::string_view name, std::optional<std::string>& out);
  /// An enumeration written in place: an object of class `enumClass` with an Int32 "value__".
  template <class E>
  void Enum(std::string_view name, std::string_view enumClass, E& out) {
    int32_t raw = 0;
    if (EnumValue(name, enumClass, raw)) out = static_cast<E>(raw);
  }
  /// The elements of a generic list member; empty (and unchanged `found`) when the member is
  /// absent. Returns false on a malformed list.
  bool List(std::string_view name, std::span<const Value>& items, bool& found);

  /// Description of a value's type for messages: "Int32", "string", "null", "StageData", ...
  static std::string Describe(const Graph& graph, const Value& v);

 private:
  const Value* Find(std::string_view name);
  bool Primitive(std::string_view name, PrimitiveType p, const Value*& v);
  bool EnumValue(std::string_view name, std::string_view enumClass, int32_t& out);
  void Fail(std::string what, size_t offset);

  const Graph& g_;
  Error& error_;
  int32_t object_ = -1;
  bool ok_ = true;
  Value converted_;  // the last member read by conversion
};

}  // namespace sl::nrbf
