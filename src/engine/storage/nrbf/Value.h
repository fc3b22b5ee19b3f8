#pragma once
// One member value or array slot of an object graph.
#include <cstdint>

#include "engine/storage/nrbf/Types.h"

namespace sl::nrbf {

enum class ValueKind : uint8_t {
  Null,
  Primitive,  // `primitive` says which; the number is in i, u, f or d
  String,     // index into Graph::strings
  Object,     // index into Graph::objects
  Reference,  // only while reading: an object id not yet resolved
};

struct Value {
  ValueKind kind = ValueKind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  /// Byte offset in the file where the value (or the record holding it) starts; 0 when built.
  uint32_t offset = 0;
  union {
    int64_t i;      // Boolean (0/1), SByte, Int16, Int32, Int64, TimeSpan, DateTime, Char (code point)
    uint64_t u;     // Byte, UInt16, UInt32, UInt64
    float f;        // Single, bit for bit (NaN payloads survive)
    double d;       // Double
    int32_t index;  // String, Object, Reference (the object id)
  };

  Value() : i(0) {}

  static Value Null() { return Value(); }
  static Value Boolean(bool b) { return Signed(PrimitiveType::Boolean, b ? 1 : 0); }
  static Value Int32(int32_t v) { return Signed(PrimitiveType::Int32, v); }
  static Value Int64(int64_t v) { return Signed(PrimitiveType::Int64, v); }
  static Value Single(float v) {
    Value r;
    r.kind = ValueKind::Primitive;
    r.primitive = PrimitiveType::Single;
    r.f = v;
    return r;
  }
  static Value Double(double v) {
    Value r;
    r.kind = ValueKind::Primitive;
    r.primitive = PrimitiveType::Double;
    r.d = v;
    return r;
  }
  static Value Signed(PrimitiveType p, int64_t v) {
    Value r;
    r.kind = ValueKind::Primitive;
    r.primitive = p;
    r.i = v;
    return r;
  }
  static Value Unsigned(PrimitiveType p, uint64_t v) {
    Value r;
    r.kind = ValueKind::Primitive;
    r.primitive = p;
    r.u = v;
    return r;
  }
  static Value StringAt(int32_t stringIndex) { return Indexed(ValueKind::String, stringIndex); }
  static Value ObjectAt(int32_t objectIndex) { return Indexed(ValueKind::Object, objectIndex); }
  static Value Indexed(ValueKind k, int32_t idx) {
    Value r;
    r.kind = k;
    r.index = idx;
    return r;
  }

  bool IsNull() const { return kind == ValueKind::Null; }
  bool Is(PrimitiveType p) const { return kind == ValueKind::Primitive && primitive == p; }
};

}  // namespace sl::nrbf
