#include "game/core/PlayerSaveData.h"

#include "engine/storage/nrbf/List.h"
#include "engine/storage/nrbf/MemberReader.h"
#include "engine/storage/nrbf/ObjectBuilder.h"
#include "game/core/SaveLibrary.h"

namespace sl {

nrbf::Graph ToGraph(const PlayerSaveData& p) {
  nrbf::Graph g;
  int32_t lib = g.Library(kSaveLibrary);
  int32_t size = static_cast<int32_t>(p.playerItems.size());
  nrbf::ObjectBuilder root(g, "PlayerSaveData", lib);
  root.Begin();
  root.String("p_Name", p.p_Name ? &*p.p_Name : nullptr);
  root.Int32("p_level", p.p_level);
  root.Int32("p_currentXP", p.p_currentXP);
  root.Int32("p_totalXP", p.p_totalXP);
  root.Int32("p_currentSP", p.p_currentSP);
  root.Int32("p_totalSP", p.p_totalSP);
  root.Int64("p_maxScore", p.p_maxScore);
  root.Int64("p_lastScore", p.p_lastScore);
  root.Int32("p_deaths", p.p_deaths);
  root.Single("damage", p.damage);
  root.Single("critical", p.critical);
  root.Single("cureshield", p.cureshield);
  root.Single("dps", p.dps);
  root.Single("firerate", p.firerate);
  root.Boolean("expqty", p.expqty);
  root.Single("movespeed", p.movespeed);
  root.Single("pierce", p.pierce);
  root.Single("powerup", p.powerup);
  root.Single("pushback", p.pushback);
  root.Boolean("shield", p.shield);
  root.Int32("selection", p.selection);
  root.Enum("currentColor", kCOLORTANKClass, static_cast<int32_t>(p.currentColor));
  nrbf::ListObjects list = nrbf::AddList(g, "ItemSave", lib, size, nrbf::ListShapeAfterAdds(size));
  root.Add("playerItems", nrbf::MemberType::SystemClass(g.ClassOf(list.list).name),
           nrbf::Value::ObjectAt(list.list));
  g.root = nrbf::Value::ObjectAt(root.End());

  nrbf::ObjectBuilder item(g, "ItemSave", lib);
  for (int32_t k = 0; k < size; ++k) {
    item.Begin();
    item.Int32("itemID", p.playerItems[k].itemID);
    item.Int32("itemQty", p.playerItems[k].itemQty);
    g.Slots(list.items)[k] = nrbf::Value::ObjectAt(item.End());
  }
  return g;
}

bool FromGraph(const nrbf::Graph& g, PlayerSaveData& result, nrbf::Error& error) {
  PlayerSaveData out = result;
  nrbf::MemberReader r(g, g.root, "PlayerSaveData", error);
  r.String("p_Name", out.p_Name);
  r.Int32("p_level", out.p_level);
  r.Int32("p_currentXP", out.p_currentXP);
  r.Int32("p_totalXP", out.p_totalXP);
  r.Int32("p_currentSP", out.p_currentSP);
  r.Int32("p_totalSP", out.p_totalSP);
  r.Int64("p_maxScore", out.p_maxScore);
  r.Int64("p_lastScore", out.p_lastScore);
  r.Int32("p_deaths", out.p_deaths);
  r.Single("damage", out.damage);
  r.Single("critical", out.critical);
  r.Single("cureshield", out.cureshield);
  r.Single("dps", out.dps);
  r.Single("firerate", out.firerate);
  r.Boolean("expqty", out.expqty);
  r.Single("movespeed", out.movespeed);
  r.Single("pierce", out.pierce);
  r.Single("powerup", out.powerup);
  r.Single("pushback", out.pushback);
  r.Boolean("shield", out.shield);
  r.Int32("selection", out.selection);
  r.Enum("currentColor", kCOLORTANKClass, out.currentColor);
  std::span<const nrbf::Value> items;
  bool found = false;
  if (!r.List("playerItems", items, found) || !r.ok()) return false;
  if (found) out.playerItems.clear();
  for (const nrbf::Value& v : items) {
    ItemSave s;
    nrbf::MemberReader e(g, v, "ItemSave", error);
    e.Int32("itemID", s.itemID);
    e.Int32("itemQty", s.itemQty);
    if (!e.ok()) return false;
    out.playerItems.push_back(s);
  }
  result = std::move(out);
  return true;
}

}  // namespace sl
