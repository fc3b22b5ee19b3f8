/*
 * Builds one JSON object from the fields of the scene's PowerUpController and the flags on its
 * tank, changing neither. The power's name comes from the flags but the time left from the
 * controller's clock, so the two can differ: outside play the flags are cleared while the clock is
 * kept, giving a null power with time remaining.
 */
#include "game/progression/PowerUpReport.h"

#include <string>

#include "engine/automation/StateJson.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/PowerUp.h"
#include "game/progression/PowerUpController.h"
#include "game/progression/PowerUpKinds.h"

namespace sl {
namespace {

using json = nlohmann::json;

/// The kind whose flag is set on the tank (the first, should several be), or null.
json PowerInForce(const PlayerMovement* t) {
  if (!t) return nullptr;
  for (const PowerUpKind& kind : kPowerUpKinds)
    if (t->*kind.flag) return std::string(kind.name);
  return nullptr;
}

}  // namespace

void ReportPowerUps(Scene& scene, json& out) {
  const PowerUpController* c = scene.FindObjectOfType<PowerUpController>();
  // Without a controller, `out` gets no "powerUps" key at all.
  if (!c) return;
  json pickups = json::array();
  for (const SceneObject* o : c->pwrUpsList) {
    const PowerUp* p = o ? o->GetComponent<PowerUp>() : nullptr;
    if (!p) continue;
    const Vec3 at = o->transform().position();
    pickups.push_back({{"type", std::string(PowerUpTypeName(p->type))},
                       {"x", StateNumber(at.x)},
                       {"z", StateNumber(at.z)}});
  }
  out["powerUps"] = {
      {"pickups", std::move(pickups)},
      {"power", PowerInForce(c->player)},
      {"timeLeft", StateNumber(c->startUse ? PowerUpController::kPowerSeconds - c->timerUse : 0.0f)},
      {"startUse", c->startUse},
      {"timer", StateNumber(c->timer)},
      {"spawnInterval", StateNumber(c->spawnInterval)},
      {"fill", c->fillBar ? StateNumber(c->fillBar->fillAmount) : json(nullptr)},
      {"barShown", Shown(c->powerUPbar)},
      {"jumpShown", Shown(c->jumpButton)}};
}

}  // namespace sl
