#pragma once
// The .NET generic list (System.Collections.Generic.List`1) in a graph: a system class with the
// members "_items" (an array whose length is the capacity), "_size" and "_version".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/storage/nrbf/Error.h"
#include "engine/storage/nrbf/Graph.h"

namespace sl::nrbf {

struct ListShape {
  int32_t capacity = 0;
  int32_t version = 0;
};

/// Capacity and change counter of a .NET list made empty and then given `count` elements by Add
/// (capacity 0, then 4, doubling as it fills).
ListShape ListShapeAfterAdds(int32_t count);

/// The list type's name as .NET writes it: List`1[[Element, Library]].
std::string ListTypeName(std::string_view elementClass, std::string_view libraryName);

struct ListObjects {
  int32_t list = -1;   // the list object; refer to it with Value::ObjectAt(list)
  int32_t items = -1;  // its "_items" array: put the elements in its first slots
};

/// Adds a list of objects of class `elementClass` from `library`, with `size` elements; the
/// remaining capacity stays null.
ListObjects AddList(Graph& graph, std::string_view elementClass, int32_t library, int32_t size,
                    ListShape shape);

/// The elements of a list value (the first "_size" slots of "_items"). Errors when `list` is not a
/// list object or its size does not fit its items.
bool ListItems(const Graph& graph, const Value& list, std::span<const Value>& items, Error& error);

}  // namespace sl::nrbf
