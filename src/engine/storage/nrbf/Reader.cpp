/*
 * Decodes a byte stream into a flat graph in one forward pass, then links it. Instead of
 * recursing, it keeps a stack of frames, each a range of Graph::values slots still to be filled;
 * the declared type of the top frame's next slot decides whether a bare primitive or a whole
 * record follows. A class or array record reserves its slots, takes its place in the parent and
 * pushes a frame of its own, so a nested object is filled before its parent goes on. References
 * stay raw ids until Resolve, which runs only after the end record.
 */
#include "engine/storage/nrbf/Reader.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace sl::nrbf {

namespace {

std::string Num(int64_t v) { return std::to_string(v); }

// Smallest number of bytes one element of this primitive takes in the stream.
size_t MinSize(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Single-byte types, and those whose encoded length varies: Char and the length-prefixed text
    // of Decimal. For these 1 is a lower bound, which is enough for the size check in ReadArray.
    default:
      return 1;
  }
}

}  // namespace

bool Read(std::span<const uint8_t> bytes, Graph& out, Error& error, ReadLimits limits) {
  Reader reader(limits);
  return reader.Read(bytes, out, error);
}

bool Reader::Read(std::span<const uint8_t> bytes, Graph& out, Error& error) {
  g_ = &out;
  out.Clear();
  stack_.clear();
  consumed_ = 0;
  // Values and objects store their offsets as uint32_t, so a position past that range could not be
  // recorded.
  if (bytes.size() > UINT32_MAX) {
    error = Error{"file too large", 0};
    return false;
  }
  // Every id-bearing record takes at least 5 bytes, so .NET's dense ids all fit the flat table.
  auto range = static_cast<int32_t>(std::min<size_t>(bytes.size() / 5 + 16, size_t{1} << 22));
  // Sized from the input, so a small file does not pay for a large table: 1000 bytes give 1000 / 5
  // + 16 = 216 entries for both tables, while a huge file stops at 4194304 here and at 1024 for
  // libraries.
  ids_.Reset(range);
  libraryIds_.Reset(std::min(range, 1024));

  ByteReader in(bytes);
  if (!ReadHeader(in)) {
    error = in.error();
    return false;
  }
  bool done = false;
  while (in.ok() && !done) {
    // Between top-level objects there is no slot to fill, and only in this state is the end record
    // accepted.
    if (stack_.empty()) {
      ReadRecord(in, -1, done);
      continue;
    }
    Frame& f = stack_.back();
    // Frames are popped here, not when their last slot is written, so an object without members or
    // an empty array, pushed with next equal to end, needs no case of its own.
    if (f.next == f.end) {
      stack_.pop_back();
      continue;
    }
    const Object& o = out.objects[f.object];
    // An array has one type for all its elements; a class has one per member, found by the
    // distance from the object's first slot. With first 10 and next 12, that is memberTypes[2].
    // Both references point into the graph's storage and must not be used after ReadRecord, which
    // can add classes and objects.
    const MemberType& type = o.kind == ObjectKind::Array ? out.elementTypes[o.type]
                                                         : out.classes[o.type].memberTypes[f.next - o.first];
    if (type.binary == BinaryType::Primitive) {
      size_t at = in.pos();
      Value v = ReadPrimitive(in, type.primitive);
      // ReadPrimitive does not fill in the offset, so its callers do.
      v.offset = static_cast<uint32_t>(at);
      out.values[f.next++] = v;
      continue;
    }
    ReadRecord(in, static_cast<int>(stack_.size() - 1), done);
  }
  if (!in.ok()) {
    error = in.error();
    return false;
  }
  consumed_ = in.pos();
  return Resolve(error);
}

bool Reader::ReadHeader(ByteReader& in) {
  uint8_t type = in.U8("the header");
  // Looks at the type only if a byte was there, so an empty input is reported as cut short and not
  // as a wrong format.
  if (in.ok() && type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
    in.Fail("not a serialized object file (no header record)", 0);
    return false;
  }
  rootId_ = in.I32("the header");
  in.I32("the header");  // header id: -1 from BinaryFormatter, not used
  size_t versionAt = in.pos();
  int32_t major = in.I32("the header");
  int32_t minor = in.I32("the header");
  if (in.ok() && (major != 1 || minor != 0))
    in.Fail("unsupported format version " + Num(major) + "." + Num(minor), versionAt);
  headerEnd_ = in.pos();
  return in.ok();
}

// Handles one record in three steps: decode it into `v`, copy `v` into the parent's next `fill`
// slots, then push a frame if the record has slots of its own. Cases that return early fill no
// slot.
void Reader::ReadRecord(ByteReader& in, int frame, bool& done) {
  size_t start = in.pos();
  auto type = static_cast<RecordType>(in.U8("a record"));
  if (!in.ok()) return;
  Graph& g = *g_;
  // Value this record gives the slot it stands in (when it stands in one).
  Value v;
  v.offset = static_cast<uint32_t>(start);
  uint32_t fill = 1;  // slots the record fills
  int32_t pushed = -1;
  switch (type) {
    case RecordType::BinaryLibrary:
      // A library record may stand in front of a member's own record. Returning here leaves the
      // frame where it is, so the main loop reads another record for the same slot.
      ReadLibrary(in);
      return;
    case RecordType::MessageEnd:
      if (frame >= 0) {
        in.Fail("message end record inside an object that is not complete", start);
        return;
      }
      done = true;
      return;
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
      int32_t obj = ReadClass(in, type, start, frame >= 0);
      if (obj < 0) return;
      v.kind = ValueKind::Object;
      v.index = obj;
      pushed = obj;
      break;
    }
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      int32_t obj = ReadArray(in, type, start);
      if (obj < 0) return;
      v.kind = ValueKind::Object;
      v.index = obj;
      pushed = obj;
      break;
    }
    case RecordType::BinaryObjectString: {
      int32_t id = in.I32("a string record");
      std::string text;
      if (!in.String(text, "a string record")) return;
      g.strings.push_back(std::move(text));
      int32_t index = static_cast<int32_t>(g.strings.size() - 1);
      // A failure in here is picked up by the ok() test after the switch, before any slot is
      // written.
      Register(in, id, index, true, start);
      v.kind = ValueKind::String;
      v.index = index;
      break;
    }
    case RecordType::MemberPrimitiveTyped:
    case RecordType::MemberReference:
    case RecordType::ObjectNull:
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple:
      // These records carry no id of their own, so at the top level nothing could hold them or
      // refer to them.
      if (frame < 0) {
        in.Fail("record type " + Num(static_cast<int>(type)) + " outside any object", start);
        return;
      }
      // ObjectNull matches none of the branches below: `v` is still null and `fill` still 1, which
      // is just what it means.
      if (type == RecordType::MemberPrimitiveTyped) {
        auto p = static_cast<PrimitiveType>(in.U8("a primitive record"));
        if (in.ok() && !IsValuePrimitive(p)) {
          in.Fail("bad primitive type " + Num(static_cast<int>(p)), start + 1);
          return;
        }
        v = ReadPrimitive(in, p);
        // ReadPrimitive returned a fresh value, so the offset is set again, to the record's type
        // byte and not to the number after it.
        v.offset = static_cast<uint32_t>(start);
      } else if (type == RecordType::MemberReference) {
        v.kind = ValueKind::Reference;
        // Holds the id from the file for now; Resolve replaces it with an index, since the target
        // may come later in the stream.
        v.index = in.I32("a member reference");
      } else if (type == RecordType::ObjectNullMultiple256) {
        fill = in.U8("a null run");
      } else if (type == RecordType::ObjectNullMultiple) {
        int32_t n = in.I32("a null run");
        // A negative count becomes 0 and so ends in the same error as an empty run, instead of
        // turning into a huge unsigned number.
        fill = n < 0 ? 0 : static_cast<uint32_t>(n);
      }
      if (in.ok() && fill == 0) {
        in.Fail("empty null run", start);
        return;
      }
      break;
    case RecordType::SerializedStreamHeader:
      in.Fail("a second header record", start);
      return;
    case RecordType::MethodCall:
    case RecordType::MethodReturn:
      in.Fail("remoting method records are not supported", start);
      return;
    default:
      in.Fail("unknown record type " + Num(static_cast<int>(type)), start);
      return;
  }
  if (!in.ok()) return;
  if (frame >= 0) {
    Frame& f = stack_[static_cast<size_t>(frame)];
    // A run may not spill into slots of another object. With 10 slots of which 7 are filled, a run
    // of 3 passes and one of 4 fails. The subtraction cannot wrap, because this test keeps next at
    // or below end.
    if (fill > f.end - f.next) {
      in.Fail("null run of " + Num(fill) + " is longer than the " + Num(f.end - f.next) + " slots left",
              start);
      return;
    }
    for (uint32_t k = 0; k < fill; ++k) g.values[f.next++] = v;
  }
  // Must come last. The parent's `next` is already past this slot, so the parent resumes at the
  // following one when the child is popped, and the push may move the stack's storage, which would
  // leave `f` dangling.
  if (pushed >= 0) Push(in, pushed, start);
}

void Reader::ReadLibrary(ByteReader& in) {
  // The type byte has already been consumed, so step back to it for the error offset.
  size_t start = in.pos() - 1;
  int32_t id = in.I32("a library record");
  std::string name;
  if (!in.String(name, "a library record")) return;
  // Not merged by name: a crafted file of many libraries must not make this quadratic.
  g_->libraries.push_back(std::move(name));
  if (!libraryIds_.Add(id, static_cast<int32_t>(g_->libraries.size() - 1), false))
    in.Fail("library id " + Num(id) + " used twice", start);
}

// Turns a library id from the file into an index into Graph::libraries. An unknown id both fails
// the stream and returns a negative index; ReadMemberType relies on the former, ReadClass tests
// the latter.
int32_t Reader::Library(ByteReader& in, int32_t libraryId, size_t at) {
  IdTable::Target t = libraryIds_.Find(libraryId);
  if (t.index < 0) in.Fail("unknown library id " + Num(libraryId), at);
  return t.index;
}

// Strings, class objects and arrays share one id space, so `isString` is kept to tell which list
// `index` belongs to. Does nothing once the stream has failed, which lets callers test ok() just
// once afterwards.
void Reader::Register(ByteReader& in, int32_t id, int32_t index, bool isString, size_t at) {
  if (!in.ok()) return;
  if (id == 0) {
    in.Fail("object id 0", at);
    return;
  }
  if (!ids_.Add(id, index, isString)) in.Fail("object id " + Num(id) + " used twice", at);
}

void Reader::Push(ByteReader& in, int32_t object, size_t at) {
  // A parent whose last slot holds the child is still on the stack here, so a chain linked through
  // last members counts as nesting too. With a limit of 64, the 65th open frame fails.
  if (stack_.size() >= limits_.maxDepth) {
    in.Fail("records nested deeper than " + Num(limits_.maxDepth), at);
    return;
  }
  const Object& o = g_->objects[object];
  stack_.push_back(Frame{object, o.first, o.first + o.count});
}

// Reads only what follows a type code; the caller has read the code itself, because a class record
// lists the codes of all its members before the details of the first.
bool Reader::ReadMemberType(ByteReader& in, BinaryType binary, MemberType& out) {
  out = MemberType();
  out.binary = binary;
  size_t at = in.pos();
  switch (binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      out.primitive = static_cast<PrimitiveType>(in.U8("member types"));
      if (in.ok() && !IsValuePrimitive(out.primitive))
        in.Fail("bad primitive type " + Num(static_cast<int>(out.primitive)), at);
      break;
    case BinaryType::SystemClass:
      in.String(out.className, "member types");
      break;
    case BinaryType::Class: {
      in.String(out.className, "member types");
      size_t libAt = in.pos();
      int32_t lib = in.I32("member types");
      if (in.ok()) out.library = Library(in, lib, libAt);
      break;
    }
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
      break;
    default:
      in.Fail("bad member type " + Num(static_cast<int>(binary)), at);
      break;
  }
  return in.ok();
}

int32_t Reader::ReadClass(ByteReader& in, RecordType type, size_t start, bool inPlace) {
  Graph& g = *g_;
  int32_t id = in.I32("a class record");
  int32_t cls = -1;
  if (type == RecordType::ClassWithId) {
    size_t metaAt = in.pos();
    int32_t metadataId = in.I32("a class record");
    if (!in.ok()) return -1;
    IdTable::Target t = ids_.Find(metadataId);
    // The string test has to precede the lookup in g.objects: for a string, `index` counts in
    // g.strings and could lie outside the object list.
    if (t.index < 0 || t.isString || g.objects[t.index].kind != ObjectKind::Class) {
      in.Fail("class-with-id record refers to id " + Num(metadataId) + ", which is no earlier class object",
              metaAt);
      return -1;
    }
    // The record has no layout of its own and names an earlier object, not a class, so the class
    // is taken from that object.
    cls = g.objects[t.index].type;
  } else {
    ClassInfo info;
    in.String(info.name, "a class record");
    size_t countAt = in.pos();
    int32_t count = in.I32("a class record");
    if (!in.ok()) return -1;
    // Every name takes at least its length byte, so a count above the bytes left cannot be true.
    // Testing it first keeps a claim of a million members in a 500-byte file from being allocated.
    if (count < 0 || static_cast<size_t>(count) > in.left()) {
      in.Fail("member count " + Num(count) + " does not fit in the file", countAt);
      return -1;
    }
    info.memberNames.resize(static_cast<size_t>(count));
    for (std::string& name : info.memberNames)
      if (!in.String(name, "member names")) return -1;
    bool typed =
        type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    // Records without types keep the default, BinaryType::Object, which makes the main loop read
    // each member as a full record.
    info.memberTypes.resize(static_cast<size_t>(count));
    if (typed) {
      if (!in.Need(static_cast<size_t>(count), "member types")) return -1;
      std::vector<uint8_t> binaries(static_cast<size_t>(count));
      for (uint8_t& b : binaries) b = in.U8("member types");
      for (int32_t k = 0; k < count; ++k)
        if (!ReadMemberType(in, static_cast<BinaryType>(binaries[k]), info.memberTypes[k])) return -1;
    }
    // The two system class kinds have no library id in the stream, so reading one for them would
    // swallow the first member's bytes.
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
      size_t libAt = in.pos();
      int32_t lib = in.I32("a class record");
      if (!in.ok()) return -1;
      info.library = Library(in, lib, libAt);
      if (info.library < 0) return -1;
    }
    cls = g.AddClass(std::move(info));
  }
  if (!in.ok()) return -1;
  size_t members = g.classes[cls].memberNames.size();
  // The bytes left do not bound this: a class-with-id record takes 9 bytes but claims as many
  // slots as its class has members, so the limit is tested before the slots are added.
  if (g.values.size() + members > limits_.maxSlots) {
    in.Fail("more than " + Num(limits_.maxSlots) + " values", start);
    return -1;
  }
  int32_t obj = g.AddObject(cls, inPlace);
  g.objects[obj].id = id;
  g.objects[obj].offset = static_cast<uint32_t>(start);
  // The id follows the type byte, hence start + 1. On failure the object stays in the graph, which
  // the caller discards anyway.
  Register(in, id, obj, false, start + 1);
  return in.ok() ? obj : -1;
}

int32_t Reader::ReadArray(ByteReader& in, RecordType type, size_t start) {
  Graph& g = *g_;
  int32_t id = in.I32("an array record");
  MemberType element;
  int64_t length = 0;
  size_t lengthAt = in.pos();
  if (type == RecordType::BinaryArray) {
    auto shape = static_cast<BinaryArrayType>(in.U8("an array record"));
    size_t rankAt = in.pos();
    int32_t rank = in.I32("an array record");
    if (!in.ok()) return -1;
    if (static_cast<uint8_t>(shape) > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
      in.Fail("bad array shape " + Num(static_cast<int>(shape)), rankAt - 1);
      return -1;
    }
    if (rank < 1 || rank > 32) {
      in.Fail("bad array rank " + Num(rank), rankAt);
      return -1;
    }
    lengthAt = in.pos();
    // Only the product of the lengths is kept: a 3 by 4 array goes 1, 3, 12 and becomes 12 slots
    // in stream order, without its rank.
    length = 1;
    for (int32_t r = 0; r < rank && in.ok(); ++r) {
      int32_t n = in.I32("array lengths");
      if (n < 0) {
        in.Fail("negative array length", lengthAt);
        return -1;
      }
      // Saturate instead of overflowing: anything this large fails the slot limit below.
      constexpr int64_t kHuge = int64_t{1} << 40;
      // The zero case also avoids dividing by zero. Two lengths of 2147483647 show the cap: the
      // first is kept, then 2^40 / 2147483647 is 512, which the length exceeds, so it becomes
      // 2^40. Multiplied by 8 bytes in the size check below, that still fits in 64 bits.
      length = n == 0 ? 0 : length > kHuge / n ? kHuge : length * n;
    }
    bool offsets = shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
                   shape == BinaryArrayType::RectangularOffset;
    // Lower bounds are read only to get past them; slots count from zero whatever the bounds say.
    if (offsets)
      for (int32_t r = 0; r < rank && in.ok(); ++r) in.I32("array lower bounds");
    size_t typeAt = in.pos();
    auto binary = static_cast<BinaryType>(in.U8("an array record"));
    if (!in.ok()) return -1;
    // ReadMemberType would refuse the code as well, but it no longer knows where the code stood;
    // here the error points at that byte.
    if (static_cast<uint8_t>(binary) > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
      in.Fail("bad member type " + Num(static_cast<int>(binary)), typeAt);
      return -1;
    }
    if (!ReadMemberType(in, binary, element)) return -1;
  } else {
    length = in.I32("an array record");
    if (type == RecordType::ArraySinglePrimitive) {
      size_t at = in.pos();
      element = MemberType::Primitive(static_cast<PrimitiveType>(in.U8("an array record")));
      if (in.ok() && !IsValuePrimitive(element.primitive)) {
        in.Fail("bad primitive type " + Num(static_cast<int>(element.primitive)), at);
        return -1;
      }
    } else {
      element = type == RecordType::ArraySingleString ? MemberType::String() : MemberType::Object();
    }
    if (in.ok() && length < 0) {
      in.Fail("negative array length", lengthAt);
      return -1;
    }
  }
  if (!in.ok()) return -1;
  // Primitive elements stand in the stream one after the other: they must fit in what is left.
  if (element.binary == BinaryType::Primitive &&
      static_cast<uint64_t>(length) * MinSize(element.primitive) > in.left()) {
    in.Fail("array of " + Num(length) + " " + PrimitiveName(element.primitive) + " does not fit in the file",
            lengthAt);
    return -1;
  }
  // Elements that are records need not take a byte each, since a null run of 5 bytes can cover a
  // great many, so this limit is what bounds them. It applies to the whole graph, not to one
  // array.
  if (g.values.size() + static_cast<uint64_t>(length) > limits_.maxSlots) {
    in.Fail("array of " + Num(length) + " elements is over the limit of " + Num(limits_.maxSlots) + " values",
            lengthAt);
    return -1;
  }
  int32_t obj = g.AddArray(std::move(element), static_cast<uint32_t>(length));
  g.objects[obj].id = id;
  g.objects[obj].offset = static_cast<uint32_t>(start);
  Register(in, id, obj, false, start + 1);
  return in.ok() ? obj : -1;
}

// Reads the bare value without any type code. After a short read the result means nothing, so
// callers must test ok() before relying on it.
Value Reader::ReadPrimitive(ByteReader& in, PrimitiveType p) {
  const char* what = "a primitive value";
  size_t at = in.pos();
  switch (p) {
    case PrimitiveType::Boolean:
      return Value::Boolean(in.U8(what) != 0);
    case PrimitiveType::Byte:
      return Value::Unsigned(p, in.U8(what));
    case PrimitiveType::SByte:
      // Narrowed to a signed byte before widening, so 0xFF becomes -1 and not 255. Int16 needs the
      // same step.
      return Value::Signed(p, static_cast<int8_t>(in.U8(what)));
    case PrimitiveType::Int16:
      return Value::Signed(p, static_cast<int16_t>(in.U16(what)));
    case PrimitiveType::UInt16:
      return Value::Unsigned(p, in.U16(what));
    case PrimitiveType::Int32:
      return Value::Signed(p, in.I32(what));
    case PrimitiveType::UInt32:
      return Value::Unsigned(p, in.U32(what));
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      // TimeSpan and DateTime keep their raw 64 bits; a DateTime's kind bits are not split off.
      return Value::Signed(p, static_cast<int64_t>(in.U64(what)));
    case PrimitiveType::UInt64:
      return Value::Unsigned(p, in.U64(what));
    case PrimitiveType::Single: {
      uint32_t bits = in.U32(what);
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return Value::Single(f);
    }
    case PrimitiveType::Double: {
      uint64_t bits = in.U64(what);
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return Value::Double(d);
    }
    case PrimitiveType::Char: {
      // One UTF-8 encoded character.
      uint8_t lead = in.U8(what);
      // The lead byte's high bits give the number of bytes to follow; a continuation byte such as
      // 0x80 matches no pattern and gives -1.
      int extra = lead < 0x80           ? 0
                  : (lead >> 5) == 0x6  ? 1
                  : (lead >> 4) == 0xE  ? 2
                  : (lead >> 3) == 0x1E ? 3
                                        : -1;
      if (extra < 0) {
        in.Fail("bad UTF-8 in a Char", at);
        return Value();
      }
      // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9,
      // 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 gives 0xE9.
      uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
      for (int k = 0; k < extra; ++k) {
        uint8_t c = in.U8(what);
        if (in.ok() && (c & 0xC0) != 0x80) {
          in.Fail("bad UTF-8 in a Char", at);
          return Value();
        }
        cp = (cp << 6) | (c & 0x3F);
      }
      return Value::Signed(p, cp);
    }
    case PrimitiveType::Decimal: {
      std::string text;
      if (!in.String(text, what)) return Value();
      g_->strings.push_back(std::move(text));
      // A Decimal stays text: the kind is Primitive, yet the payload is an index into
      // Graph::strings, so code that reads primitives must treat it apart from the numeric ones.
      Value v = Value::Indexed(ValueKind::Primitive, static_cast<int32_t>(g_->strings.size() - 1));
      v.primitive = p;
      return v;
    }
    default:
      in.Fail("bad primitive type " + Num(static_cast<int>(p)), at);
      return Value();
  }
}

// Runs once the id table is complete, so forward references and cycles need no special care. After
// success no slot of kind Reference is left.
bool Reader::Resolve(Error& error) {
  Graph& g = *g_;
  for (Value& v : g.values) {
    if (v.kind != ValueKind::Reference) continue;
    IdTable::Target t = ids_.Find(v.index);
    if (t.index < 0) {
      error = Error{"reference to id " + Num(v.index) + ", which the file does not hold", v.offset};
      return false;
    }
    v.kind = t.isString ? ValueKind::String : ValueKind::Object;
    v.index = t.index;
  }
  IdTable::Target root = ids_.Find(rootId_);
  if (root.index < 0) {
    // Offset 1 is where the root id stands, right after the header's type byte.
    error = Error{"root id " + Num(rootId_) + " is not in the file", 1};
    return false;
  }
  g.root = Value::Indexed(root.isString ? ValueKind::String : ValueKind::Object, root.index);
  // A root that is a string keeps offset 0, as strings are stored without a position.
  if (!root.isString) g.root.offset = g.objects[root.index].offset;
  return true;
}

}  // namespace sl::nrbf
