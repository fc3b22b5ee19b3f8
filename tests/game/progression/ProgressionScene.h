#pragma once
// The real game scene, with typed access to the progression parts: the skill tree manager, the
// skill buttons by skill id, the shop's tiles and bar, the bag's slots.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/progression/Item.h"
#include "game/progression/ItemHolder.h"
#include "game/progression/ItemInventory.h"
#include "game/progression/ShopManager.h"
#include "game/progression/ShopUIManager.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillButton.h"
#include "game/progression/SkillTreeManager.h"
#include "testkit/Game.h"

namespace sl::testkit {

class ProgressionHarness : public Game {
 public:
  ProgressionHarness();
  PlayerSaveData& profile() { return gm().playerData; }
  SkillTreeManager& skills() { return *SkillTreeManager::instance; }
  ShopManager& shop() { return *ShopManager::instance; }
  ShopUIManager& shopBar() { return *shop().shopUIManager; }

  /// The button of skill `id` (in either tree).
  SkillButton& Skill(int32_t id);
  /// Shows one tree's panel (as its list button would, without the panel change).
  void ShowTree(SkillType tree);
  /// Clicks skill `id`'s control once (the click goes through only while it is clickable).
  bool Click(int32_t id);
  /// The catalogue item of `id`.
  Item& ItemOf(int32_t id);
  ItemHolder& Tile(int32_t id);
  ItemInventory& Slot(const std::string& kind);
  /// The shop panel shown at once, its tiles registered.
  void OpenShop();
  /// The bag panel shown.
  void OpenBag();
  TextLabel& Label(const std::string& name);
};

}  // namespace sl::testkit
