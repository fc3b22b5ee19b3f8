#include "ScreensScene.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/core/FlowManager.h"
#include "game/core/LevelUPTracker.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/PlayerMovement.h"

namespace sl::testkit {

namespace {
void BuildScreensScene(Scene& scene, InterfaceObjects& out) {
  SceneObject& tankObject = scene.CreateObject("Tank");
  tankObject.SetTag("Player");
  tankObject.AddComponent<PlayerMovement>();

  SceneObject& spawner = scene.CreateObject("SpawnWaves");
  auto& spawnWaves = spawner.AddComponent<SpawnWaves>();

  SceneObject& gmObject = scene.CreateObject("GameManager");
  auto& gm = gmObject.AddComponent<GameManager>();
  gmObject.AddComponent<LevelUPTracker>();
  scene.CreateObject("FlowManager").AddComponent<FlowManager>().spawnWaves = &spawnWaves;

  out = BuildInterface(scene, gmObject);
  gm.tutorialPanel = out.tutorial.panel;
}
}  // namespace

ScreensHarness::ScreensHarness()
    : harness_(HarnessOptions{.build = [this](Scene& scene) { BuildScreensScene(scene, objects_); },
                              .contentDir = {}}) {}

SceneObject& ScreensHarness::Find(const std::string& name) {
  SceneObject* object = scene().FindByName(name);
  if (!object) ADD_FAILURE() << "no object named " << name;
  return *object;
}

void ScreensHarness::Press(const std::string& name) {
  SceneObject& object = Find(name);
  ASSERT_TRUE(object.activeInHierarchy()) << name << " is not shown";
  Button* button = object.GetComponent<Button>();
  ASSERT_NE(button, nullptr) << name << " is not a button";
  ASSERT_TRUE(button->interactable) << name << " is not interactable";
  // A tap at the button's centre: it must be the button a player would really hit there.
  ASSERT_TRUE(scene().ui().ClickButton(object)) << name << " did not click";
}

void ScreensHarness::ShowOnly(SceneObject* panel) {
  for (const UIManager::PanelEntry& p : UIManager::kPanels)
    if (!p.overlay) (ui().*p.field)->SetActive(false);
  panel->SetActive(true);
}

std::set<std::string> ScreensHarness::ShownPanels() const {
  std::set<std::string> shown;
  for (const UIManager::PanelEntry& p : UIManager::kPanels)
    if (SceneObject* panel = objects_.uiManager->*p.field; !p.overlay && Shown(panel))
      shown.insert(panel->name());
  return shown;
}

}  // namespace sl::testkit
