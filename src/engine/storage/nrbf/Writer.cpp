/*
 * Serialises an object graph through a work queue. Write seeds it with the root, WriteObject emits
 * one record with its values, and WriteValue writes a value inline, recurses into an in-place
 * object, or emits a reference and queues the object for later. The id tables for objects,
 * libraries and classes double as marks of what has been met or written, so their updates must
 * keep pace with the output. Fail records an error and clears ok_, which the loops poll to stop.
 */
#include "engine/storage/nrbf/Writer.h"

#include <cstring>
#include <string>

namespace sl::nrbf {

namespace {
// In-place objects inside in-place objects: .NET value types nest only as deep as their fields.
// Well under the reader's nesting limit, so that whatever is written can be read.
constexpr int kMaxInPlaceDepth = 32;
}  // namespace

bool Write(const Graph& graph, std::vector<uint8_t>& out, Error& error) {
  Writer writer;
  return writer.Write(graph, out, error);
}

bool Writer::Write(const Graph& graph, std::vector<uint8_t>& out, Error& error) {
  // The graph and the buffer are borrowed for the length of the call. The buffer is emptied before
  // the graph is checked, so a failed call leaves it empty or cut short, not with its old bytes.
  g_ = &graph;
  out_ = &out;
  out.clear();
  ok_ = true;
  counter_ = 0;
  objectIds_.assign(graph.objects.size(), 0);
  libraryIds_.assign(graph.libraries.size(), 0);
  classIds_.assign(graph.classes.size(), 0);
  queue_.clear();

  const Value& root = graph.root;
  // An in-place root is refused because in-place objects are nested in their holder under a
  // negated id, while the root is queued under a positive one.
  if (root.kind != ValueKind::Object || root.index < 0 ||
      static_cast<size_t>(root.index) >= graph.objects.size() || graph.objects[root.index].inPlace) {
    error = Error{"the root is not a referenced object", 0};
    return false;
  }
  // The first number from the counter must be 1, since the header below writes the root id as a
  // literal 1. Setting it here also stops a reference back to the root from queueing it twice.
  objectIds_[root.index] = ++counter_;
  U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  I32(1);
  I32(-1);
  I32(1);
  I32(0);
  queue_.push_back(root.index);
  // WriteValue appends to the queue during this loop, so it goes by index and reads the size again
  // each time; an iterator could be left dangling.
  for (size_t next = 0; next < queue_.size() && ok_; ++next)
    WriteObject(queue_[next], objectIds_[queue_[next]], 0);
  U8(static_cast<uint8_t>(RecordType::MessageEnd));
  if (!ok_) {
    error = error_;
    return false;
  }
  return true;
}

// Keeps the first failure with the output size at that moment. It does not unwind, so callers must
// return or check ok_ themselves.
void Writer::Fail(std::string what) {
  if (!ok_) return;
  ok_ = false;
  error_ = Error{std::move(what), out_->size()};
}

// Lowest byte first, whatever the host's byte order: 0x0102 in 2 bytes becomes 02 01. Higher bytes
// are dropped, which leaves a sign-extended negative number in its narrower two's complement form.
void Writer::U64Bytes(uint64_t v, int bytes) {
  for (int k = 0; k < bytes; ++k) out_->push_back(static_cast<uint8_t>(v >> (8 * k)));
}

// The length prefix counts bytes, not characters, 7 bits at a time with the high bit set while
// more follow: 300 becomes AC 02. The do loop makes an empty string still write its single 0 byte.
void Writer::String(std::string_view s) {
  auto n = static_cast<uint32_t>(s.size());
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    U8(n ? (b | 0x80) : b);
  } while (n);
  out_->insert(out_->end(), s.begin(), s.end());
}

void Writer::WriteLibrary(int32_t library) {
  // A negative index stands for a class without a library record, so it is no error here.
  if (library < 0) return;
  if (static_cast<size_t>(library) >= libraryIds_.size()) {
    Fail("library index " + std::to_string(library) + " is not in the graph");
    return;
  }
  if (libraryIds_[library] != 0) return;
  libraryIds_[library] = ++counter_;
  U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
  I32(libraryIds_[library]);
  String(g_->libraries[library]);
}

void Writer::WriteLibraryFor(const MemberType& type) {
  if (type.binary == BinaryType::Class) WriteLibrary(type.library);
}

void Writer::WriteMemberTypeInfo(const MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      U8(static_cast<uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      String(type.className);
      break;
    case BinaryType::Class:
      // WriteLibrary lets a negative index pass, so it must be caught here, before it is used to
      // look up an id.
      if (type.library < 0 || static_cast<size_t>(type.library) >= libraryIds_.size()) {
        Fail("class type " + type.className + " names no library of the graph");
        return;
      }
      String(type.className);
      I32(libraryIds_[type.library]);
      break;
    default:
      break;
  }
}

// The caller has already assigned `id`: positive for queued objects, negative for in-place ones.
// `depth` counts in-place nesting and starts again at 0 for each queued object.
void Writer::WriteObject(int32_t object, int32_t id, int depth) {
  if (object < 0 || static_cast<size_t>(object) >= g_->objects.size()) {
    Fail("object index " + std::to_string(object) + " is not in the graph");
    return;
  }
  const Object& o = g_->objects[object];
  size_t types = o.kind == ObjectKind::Array ? g_->elementTypes.size() : g_->classes.size();
  // What `type` indexes depends on the kind: elementTypes for an array, classes otherwise.
  // Widening the count makes the sum 64-bit, so a large range cannot wrap round and pass.
  if (o.type < 0 || static_cast<size_t>(o.type) >= types || o.first + uint64_t{o.count} > g_->values.size()) {
    Fail("object " + std::to_string(object) + " names a type or values that are not in the graph");
    return;
  }
  if (o.kind == ObjectKind::Array) {
    const MemberType& element = g_->elementTypes[o.type];
    // A library record cannot sit inside another record, so it goes out before the array record
    // that names its id.
    WriteLibraryFor(element);
    U8(static_cast<uint8_t>(RecordType::BinaryArray));
    I32(id);
    U8(static_cast<uint8_t>(BinaryArrayType::Single));
    I32(1);
    I32(static_cast<int32_t>(o.count));
    U8(static_cast<uint8_t>(element.binary));
    WriteMemberTypeInfo(element);
    std::span<const Value> slots = g_->Slots(object);
    // Nulls are gathered and written as one run when a non-null slot or the end comes: a, null,
    // null, null, b gives a, a run of 3, b. Primitive elements have no records of their own, so a
    // null among them is left to WriteValue's type check.
    uint32_t nulls = 0;
    for (const Value& v : slots) {
      if (!ok_) return;
      if (v.IsNull() && element.binary != BinaryType::Primitive) {
        ++nulls;
        continue;
      }
      WriteNulls(nulls);
      nulls = 0;
      WriteValue(v, element, depth);
    }
    WriteNulls(nulls);
    return;
  }
  const ClassInfo& c = g_->classes[o.type];
  // The last loop picks the member type by slot number, so the names, types and values must agree
  // in count.
  if (c.memberTypes.size() != c.memberNames.size() || c.memberNames.size() != o.count) {
    Fail("class " + c.name + " has members without types");
    return;
  }
  WriteLibrary(c.library);
  for (const MemberType& t : c.memberTypes) WriteLibraryFor(t);
  if (!ok_) return;
  // A class is described in full once. Later objects point to the id of the object that carried
  // the description, which is negative if that object was in-place.
  if (classIds_[o.type] != 0) {
    U8(static_cast<uint8_t>(RecordType::ClassWithId));
    I32(id);
    I32(classIds_[o.type]);
  } else {
    // Set before the members are written, so that an in-place object of the same class among them
    // already uses the short form.
    classIds_[o.type] = id;
    bool system = c.library < 0;
    U8(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                   : RecordType::ClassWithMembersAndTypes));
    I32(id);
    String(c.name);
    I32(static_cast<int32_t>(c.memberNames.size()));
    for (const std::string& name : c.memberNames) String(name);
    // Two passes: the type bytes of all members come first, then the extra details of those that
    // have any.
    for (const MemberType& t : c.memberTypes) U8(static_cast<uint8_t>(t.binary));
    for (const MemberType& t : c.memberTypes) WriteMemberTypeInfo(t);
    if (!system) I32(libraryIds_[c.library]);
  }
  std::span<const Value> slots = g_->Slots(object);
  for (size_t k = 0; k < slots.size() && ok_; ++k) WriteValue(slots[k], c.memberTypes[k], depth);
}

// Picks the shortest form: 1 null takes one byte, 255 take two, and 256 no longer fit the byte
// count and take five.
void Writer::WriteNulls(uint32_t count) {
  if (count == 0) return;
  if (count == 1) {
    U8(static_cast<uint8_t>(RecordType::ObjectNull));
  } else if (count < 256) {
    U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
    U8(static_cast<uint8_t>(count));
  } else {
    U8(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
    I32(static_cast<int32_t>(count));
  }
}

void Writer::WriteValue(const Value& v, const MemberType& type, int depth) {
  if (type.binary == BinaryType::Primitive) {
    // Primitive members are written raw, without a type mark, so a value of another type would
    // shift everything the reader takes after it.
    if (!v.Is(type.primitive)) {
      Fail(std::string("a value that is not ") + PrimitiveName(type.primitive) + " in a member of that type");
      return;
    }
    WritePrimitive(v, type.primitive);
    return;
  }
  switch (v.kind) {
    case ValueKind::Null:
      U8(static_cast<uint8_t>(RecordType::ObjectNull));
      return;
    case ValueKind::String:
      if (v.index < 0 || static_cast<size_t>(v.index) >= g_->strings.size()) {
        Fail("string index " + std::to_string(v.index) + " is not in the graph");
        return;
      }
      // Strings are never shared: the same index met twice is written twice, under two ids.
      U8(static_cast<uint8_t>(RecordType::BinaryObjectString));
      I32(++counter_);
      String(g_->strings[v.index]);
      return;
    case ValueKind::Primitive:
      U8(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
      U8(static_cast<uint8_t>(v.primitive));
      WritePrimitive(v, v.primitive);
      return;
    case ValueKind::Object: {
      if (v.index < 0 || static_cast<size_t>(v.index) >= g_->objects.size()) {
        Fail("object index " + std::to_string(v.index) + " is not in the graph");
        return;
      }
      int32_t& id = objectIds_[v.index];
      // An in-place object is written where it is first met; a graph read from a file may refer to
      // it again by id, and writing it again each time could grow without bound.
      if (g_->objects[v.index].inPlace && id == 0) {
        if (depth >= kMaxInPlaceDepth) {
          Fail("in-place objects nested too deep");
          return;
        }
        // The id is stored before the recursion, so a cycle leading back to this object becomes a
        // reference instead of endless nesting.
        id = -(++counter_);
        WriteObject(v.index, id, depth + 1);
        return;
      }
      if (id == 0) {
        id = ++counter_;
        queue_.push_back(v.index);
      }
      U8(static_cast<uint8_t>(RecordType::MemberReference));
      I32(id);
      return;
    }
    case ValueKind::Reference:
      Fail("an unresolved reference");
      return;
  }
}

void Writer::WritePrimitive(const Value& v, PrimitiveType p) {
  bool isUnsigned = p == PrimitiveType::Byte || p == PrimitiveType::UInt16 || p == PrimitiveType::UInt32 ||
                    p == PrimitiveType::UInt64;
  uint64_t n = isUnsigned ? v.u : static_cast<uint64_t>(v.i);
  switch (p) {
    case PrimitiveType::Boolean:
      U8(n != 0 ? 1 : 0);
      break;
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      U64Bytes(n, 1);
      break;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      U64Bytes(n, 2);
      break;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
      U64Bytes(n, 4);
      break;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      U64Bytes(n, 8);
      break;
    case PrimitiveType::Single: {
      uint32_t bits;
      // Copying the bytes gives the bit pattern without breaking the aliasing rules.
      std::memcpy(&bits, &v.f, sizeof bits);
      U64Bytes(bits, 4);
      break;
    }
    case PrimitiveType::Double: {
      uint64_t bits;
      std::memcpy(&bits, &v.d, sizeof bits);
      U64Bytes(bits, 8);
      break;
    }
    case PrimitiveType::Char: {
      // A character is written as UTF-8 with no length before it: 0xE9 becomes C3 A9.
      auto cp = static_cast<uint32_t>(v.i);
      if (cp < 0x80) {
        U8(static_cast<uint8_t>(cp));
      } else if (cp < 0x800) {
        U8(static_cast<uint8_t>(0xC0 | (cp >> 6)));
        U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
      } else if (cp < 0x10000) {
        U8(static_cast<uint8_t>(0xE0 | (cp >> 12)));
        U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
      } else {
        U8(static_cast<uint8_t>(0xF0 | (cp >> 18)));
        U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
        U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        U8(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
      }
      break;
    }
    case PrimitiveType::Decimal:
      if (v.index < 0 || static_cast<size_t>(v.index) >= g_->strings.size()) {
        Fail("decimal text is not in the graph");
        return;
      }
      String(g_->strings[v.index]);
      break;
    default:
      Fail(std::string("primitive type ") + PrimitiveName(p) + " cannot be written");
      break;
  }
}

}  // namespace sl::nrbf
