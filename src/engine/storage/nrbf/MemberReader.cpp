/*
 * Copies named members of one class object into a caller's variables, checking each type on the
 * way. Lookups go through Find, which yields nothing once an error is recorded, so a caller can
 * read a whole record in a row and test ok() at the end. Numbers and booleans then pass through
 * Primitive, which may substitute a converted value, while strings, enumerations and lists check
 * their own shape. The graph and the error are held by reference and must outlive the reader.
 */
#include "engine/storage/nrbf/MemberReader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/storage/nrbf/List.h"

namespace sl::nrbf {

MemberReader::MemberReader(const Graph& graph, const Value& v, std::string_view className, Error& error)
    : g_(graph), error_(error) {
  // The order matters: the class is looked up only once the value is known to be a class object.
  // On a mismatch object_ stays -1, which is never used as an index because Find stops at ok_.
  if (!g_.IsClassObject(v) || g_.ClassOf(v.index).name != className) {
    Fail("expected " + std::string(className) + ", found " + Describe(g_, v), v.offset);
    return;
  }
  object_ = v.index;
}

std::string MemberReader::Describe(const Graph& g, const Value& v) {
  switch (v.kind) {
    case ValueKind::Null:
      return "null";
    case ValueKind::Primitive:
      return PrimitiveName(v.primitive);
    case ValueKind::String:
      return "string";
    case ValueKind::Reference:
      return "reference";
    // Only this kind carries an index into the object table, so only it goes on to the lookup
    // below.
    case ValueKind::Object:
      break;
  }
  const Object& o = g.objects[v.index];
  if (o.kind == ObjectKind::Array) return "array";
  return g.classes[o.type].name;
}

void MemberReader::Fail(std::string what, size_t offset) {
  if (!ok_) return;
  ok_ = false;
  error_ = Error{std::move(what), offset};
}

// Null means that the member is absent or that an earlier read failed; a caller that must tell
// these apart looks at ok_, as List does.
const Value* MemberReader::Find(std::string_view name) {
  if (!ok_) return nullptr;
  return g_.Member(object_, name);
}

namespace {

// A number of any of the format's numeric types as an exact signed integer, when it is one.
std::optional<int64_t> AsInteger(const Value& v) {
  // Boolean, Char, TimeSpan and DateTime also keep their value in i, but they fall to the default
  // and so are never converted to a number.
  switch (v.primitive) {
    case PrimitiveType::SByte:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
      return v.i;
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
      if (v.u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return static_cast<int64_t>(v.u);
    case PrimitiveType::Single:
    case PrimitiveType::Double: {
      // NaN fails both comparisons, so the negated test refuses it before the cast, which is
      // undefined out of range. 3.0 gives 3, 3.5 gives nothing.
      const double d = v.primitive == PrimitiveType::Single ? static_cast<double>(v.f) : v.d;
      // Integral and inside the Int64 range (2^63 itself is not).
      if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d)
        return std::nullopt;
      return static_cast<int64_t>(d);
    }
    default:
      return std::nullopt;
  }
}

// The value converted to `P` without losing anything, when it can be: another build of the game may
// have stored a member with another numeric type (an Int32 where a Single is expected).
bool Lossless(const Value& v, PrimitiveType p, Value& out) {
  if (v.kind != ValueKind::Primitive) return false;
  if (p == PrimitiveType::Single) {
    if (v.primitive == PrimitiveType::Double) {
      const float f = static_cast<float>(v.d);
      // Widening back shows whether digits were lost: 0.5 passes, 0.1 does not. NaN never equals
      // itself, so it needs its own exception.
      if (static_cast<double>(f) != v.d && !std::isnan(v.d)) return false;
      out = Value::Single(f);
      return true;
    }
    const std::optional<int64_t> i = AsInteger(v);
    if (!i) return false;
    // Near the 64-bit limits the float rounds to 2^63, which no int64 holds: not lossless.
    const float f = static_cast<float>(*i);
    // The range test must come before the cast back. 16777216 survives the round trip; 16777217
    // comes back as 16777216 and is refused.
    if (!(f >= -0x1p63f && f < 0x1p63f) || static_cast<int64_t>(f) != *i) return false;
    out = Value::Single(f);
    return true;
  }
  const std::optional<int64_t> i = AsInteger(v);
  if (!i) return false;
  if (p == PrimitiveType::Int64) {
    out = Value::Int64(*i);
    return true;
  }
  // An Int64 of 3000000000 is refused here instead of wrapping to a negative number.
  if (p == PrimitiveType::Int32 && *i >= std::numeric_limits<int32_t>::min() &&
      *i <= std::numeric_limits<int32_t>::max()) {
    out = Value::Int32(static_cast<int32_t>(*i));
    return true;
  }
  return false;
}

}  // namespace

// On success v points into the graph or at converted_, which the next conversion overwrites, so
// callers copy the number out at once. An absent member gives false without an error.
bool MemberReader::Primitive(std::string_view name, PrimitiveType p, const Value*& v) {
  v = Find(name);
  if (!v) return false;
  if (!v->Is(p) && p != PrimitiveType::Boolean && Lossless(*v, p, converted_)) {
    v = &converted_;
    return true;
  }
  if (!v->Is(p)) {
    Fail("member " + std::string(name) + " of " + g_.ClassOf(object_).name + " is " + Describe(g_, *v) +
             ", expected " + PrimitiveName(p),
         v->offset);
    return false;
  }
  return true;
}

void MemberReader::Boolean(std::string_view name, bool& out) {
  const Value* v;
  if (Primitive(name, PrimitiveType::Boolean, v)) out = v->i != 0;
}

void MemberReader::Int32(std::string_view name, int32_t& out) {
  const Value* v;
  if (Primitive(name, PrimitiveType::Int32, v)) out = static_cast<int32_t>(v->i);
}

void MemberReader::Int64(std::string_view name, int64_t& out) {
  const Value* v;
  if (Primitive(name, PrimitiveType::Int64, v)) out = v->i;
}

void MemberReader::Single(std::string_view name, float& out) {
  const Value* v;
  if (Primitive(name, PrimitiveType::Single, v)) out = v->f;
}

void MemberReader::String(std::string_view name, std::optional<std::string>& out) {
  const Value* v = Find(name);
  if (!v) return;
  if (v->IsNull()) {
    out.reset();
  } else if (v->kind == ValueKind::String) {
    out = std::string(g_.Text(*v));
  } else {
    Fail("member " + std::string(name) + " of " + g_.ClassOf(object_).name + " is " + Describe(g_, *v) +
             ", expected a string",
         v->offset);
  }
}

bool MemberReader::EnumValue(std::string_view name, std::string_view enumClass, int32_t& out) {
  const Value* v = Find(name);
  if (!v) return false;
  const Value* raw = nullptr;
  // Another class, a lacking value__ and a value__ of another type all end in the same error; no
  // numeric conversion is tried here.
  if (g_.IsClassObject(*v) && g_.ClassOf(v->index).name == enumClass) raw = g_.Member(v->index, "value__");
  if (!raw || !raw->Is(PrimitiveType::Int32)) {
    Fail("member " + std::string(name) + " of " + g_.ClassOf(object_).name + " is " + Describe(g_, *v) +
             ", expected the enumeration " + std::string(enumClass),
         v->offset);
    return false;
  }
  out = static_cast<int32_t>(raw->i);
  return true;
}

bool MemberReader::List(std::string_view name, std::span<const Value>& items, bool& found) {
  items = {};
  const Value* v = Find(name);
  if (!v) return ok_;
  // Set before the list is checked, so it is true for a null or malformed list too. It is never
  // set to false here, so the caller must initialise it.
  found = true;
  if (v->IsNull()) return true;  // a list member that is null reads as an empty list
  // A local error lets the member's name go in front of the message while the offset is kept.
  Error e;
  if (!ListItems(g_, *v, items, e)) {
    Fail("member " + std::string(name) + ": " + e.what, e.offset);
    return false;
  }
  return true;
}

}  // namespace sl::nrbf
