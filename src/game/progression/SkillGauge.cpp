/*
 * Recomputes one tree's progress every frame: type picks the attack or the defense totals of the
 * skill tree manager, and 3 levels bought of 12 become the text "3/12" and a bar filled to 0.25.
 */
#include "game/progression/SkillGauge.h"

#include <string>

#include "engine/scene/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/SkillTreeManager.h"

namespace sl {

void SkillGauge::CheckWiring(WiringProblems& p) const {
  p.Require(displayCompletationText, "displayCompletationText");
  p.Require(completeBar, "completeBar");
}

void SkillGauge::Update() {
  // Cleared first so that the bar is empty when there is no manager; the text then keeps its last
  // value.
  if (completeBar) completeBar->fillAmount = 0;
  const SkillTreeManager* m = SkillTreeManager::instance;
  if (!m) return;
  const bool attack = type == SkillType::ATTACK;
  const int32_t bought = attack ? m->GetTotalPlayerAttackSkills() : m->GetTotalPlayerDefenseSkills();
  const int32_t offered = attack ? m->GetTotalAttackSkills() : m->GetTotalDefenseSkills();
  if (displayCompletationText)
    displayCompletationText->text = std::to_string(bought) + "/" + std::to_string(offered);
  // A tree with nothing on offer shows an empty bar instead of dividing by zero.
  if (completeBar && offered > 0)
    completeBar->fillAmount = static_cast<float>(bought) / static_cast<float>(offered);
}

}  // namespace sl
