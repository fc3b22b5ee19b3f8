/*
 * Builds generic lists in a graph and reads them back. AddList finds or adds the list's class,
 * then adds the list object and its items array and links the two, leaving the elements to the
 * caller. ListItems goes the other way, checking each link before it hands out a span over the
 * used slots; that span points into the graph's values and lasts only until they move.
 */
#include "engine/storage/nrbf/List.h"

namespace sl::nrbf {

ListShape ListShapeAfterAdds(int32_t count) {
  ListShape s;
  s.version = count;
  if (count > 0) {
    // A count of 5 goes from 4 to 8, while a count of 4 stays at 4. At 2^30 another doubling would
    // overflow, so the capacity goes to INT32_MAX instead.
    s.capacity = 4;
    while (s.capacity < count) s.capacity = s.capacity > (INT32_MAX / 2) ? INT32_MAX : s.capacity * 2;
  }
  return s;
}

std::string ListTypeName(std::string_view elementClass, std::string_view libraryName) {
  std::string name = "System.Collections.Generic.List`1[[";
  name += elementClass;
  name += ", ";
  name += libraryName;
  name += "]]";
  return name;
}

ListObjects AddList(Graph& g, std::string_view elementClass, int32_t library, int32_t size, ListShape shape) {
  std::string listName = ListTypeName(elementClass, g.libraries[library]);
  // Looked up under -1 as a system class. The element's library is part of the name, which keeps
  // equally named elements of two libraries apart.
  int32_t cls = g.FindClass(listName, -1);
  if (cls < 0) {
    ClassInfo info;
    info.name = std::move(listName);
    info.library = -1;
    info.memberNames = {"_items", "_size", "_version"};
    info.memberTypes = {MemberType::Class(std::string(elementClass) + "[]", library),
                        MemberType::Primitive(PrimitiveType::Int32),
                        MemberType::Primitive(PrimitiveType::Int32)};
    cls = g.AddClass(std::move(info));
  }
  ListObjects r;
  r.list = g.AddObject(cls);
  // A capacity below size is raised to it: size 6 with capacity 4 gives 6 slots.
  r.items = g.AddArray(MemberType::Class(std::string(elementClass), library),
                       static_cast<uint32_t>(shape.capacity < size ? size : shape.capacity));
  // Taken only after AddArray, which grows values and could leave an earlier span dangling.
  std::span<Value> members = g.Slots(r.list);
  members[0] = Value::ObjectAt(r.items);
  members[1] = Value::Int32(size);
  members[2] = Value::Int32(shape.version);
  return r;
}

bool ListItems(const Graph& g, const Value& list, std::span<const Value>& items, Error& error) {
  items = {};
  if (!g.IsClassObject(list)) {
    error = Error{"expected a list object", list.offset};
    return false;
  }
  const Value* array = g.Member(list.index, "_items");
  const Value* size = g.Member(list.index, "_size");
  const Object& o = g.objects[list.index];
  if (!array || !size || !size->Is(PrimitiveType::Int32)) {
    error = Error{"list " + g.classes[o.type].name + " lacks _items or an Int32 _size", o.offset};
    return false;
  }
  if (array->IsNull() && size->i == 0) return true;
  if (array->kind != ValueKind::Object || g.objects[array->index].kind != ObjectKind::Array) {
    error = Error{"list _items is not an array", array->offset};
    return false;
  }
  std::span<const Value> slots = g.Slots(array->index);
  // With 8 slots, sizes 0 to 8 pass, while -1 and 9 are refused.
  if (size->i < 0 || static_cast<uint64_t>(size->i) > slots.size()) {
    error = Error{"list _size " + std::to_string(size->i) + " does not fit its " +
                      std::to_string(slots.size()) + " items",
                  size->offset};
    return false;
  }
  items = slots.first(static_cast<size_t>(size->i));
  return true;
}

}  // namespace sl::nrbf
