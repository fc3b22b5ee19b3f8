#pragma once
// The game's own scene for tests of its core (managers, tank, the interface they drive), on a
// content folder whose item catalogue holds one item per effect, ids 10..13, none held, so that
// a test knows every quantity it starts from. Tests reach every part through the game's parts.
#include <filesystem>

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
#include "testkit/Game.h"
#include "testkit/TempDir.h"

namespace sl::testkit {

/// The repository's content with the item catalogue above in place of the designers' one.
class CoreContent {
 public:
  CoreContent();
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  TempDir dir_;
};

/// The game on the core content, with typed access to its parts after each (re)start.
class CoreHarness : private CoreContent, public Game {
 public:
  CoreHarness();
  SceneHarness& harness() { return h(); }

  /// The catalogue item of that effect (the first, as the catalogue holds one of each).
  Item& item(ItemEffect effect);

  UIManager& ui() { return *UIManager::instance; }
  StageProgressManager& stageRun() { return *scene().FindObjectOfType<StageProgressManager>(); }
  SpawnWaves& spawner() { return *parts().spawner; }
  /// The main menu's level line.
  LevelUI& levelUi() { return *parts().ui.menu.levelArea->GetComponent<LevelUI>(); }
  float timeScale() { return scene().time().timeScale(); }
};

}  // namespace sl::testkit
