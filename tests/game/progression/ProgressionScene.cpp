/*
 * Finds the live objects of the game scene for the progression tests and opens the panels they
 * need. Skills and items are searched by id in the managers' lists; a missing one fails the test
 * and gives back the first entry, so that list must not be empty. Tiles, slots and labels are
 * found by object name and must exist. Panels are switched on directly, then frames run so their
 * contents can set themselves up.
 */
#include "ProgressionScene.h"

#include <gtest/gtest.h>

#include "game/presentation/UIManager.h"

namespace sl::testkit {

ProgressionHarness::ProgressionHarness() {
  Frames(2);  // the managers' Start has run: the trees are built
}

SkillButton& ProgressionHarness::Skill(int32_t id) {
  for (const auto* tree : {&skills().attackSkills, &skills().defenseSkills})
    for (SkillButton* b : *tree)
      if (b->skill && b->skill->skillID == id) return *b;
  ADD_FAILURE() << "no skill button for id " << id;
  return *skills().attackSkills.front();
}

void ProgressionHarness::ShowTree(SkillType tree) {
  UIManager& ui = *UIManager::instance;
  (tree == SkillType::ATTACK ? ui.attackSkillTreePanel : ui.defenseSkillTreePanel)->SetActive(true);
}

// A skill button without a control gives false instead of stopping the test.
bool ProgressionHarness::Click(int32_t id) { return Skill(id).button && Skill(id).button->Click(); }

Item& ProgressionHarness::ItemOf(int32_t id) {
  for (Item* item : gm().items)
    if (item->ID == id) return *item;
  ADD_FAILURE() << "no item " << id;
  return *gm().items.front();
}

ItemHolder& ProgressionHarness::Tile(int32_t id) {
  return *scene().FindByName("shopItem_" + std::to_string(id))->GetComponent<ItemHolder>();
}

ItemInventory& ProgressionHarness::Slot(const std::string& kind) {
  return *scene().FindByName("bagSlot_" + kind)->GetComponent<ItemInventory>();
}

void ProgressionHarness::OpenShop() {
  UIManager::instance->ShopPanel->SetActive(true);
  Frames(2);
}

void ProgressionHarness::OpenBag() {
  UIManager::instance->inventoryPanel->SetActive(true);
  Frames(1);
}

TextLabel& ProgressionHarness::Label(const std::string& name) {
  return *scene().FindByName(name)->GetComponent<TextLabel>();
}

}  // namespace sl::testkit
