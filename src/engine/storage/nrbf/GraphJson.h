#pragma once
// A graph as JSON for people: class names, members in order, values. Objects appear in full where
// they are first reached from the root, later as {"$ref": id}; nesting is cut at a fixed depth.
#include <nlohmann/json.hpp>

#include "engine/storage/nrbf/Graph.h"

namespace sl::nrbf {

/// {"libraries": [...], "root": value}. Non-finite floats are shown as the strings "NaN",
/// "Infinity" and "-Infinity". Texts are as the file has them, not always valid UTF-8: dump with
/// nlohmann::json::error_handler_t::replace.
nlohmann::ordered_json ToJson(const Graph& graph);

}  // namespace sl::nrbf
