/*
 * Builds and searches an object graph kept in flat vectors whose entries refer to one another by
 * index. Adding an object or array appends a run of slots to the shared values vector, and Slots
 * then hands out that run for filling. Indexes stay good as the graph grows, but an add can move
 * the vectors, so spans from Slots and pointers from Member must be taken again after it.
 */
#include "engine/storage/nrbf/Graph.h"

namespace sl::nrbf {

void Graph::Clear() {
  libraries.clear();
  classes.clear();
  elementTypes.clear();
  objects.clear();
  values.clear();
  strings.clear();
  root = Value();
}

// The search comes first, so a name already in the list keeps its index.
int32_t Graph::Library(std::string_view name) {
  for (size_t i = 0; i < libraries.size(); ++i)
    if (libraries[i] == name) return static_cast<int32_t>(i);
  libraries.emplace_back(name);
  return static_cast<int32_t>(libraries.size() - 1);
}

int32_t Graph::AddClass(ClassInfo info) {
  classes.push_back(std::move(info));
  return static_cast<int32_t>(classes.size() - 1);
}

int32_t Graph::FindClass(std::string_view name, int32_t library) const {
  for (size_t i = 0; i < classes.size(); ++i)
    if (classes[i].name == name && classes[i].library == library) return static_cast<int32_t>(i);
  return -1;
}

// cls must be a valid class index, since the slot count is read from that layout. With 10 values
// stored, a class of 3 members gets first 10 and count 3, and values grows to 13.
int32_t Graph::AddObject(int32_t cls, bool inPlace) {
  Object o;
  o.kind = ObjectKind::Class;
  o.inPlace = inPlace;
  o.type = cls;
  o.first = static_cast<uint32_t>(values.size());
  o.count = static_cast<uint32_t>(classes[cls].memberNames.size());
  values.resize(values.size() + o.count);
  objects.push_back(o);
  return static_cast<int32_t>(objects.size() - 1);
}

int32_t Graph::AddArray(MemberType elementType, uint32_t length) {
  Object o;
  o.kind = ObjectKind::Array;
  // Only the last entry is compared: a file of many arrays must not make adding them quadratic.
  int32_t type = -1;
  // Types A, A, B, A in a row thus give three entries, A, B, A.
  if (!elementTypes.empty() && elementTypes.back() == elementType)
    type = static_cast<int32_t>(elementTypes.size() - 1);
  if (type < 0) {
    elementTypes.push_back(std::move(elementType));
    type = static_cast<int32_t>(elementTypes.size() - 1);
  }
  o.type = type;
  o.first = static_cast<uint32_t>(values.size());
  o.count = length;
  values.resize(values.size() + length);
  objects.push_back(o);
  return static_cast<int32_t>(objects.size() - 1);
}

Value Graph::AddString(std::string text) {
  strings.push_back(std::move(text));
  return Value::StringAt(static_cast<int32_t>(strings.size() - 1));
}

std::span<Value> Graph::Slots(int32_t object) {
  const Object& o = objects[object];
  return std::span<Value>(values).subspan(o.first, o.count);
}

std::span<const Value> Graph::Slots(int32_t object) const {
  const Object& o = objects[object];
  return std::span<const Value>(values).subspan(o.first, o.count);
}

// The kind is tested first because index names an object only in an object value; in a string
// value it points into strings.
bool Graph::IsClassObject(const Value& v) const {
  return v.kind == ValueKind::Object && objects[v.index].kind == ObjectKind::Class;
}

const Value* Graph::Member(int32_t object, std::string_view name) const {
  const Object& o = objects[object];
  if (o.kind != ObjectKind::Class) return nullptr;
  const ClassInfo& c = classes[o.type];
  // The second bound keeps the lookup inside this object's own run, even if its class has more
  // names than it has slots.
  for (size_t i = 0; i < c.memberNames.size() && i < o.count; ++i)
    if (c.memberNames[i] == name) return &values[o.first + i];
  return nullptr;
}

std::string_view Graph::Text(const Value& v) const {
  if (v.kind != ValueKind::String) return {};
  return strings[v.index];
}

}  // namespace sl::nrbf
