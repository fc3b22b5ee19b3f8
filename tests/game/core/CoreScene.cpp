/*
 * Builds the small scene the core tests run on and finds its tank and spawner again for them.
 * Objects are created first and their components linked by hand, so a manager is linked only to
 * something that already exists. The harness runs the builder through a callback, and the lookups
 * search the current scene by the tag and name given here.
 */
#include "CoreScene.h"

namespace sl::testkit {

void BuildCoreScene(Scene& scene, CoreItems& items) {
  SceneObject& tankObject = scene.CreateObject("Tank");
  tankObject.SetTag("Player");
  auto& tank = tankObject.AddComponent<PlayerMovement>();
  // The recovery time is 30 s times this factor, so 1 keeps the full 30 s and 0.95 gives 28.5 s.
  tank.shieldRecoverReductionPercent = 1;
  tank.levelUpText = &scene.CreateObject("levelUpText", &tankObject);

  SceneObject& uiObject = scene.CreateObject("UIManager");
  auto& ui = uiObject.AddComponent<UIManager>();
  ui.pausePanel = &scene.CreateObject("pausePanel", &uiObject);
  ui.GameOverPanel = &scene.CreateObject("GameOverPanel", &uiObject);
  // The video offer counts down only while this panel is shown, so tests must activate it
  // themselves.
  ui.GameOverPanel->SetActive(false);
  ui.doubleExpText = &scene.CreateObject("doubleExpText", &uiObject);
  ui.dropPlusText = &scene.CreateObject("dropPlusText", &uiObject);
  ui.videoFillBar = &scene.CreateObject("videoFillBar", ui.GameOverPanel).AddComponent<Image>();
  ui.videoContinueButton =
      &scene.CreateObject("videoContinueButton", ui.GameOverPanel).AddComponent<Button>();
  ui.videoText = &scene.CreateObject("videoText", ui.GameOverPanel);
  ui.videoContinueIcon = &scene.CreateObject("videoContinueIcon", ui.GameOverPanel);

  SceneObject& run = scene.CreateObject("StageProgressManager");
  run.AddComponent<StageProgressManager>().progressBar =
      &scene.CreateObject("progressBar", &run).AddComponent<Image>();

  SceneObject& stages = scene.CreateObject("StagesData");
  stages.AddComponent<StagesData>().baseclickText =
      &scene.CreateObject("baseclickText", &stages).AddComponent<TextLabel>();

  SceneObject& spawner = scene.CreateObject("SpawnWaves");
  auto& spawnWaves = spawner.AddComponent<SpawnWaves>();

  SceneObject& gmObject = scene.CreateObject("GameManager");
  auto& gm = gmObject.AddComponent<GameManager>();
  gmObject.AddComponent<LevelUPTracker>();
  gm.tutorialPanel = &scene.CreateObject("tutorialPanel", &uiObject);
  // The manager gets pointers into `items`, so a quantity changed through the harness is the one
  // the game sees.
  for (Item& item : items.items) gm.items.push_back(&item);

  SceneObject& flowObject = scene.CreateObject("FlowManager");
  flowObject.AddComponent<FlowManager>().spawnWaves = &spawnWaves;

  SceneObject& levelUiObject = scene.CreateObject("LevelUI", &uiObject);
  auto& levelUi = levelUiObject.AddComponent<LevelUI>();
  levelUi.levelText = &scene.CreateObject("levelText", &levelUiObject).AddComponent<TextLabel>();
  levelUi.spText = &scene.CreateObject("spText", &levelUiObject).AddComponent<TextLabel>();
  levelUi.levelBar = &scene.CreateObject("levelBar", &levelUiObject).AddComponent<Image>();
}

// The callback holds `this`, so the harness has to stay at its address. `items_` is declared
// before `harness_` and therefore exists when the scene is built.
CoreHarness::CoreHarness()
    : harness_(HarnessOptions{.build = [this](Scene& scene) { BuildCoreScene(scene, items_); }}) {}

PlayerMovement& CoreHarness::tank() { return *scene().FindWithTag("Player")->GetComponent<PlayerMovement>(); }

SpawnWaves& CoreHarness::spawner() { return *scene().FindByName("SpawnWaves")->GetComponent<SpawnWaves>(); }

}  // namespace sl::testkit
