#include "game/enemies/PoolReport.h"

#include "engine/scene/Prefab.h"
#include "game/enemies/PoolingManager.h"

namespace sl {

void ReportPool(Scene& /*scene*/, nlohmann::json& out) {
  const PoolingManager* pool = PoolingManager::instance;
  if (!pool) return;
  nlohmann::json p = nlohmann::json::object();
  // In the order the pools were configured, so the report reads the same every run.
  for (const PoolItem& item : pool->poolItems) {
    if (!item.poolObject) continue;
    p[item.poolObject->name] = {{"copies", pool->CopyCount(item.poolObject)},
                                {"active", pool->ActiveCount(item.poolObject)}};
  }
  out["pool"] = std::move(p);
}

}  // namespace sl
