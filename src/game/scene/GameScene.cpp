#include "game/scene/GameScene.h"

#include <array>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUPTracker.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/MenuStage.h"
#include "game/presentation/SaveNotice.h"
#include "game/progression/ItemCatalogue.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/scene/ExtrasBuilder.h"
#include "game/scene/FeedbackBuilder.h"
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/PlayerBuilder.h"
#include "game/scene/PowerUpBuilder.h"
#include "game/scene/PresentationBuilder.h"
#include "game/scene/ProgressionBuilder.h"
#include "game/scene/SetBuilder.h"
#include "game/scene/StageRunBuilder.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StagesData.h"

namespace sl {
namespace {

// The tank sits at the near end of the track. The set (camera rig, track, backgrounds and the
// tank's model) goes around it.
void BuildTank(SceneParts& p) {
  p.tankObject = &p.scene.CreateObject("Tank");
  p.tankObject->SetTag("Player");
  p.tankObject->transform().SetPosition(SetPoses::kTankPosition);
  p.tank = &p.tankObject->AddComponent<PlayerMovement>();
  p.tank->shieldRecoverReductionPercent = 1;
  // Comes last because the set is given the finished tank object; BuildManagers later takes the
  // paint from the result.
  p.set = BuildSet(p.scene, p.tankObject);
}

// The game manager records the rig's pose to return the camera there.
void BuildManagers(SceneParts& p) {
  p.gameManagerObject = &p.scene.CreateObject("GameManager");
  p.gameManager = &p.gameManagerObject->AddComponent<GameManager>();
  p.gameManager->playerTank = p.set.paint;
  // The catalogue must be in place before the game manager wakes: its profile load fills it.
  auto& catalogue = p.gameManagerObject->AddComponent<ItemCatalogue>();
  catalogue.Load(p.scene.storage());
  p.gameManager->items = catalogue.Items();
  // The designers' table; the component's own default stays when the file has a fault.
  p.gameManagerObject->AddComponent<LevelUPTracker>().Load(p.scene.storage());

  p.spawner = &p.scene.CreateObject("SpawnWaves").AddComponent<SpawnWaves>();
  p.stages = &p.scene.CreateObject("StagesData").AddComponent<StagesData>();

  p.flow = &p.scene.CreateObject("FlowManager").AddComponent<FlowManager>();
  p.flow->spawnWaves = p.spawner;
  auto& menuStage = p.scene.CreateObject("MenuStage").AddComponent<MenuStage>();
  menuStage.tank = p.tank;
  menuStage.sky = p.set.background;
  p.flow->menuStage = &menuStage;
  p.flow->playTutorial = false;
}

void BuildUi(SceneParts& p) {
  p.ui = BuildInterface(p.scene, *p.gameManagerObject);
  p.gameManager->tutorialPanel = p.ui.tutorial.panel;
}

/// The level lines go on the HUD and the main menu once the tank and the stages exist.
void BuildLevelDisplays(SceneParts& p) {
  screens::FillHudLevel(p);
  screens::FillMainMenuLevel(p);
}

// Last on the canvas, so that it shows over every screen.
void BuildSaveNoticeOnTop(SceneParts& p) {
  if (p.ui.canvas) BuildSaveNotice(*p.ui.canvas);
}

constexpr std::array kGameSceneBuilders{
    SceneBuilder{"tank and set", BuildTank},
    SceneBuilder{"pool", BuildPool},
    SceneBuilder{"tank parts", BuildTankParts},
    SceneBuilder{"managers", BuildManagers},
    SceneBuilder{"interface", BuildUi},
    SceneBuilder{"enemies", BuildEnemies},
    SceneBuilder{"sounds", BuildSounds},
    SceneBuilder{"sound settings", BuildSoundSettings},
    SceneBuilder{"stage select list", screens::FillStageSelectList},
    SceneBuilder{"stage run set", BuildStageRunSet},
    SceneBuilder{"level displays", BuildLevelDisplays},
    SceneBuilder{"paint schemes", screens::FillPaint},
    SceneBuilder{"videos and analytics", BuildServices},
    SceneBuilder{"progression", BuildProgression},
    SceneBuilder{"power-ups", BuildPowerUps},
    SceneBuilder{"camera and light effects", BuildPresentationEffects},
    SceneBuilder{"hit feedback", BuildFeedback},
    SceneBuilder{"save notice", BuildSaveNoticeOnTop},
};

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it or cut a prefix from
// it.
std::span<const SceneBuilder> GameSceneBuilders() { return kGameSceneBuilders; }

// The parts refer to the scene they were made from, so the scene must outlive the returned value.
SceneParts BuildScene(Scene& scene, std::span<const SceneBuilder> builders) {
  SceneParts parts(scene);
  scene.BeginLoad();
  for (const SceneBuilder& b : builders) b.build(parts);
  // Must follow the last builder: fields such as the game manager's tutorial panel are filled by a
  // later builder than the one that creates the component.
  scene.EndLoad();
  return parts;
}

void BuildGameScene(Scene& scene) { BuildScene(scene, GameSceneBuilders()); }

}  // namespace sl
