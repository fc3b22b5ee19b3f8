/*
 * Converts the player profile to and from an object graph. Both directions walk the fields through
 * Members, with a Writer or Reader that treats the item list apart from the other fields: ToGraph
 * adds the items once the root is complete, and FromGraph reads them after the root's other
 * members.
 */
#include "game/core/PlayerSaveData.h"

#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/MemberReader.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "game/core/RecordMembers.h"
#include "game/core/SaveLibrary.h"

namespace sl {

namespace {

// The item list is a .NET List whose items are written after the root (see ToGraph).
struct Writer : RecordWriter {
  nrbf::Graph* g = nullptr;
  int32_t lib = 0;
  // Points at ToGraph's local, because the const call operator can hand the new list back only
  // through a pointer.
  nrbf::ListObjects* list = nullptr;
  using RecordWriter::operator();
  void operator()(std::string_view name, const std::vector<ItemSave>& items) const {
    int32_t size = static_cast<int32_t>(items.size());
    *list = nrbf::AddList(*g, "ItemSave", lib, size, nrbf::ListShapeAfterAdds(size));
    o.Add(name, nrbf::MemberType::SystemClass(g->ClassOf(list->list).name),
          nrbf::Value::ObjectAt(list->list));
  }
};

// The item list is read after the other members (see FromGraph).
struct Reader : RecordReader {
  using RecordReader::operator();
  void operator()(std::string_view, std::vector<ItemSave>&) const {}
};

}  // namespace

nrbf::Graph ToGraph(const PlayerSaveData& p) {
  nrbf::Graph g;
  int32_t lib = g.Library(kSaveLibrary);
  nrbf::ListObjects list{};
  nrbf::ObjectBuilder root(g, "PlayerSaveData", lib);
  root.Begin();
  Members(Writer{{root}, &g, lib, &list}, p);
  g.root = nrbf::Value::ObjectAt(root.End());

  nrbf::ObjectBuilder item(g, "ItemSave", lib);
  for (size_t k = 0; k < p.playerItems.size(); ++k) {
    item.Begin();
    Members(RecordWriter{item}, p.playerItems[k]);
    // Fills the slot reserved while the root was written; with two items, slots 0 and 1 get theirs
    // here.
    g.Slots(list.items)[k] = nrbf::Value::ObjectAt(item.End());
  }
  return g;
}

bool FromGraph(const nrbf::Graph& g, PlayerSaveData& result, nrbf::Error& error) {
  // Work happens on a copy, so a failure at any member or item leaves the caller's profile
  // untouched.
  PlayerSaveData out = result;
  nrbf::MemberReader r(g, g.root, "PlayerSaveData", error);
  Members(Reader{{r}}, out);
  std::span<const nrbf::Value> items;
  bool found = false;
  if (!r.List("playerItems", items, found) || !r.ok()) return false;
  // A graph without the list keeps the items the caller passed in; a list that is present, even
  // empty, replaces them.
  if (found) out.playerItems.clear();
  for (const nrbf::Value& v : items) {
    ItemSave s;
    nrbf::MemberReader e(g, v, "ItemSave", error);
    Members(RecordReader{e}, s);
    if (!e.ok()) return false;
    out.playerItems.push_back(s);
  }
  result = std::move(out);
  return true;
}

void SetBaseValues(PlayerSaveData& d) {
  PlayerSaveData base;
  base.selection = d.selection;
  d = std::move(base);
}

}  // namespace sl
