#include "game/scene/GameScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUI.h"
#include "game/core/LevelUPTracker.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/PlayerMovement.h"
#include "game/progression/PowerUpController.h"
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/SetBuilder.h"
#include "game/stages/StagesData.h"

namespace sl {
namespace {

using namespace widgets;

/// The level line: "LV. n", the experience bar and "SP: n", in one of the free level areas.
LevelUI& BuildLevelDisplay(SceneObject& area, const std::string& prefix) {
  LevelUI& ui = area.AddComponent<LevelUI>();
  ui.levelText = &Text(area, prefix + "levelText", At(0, 0.5f, 90, 0, 180, 80), "LV. 1", 44);
  ui.levelBar =
      &Bar(area, prefix + "levelBar", At(0.5f, 0.5f, 0, 0, 480, 36), palette::kBarBack, palette::kBarFill);
  ui.spText = &Text(area, prefix + "spText", At(1, 0.5f, -90, 0, 180, 80), "SP: 1", 44, palette::kMuted);
  return ui;
}

}  // namespace

void BuildGameScene(Scene& scene) {
  scene.BeginLoad();

  // The tank sits at the near end of the track. The set (camera rig, track, backgrounds and the
  // tank's model) goes around it; the game manager records the rig's pose to return the camera there.
  SceneObject& tankObject = scene.CreateObject("Tank");
  tankObject.SetTag("Player");
  tankObject.transform().SetPosition(SetPoses::kTankPosition);
  PlayerMovement& tank = tankObject.AddComponent<PlayerMovement>();
  tank.shieldRecoverReductionPercent = 1;
  SetObjects set = BuildSet(scene, &tankObject);

  SceneObject& gmObject = scene.CreateObject("GameManager");
  GameManager& gm = gmObject.AddComponent<GameManager>();
  gm.playerTank = set.paint;
  gmObject.AddComponent<LevelUPTracker>();

  SceneObject& spawnerObject = scene.CreateObject("SpawnWaves");
  SpawnWaves& spawner = spawnerObject.AddComponent<SpawnWaves>();
  StagesData& stages = scene.CreateObject("StagesData").AddComponent<StagesData>();
  scene.CreateObject("PowerUpController").AddComponent<PowerUpController>();

  SceneObject& flowObject = scene.CreateObject("FlowManager");
  FlowManager& flow = flowObject.AddComponent<FlowManager>();
  flow.spawnWaves = &spawner;
  flow.playTutorial = false;

  InterfaceObjects ui = BuildInterface(scene, gmObject);
  gm.tutorialPanel = ui.tutorialPanel;
  // The item catalogue comes with the items' content; until then the game holds none.

  if (ui.hudLevelArea) {
    BuildLevelDisplay(*ui.hudLevelArea, "hud_");
    TextLabel& levelUp = Text(*ui.hudLevelArea, "levelUpText", At(0.5f, 0, 0, -90, 600, 100), "LEVEL UP!", 64,
                              palette::kPrimary);
    tank.levelUpText = &levelUp.gameObject();
    levelUp.gameObject().SetActive(false);
    stages.baseclickText = &Text(*ui.hudLevelArea, "baseclickText", At(1, 0, -90, -90, 160, 70), "1", 40);
  }
  if (ui.menuLevelArea) BuildLevelDisplay(*ui.menuLevelArea, "menu_");

  scene.EndLoad();
}

}  // namespace sl
