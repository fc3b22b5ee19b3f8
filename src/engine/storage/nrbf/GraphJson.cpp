/*
 * Turns a Graph into one ordered JSON tree, walking depth first from the root value, with values
 * and objects calling each other in turn. An object's contents are written where the walk first
 * reaches it above the depth limit; other places get a "$ref" with its id. That keeps shared
 * objects from being repeated and lets cyclic graphs end. Objects that the root does not lead to
 * are left out.
 */
#include "engine/storage/nrbf/GraphJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/util/Compat.h"

namespace sl::nrbf {

namespace {

// Bounds the recursion. An object met at depth 32 becomes a "$ref" without being marked as shown,
// so a shallower path met later still writes it in full.
constexpr int kMaxDepth = 32;

using Json = nlohmann::ordered_json;

// Declared ahead because the float overload calls it: with only that overload visible, the double
// would convert back to float and an infinity would recurse forever.
Json Number(double d);

// A float shown with the digits that identify it as a float (0.1f as 0.1, not 0.10000000149).
Json Number(float f) {
  if (!std::isfinite(f)) return Number(static_cast<double>(f));
  char buf[32];
  auto [end, ec] = compat::ToCharsShortest(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return static_cast<double>(f);
  // The shortest digits are parsed again as a double, so the JSON holds a number and not text. The
  // string copy adds the terminator strtod needs.
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

Json Number(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

// Encodes one code point in one to four bytes: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
std::string Utf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

Json Text(const std::string& s) { return s; }

// Borrows the graph, which must outlive it, and carries the marks of a single dump.
class Dumper {
 public:
  explicit Dumper(const Graph& g)
      : g_(g), shown_(g.objects.size(), false), classShown_(g.classes.size(), false) {}

  Json Value(const nrbf::Value& v, int depth) {
    switch (v.kind) {
      case ValueKind::Null:
        return nullptr;
      case ValueKind::String:
        return Text(g_.strings[v.index]);
      case ValueKind::Reference:
        return Json{{"$unresolved", v.index}};
      case ValueKind::Primitive:
        return Primitive(v);
      case ValueKind::Object:
        return Object(v.index, depth);
    }
    return nullptr;
  }

 private:
  Json Primitive(const nrbf::Value& v) {
    switch (v.primitive) {
      case PrimitiveType::Boolean:
        return v.i != 0;
      case PrimitiveType::Byte:
      case PrimitiveType::UInt16:
      case PrimitiveType::UInt32:
      case PrimitiveType::UInt64:
        return v.u;
      case PrimitiveType::Single:
        return Number(v.f);
      case PrimitiveType::Double:
        return Number(v.d);
      case PrimitiveType::Char:
        return Text(Utf8(static_cast<uint32_t>(v.i)));
      case PrimitiveType::Decimal:
        // Kept as text, so no digits are lost to a double.
        return Text(g_.strings[v.index]);
      default:
        return v.i;
    }
  }

  Json Object(int32_t index, int depth) {
    const nrbf::Object& o = g_.objects[index];
    if (shown_[index] || depth >= kMaxDepth) return Json{{"$ref", o.id}};
    // Marked before the members are walked, so a cycle back to this object finds the mark and ends
    // in a "$ref".
    shown_[index] = true;
    Json j = Json::object();
    if (o.id != 0) j["$id"] = o.id;
    if (o.kind == ObjectKind::Array) {
      const MemberType& t = g_.elementTypes[o.type];
      j["$array"] = t.binary == BinaryType::Primitive ? std::string(PrimitiveName(t.primitive))
                    : t.binary == BinaryType::String  ? std::string("string")
                    : t.className.empty()             ? std::string("object")
                                                      : t.className;
      Json items = Json::array();
      for (const nrbf::Value& e : g_.Slots(index)) items.push_back(Value(e, depth + 1));
      j["items"] = std::move(items);
      return j;
    }
    const ClassInfo& c = g_.classes[o.type];
    j["$class"] = Text(c.name);
    // The library once per class, on its first object.
    if (c.library >= 0 && !classShown_[o.type]) j["$library"] = Text(g_.libraries[c.library]);
    classShown_[o.type] = true;
    std::span<const nrbf::Value> slots = g_.Slots(index);
    // Appended, not looked up by key: a class of many members must not make this quadratic.
    auto& members = j.get_ref<Json::object_t&>();
    // Relies on the class having at least as many member names as the object has slots.
    for (size_t k = 0; k < slots.size(); ++k)
      members.emplace_back(c.memberNames[k], Value(slots[k], depth + 1));
    return j;
  }

  const Graph& g_;
  std::vector<bool> shown_;
  std::vector<bool> classShown_;
};

}  // namespace

nlohmann::ordered_json ToJson(const Graph& graph) {
  Json libraries = Json::array();
  for (const std::string& l : graph.libraries) libraries.push_back(Text(l));
  Dumper d(graph);
  Json j = Json::object();
  j["libraries"] = std::move(libraries);
  j["root"] = d.Value(graph.root, 0);
  return j;
}

}  // namespace sl::nrbf
