/*
 * Copies the live skill state into JSON without changing it. ReportSkills writes the record and
 * totals, then has Tree describe the buttons of each list. With no skill tree manager `out` is
 * left untouched; with no game manager just the two point fields are missing.
 */
#include "game/progression/SkillsReport.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillButton.h"
#include "game/progression/SkillTreeManager.h"

namespace sl {
namespace {

using json = nlohmann::json;

json Tree(const std::vector<SkillButton*>& buttons) {
  json list = json::array();
  for (const SkillButton* b : buttons) {
    json e = json::object();
    e["object"] = b->gameObject().name();
    if (b->skill) {
      e["skillID"] = b->skill->skillID;
      e["skillName"] = b->skill->skillName;
      e["effect"] = std::string(SkillEffectName(b->skill->effect));
      e["qty"] = b->skill->qty;
    } else {
      // An explicit null keeps the key present, so a button without a skill can be told apart.
      e["skillID"] = nullptr;
    }
    e["treeFirst"] = b->treeFirst;
    e["available"] = b->available;
    e["purchased"] = b->purchased;
    // Also false while the button's control has not been found yet.
    e["clickable"] = b->button != nullptr && b->button->interactable;
    json to = json::array();
    // Empty links and links to buttons without a skill are left out, so this list can be shorter
    // than `to`.
    for (const SkillButton* next : b->to)
      if (next && next->skill) to.push_back(next->skill->skillID);
    e["to"] = std::move(to);
    list.push_back(std::move(e));
  }
  return list;
}

}  // namespace

void ReportSkills(Scene& /*scene*/, json& out) {
  const SkillTreeManager* m = SkillTreeManager::instance;
  if (!m) return;
  json s = json::object();
  json owned = json::array();
  for (const OwnedSkill& o : m->playerSkills.ownedSkills) {
    json entry = json::object();
    Members([&entry](const char* name, int32_t v) { entry[name] = v; }, o);
    owned.push_back(std::move(entry));
  }
  s["owned"] = std::move(owned);
  // Counts owned levels whose skill has a button in this tree, so an owned id with no button
  // appears under `owned` but in neither total.
  s["attackBought"] = m->GetTotalPlayerAttackSkills();
  s["attackOffered"] = m->GetTotalAttackSkills();
  s["defenseBought"] = m->GetTotalPlayerDefenseSkills();
  s["defenseOffered"] = m->GetTotalDefenseSkills();
  if (const GameManager* gm = GameManager::instance) {
    s["points"] = gm->playerData.p_currentSP;
    s["infiniteSkillPoints"] = gm->infiniteSkillPoints;
  }
  s["attack"] = Tree(m->attackSkills);
  s["defense"] = Tree(m->defenseSkills);
  out["skills"] = std::move(s);
}

}  // namespace sl
