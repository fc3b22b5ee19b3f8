#pragma once
// The progress record of one stage, member for member as the stage progress file stores it.
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/storage/nrbf/Error.h"
#include "engine/storage/nrbf/Graph.h"
#include "game/stages/StageStatus.h"

namespace sl {

struct StageData {
  int32_t id = 0;
  StageStatus status = StageStatus::LOCKED;
  bool destroyMeter = false;
  bool noDamage = false;
  bool complete = false;
  bool selected = false;

  bool operator==(const StageData&) const = default;
};

/// Every member of the record by its stored name, in file order: `v(name, member)` once each. The
/// file's writer and reader and the state report walk this list. R is the record, const or not.
template <class V, class R>
requires std::same_as<std::remove_const_t<R>, StageData>
void Members(V&& v, R& r) {
  v("id", r.id);
  v("status", r.status);
  v("destroyMeter", r.destroyMeter);
  v("noDamage", r.noDamage);
  v("complete", r.complete);
  v("selected", r.selected);
}

/// The stage progress file's graph: its root is a .NET List of StageData, in stage order.
nrbf::Graph ToGraph(const std::vector<StageData>& stages);
/// Replaces `out` with the records of a graph whose root is a list of StageData; members a record
/// lacks keep a new record's defaults. False with the error, and `out` untouched, otherwise.
bool FromGraph(const nrbf::Graph& graph, std::vector<StageData>& out, nrbf::Error& error);

}  // namespace sl
