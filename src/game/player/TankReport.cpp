/*
 * Writes the tank's current state into the JSON report under one key and changes nothing in the
 * game. The fixed fields come first, then a flag for each power-up kind, then the damage per hit
 * if the stage data exists.
 */
#include "game/player/TankReport.h"

#include "engine/automation/StateJson.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/PowerUpKinds.h"
#include "game/stages/StagesData.h"

namespace sl {

void ReportTank(Scene& scene, nlohmann::json& out) {
  SceneObject* o = scene.FindWithTag("Player");
  const PlayerMovement* t = o ? o->GetComponent<PlayerMovement>() : nullptr;
  // Without a tank in the scene the report has no such key at all, so a reader must test for it.
  if (!t) return;
  const Vec3 p = o->transform().position();
  out["tank"] = {
      {"x", StateNumber(p.x)},
      {"z", StateNumber(p.z)},
      {"lane", t->Lane()},
      {"rolling", t->rolling},
      {"jumping", t->jumping},
      {"flicking", t->flicking},
      {"rollReady", t->rollReady()},
      {"vulnerable", t->vulnerable},
      {"died", t->died},
      {"life", t->life},
      {"shield", t->shield},
      {"shieldValue", StateNumber(t->shieldValue)},
      // The play values the skills raise.
      {"delayBetweenShots", StateNumber(t->delayBetweenShots)},
      {"rollSpeed", StateNumber(t->rollSpeed)},
      {"pushback", StateNumber(t->pushback)},
      {"infect", StateNumber(t->infect)},
      {"critical", StateNumber(t->critical)},
      {"pierce", StateNumber(t->pierce)},
      {"shieldRecoverReductionPercent", StateNumber(t->shieldRecoverReductionPercent)},
  };
  // Has to follow the assignment above, which replaces the whole object. Each kind carries a
  // pointer to its PlayerMovement flag, so a new table entry appears here without a change.
  for (const PowerUpKind& kind : kPowerUpKinds) out["tank"][std::string(kind.flagName)] = t->*kind.flag;
  // Damage per hit, as the last spawner step computed it from the damage skill.
  if (const StagesData* stages = StagesData::instance)
    out["tank"]["damagePerHit"] = StateNumber(stages->baseClick);
}

}  // namespace sl
