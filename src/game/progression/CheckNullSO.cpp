/*
 * Climbs from the parent object upwards to the nearest SkillButton once, then every frame shows
 * the warning while that button is missing or has no skill.
 */
#include "game/progression/CheckNullSO.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/progression/SkillButton.h"

namespace sl {

void CheckNullSO::Awake() {
  for (SceneObject* o = gameObject().parent(); o && !skillButton; o = o->parent())
    skillButton = o->GetComponent<SkillButton>();
}

void CheckNullSO::Update() { SetShown(nullText, !skillButton || !skillButton->skill); }

void CheckNullSO::CheckWiring(WiringProblems& p) const { p.Require(nullText, "nullText"); }

}  // namespace sl
