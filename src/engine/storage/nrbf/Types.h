#pragma once
// The codes of the MS-NRBF binary serialization format (.NET's BinaryFormatter), as they stand in
// the stream. Only what an object graph of classes, strings, primitives and arrays needs; the
// remoting records (method call and return) are known by number so the reader can refuse them.
#include <cstdint>
#include <string>

namespace sl::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

/// How a member's type is described in a class record.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  None = 0,  // not a code of the format: "no primitive"
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

/// The declared type of a class member or of an array's elements.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  /// For Primitive and PrimitiveArray.
  PrimitiveType primitive = PrimitiveType::None;
  /// For SystemClass and Class: the type's full name.
  std::string className;
  /// For Class: index into Graph::libraries.
  int32_t library = -1;

  static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, -1}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::None, {}, -1}; }
  static MemberType Object() { return {BinaryType::Object, PrimitiveType::None, {}, -1}; }
  static MemberType SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), -1};
  }
  static MemberType Class(std::string name, int32_t library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
  }
  bool operator==(const MemberType&) const = default;
};

/// Name of a primitive type as .NET spells it ("Int32"), "?" for codes outside the format.
const char* PrimitiveName(PrimitiveType p);
/// Whether the code names a primitive that a member or array element can hold in place.
bool IsValuePrimitive(PrimitiveType p);

}  // namespace sl::nrbf
