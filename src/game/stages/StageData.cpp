/*
 * Converts stage records to and from an object graph; both directions walk Members, so they agree
 * on names and order.
 */
#include "game/stages/StageData.h"

#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/MemberReader.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "game/core/RecordMembers.h"
#include "game/core/SaveLibrary.h"

namespace sl {

nrbf::Graph ToGraph(const std::vector<StageData>& stages) {
  nrbf::Graph g;
  int32_t lib = g.Library(kSaveLibrary);
  auto size = static_cast<int32_t>(stages.size());
  nrbf::ListObjects list = nrbf::AddList(g, "StageData", lib, size, nrbf::ListShapeAfterAdds(size));
  g.root = nrbf::Value::ObjectAt(list.list);
  nrbf::ObjectBuilder b(g, "StageData", lib);
  for (int32_t k = 0; k < size; ++k) {
    b.Begin();
    Members(RecordWriter{b}, stages[k]);
    // The right side of an assignment runs first, so b.End() has finished the record before the
    // slot is looked up.
    g.Slots(list.items)[k] = nrbf::Value::ObjectAt(b.End());
  }
  return g;
}

bool FromGraph(const nrbf::Graph& g, std::vector<StageData>& out, nrbf::Error& error) {
  std::span<const nrbf::Value> items;
  if (!nrbf::ListItems(g, g.root, items, error)) return false;
  // Records gather here and reach `out` only after the last one reads well: a bad third record
  // discards the two before it too.
  std::vector<StageData> read;
  read.reserve(items.size());
  for (const nrbf::Value& v : items) {
    StageData s;
    nrbf::MemberReader r(g, v, "StageData", error);
    Members(RecordReader{r}, s);
    if (!r.ok()) return false;
    read.push_back(s);
  }
  out = std::move(read);
  return true;
}

}  // namespace sl
