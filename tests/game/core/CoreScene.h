#pragma once
// A small scene with the game core's managers, the tank and the few interface elements they drive,
// built the way the scene builder fills editor fields. Tests reach every part through `parts()`.
#include <array>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUI.h"
#include "game/core/LevelUPTracker.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Item.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StagesData.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {

/// Four catalogue items, one per effect, ids 10..13; they outlive the scenes that point at them.
struct CoreItems {
  std::array<Item, 4> items{{
      {.ID = 10, .itemQty = 0, .effect = ItemEffect::CONTINUE},
      {.ID = 11, .itemQty = 0, .effect = ItemEffect::DROP_UP},
      {.ID = 12, .itemQty = 0, .effect = ItemEffect::BONUS_EXP},
      {.ID = 13, .itemQty = 0, .effect = ItemEffect::REMOVE_ADS},
  }};
  Item& Of(ItemEffect e) { return items[static_cast<size_t>(e)]; }
};

/// Fills `scene` with the core managers; `items` supplies the catalogue.
void BuildCoreScene(Scene& scene, CoreItems& items);

/// A harness on the core scene, with typed access to its parts after each (re)start.
class CoreHarness {
 public:
  CoreHarness();
  SceneHarness& harness() { return harness_; }
  Scene& scene() { return harness_.scene(); }
  CoreItems& items() { return items_; }

  GameManager& gm() { return *GameManager::instance; }
  FlowManager& flow() { return *FlowManager::instance; }
  UIManager& ui() { return *UIManager::instance; }
  PlayerMovement& tank();
  StageProgressManager& stageRun() { return *scene().FindObjectOfType<StageProgressManager>(); }
  SpawnWaves& spawner();
  LevelUI& levelUi() { return *scene().FindObjectOfType<LevelUI>(); }
  float timeScale() { return scene().time().timeScale(); }

  void Seconds(float s) { harness_.Seconds(s); }
  void Frames(int n) { harness_.Frames(n); }
  /// Quit (the quit save runs) and start again on the same data folder.
  void Restart() { harness_.Restart(); }

 private:
  CoreItems items_;
  SceneHarness harness_;
};

}  // namespace sl::testkit
