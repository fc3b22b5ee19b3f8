#pragma once
// The real game scene brought into play the way a player gets there (start, get-ready, tap), with
// typed access to the tank and helpers to inject touches and contacts.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/PlayerMovement.h"
#include "game/scene/GameScene.h"
#include "game/scene/PlayerBuilder.h"
#include "game/stages/StageProgressManager.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {

class TankScene {
 public:
  TankScene() : h_(HarnessOptions{.build = BuildGameScene}) {}

  SceneHarness& h() { return h_; }
  Scene& scene() { return h_.scene(); }
  Input& input() { return scene().input(); }
  PlayerMovement& tank() { return *scene().FindWithTag("Player")->GetComponent<PlayerMovement>(); }
  GameManager& gm() { return *GameManager::instance; }
  FlowManager& flow() { return *FlowManager::instance; }
  PoolingManager& pool() { return *PoolingManager::instance; }
  const PlayerTemplates& templates() { return GetPlayerTemplates(); }
  float timeScale() { return scene().time().timeScale(); }
  float x() { return tank().transform().position().x; }

  /// Start-up, the play button's operation, and the tap on the get-ready overlay.
  void EnterPlay() {
    scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);  // the tutorial's freeze is not under test
    std::string error;
    for (const char* button : {"buttonPlay", "ss_buttonPlay"}) {
      h_.Seconds(1);
      EXPECT_TRUE(h_.driver().Press(button, error)) << button << ": " << error;
    }
    h_.Seconds(1);
    h_.Tap(0.5f, 0.5f);
    h_.Seconds(1);
  }
  /// Puts the tank on a lane at once (between frames).
  void PlaceAt(float laneX) {
    Vec3 p = tank().transform().position();
    tank().transform().SetPosition({laneX, p.y, p.z});
  }
  /// A block-tagged object with a volume, as the tank's contact sees it.
  BoxTrigger& MakeBlock() {
    SceneObject& o = scene().CreateObject("TestBlock");
    o.SetTag("block");
    o.AddComponent<EnemyBlock>();
    return o.AddComponent<BoxTrigger>();
  }
  /// An enemy shot from the pool, far from the tank.
  BoxTrigger& MakeEnemyShot() {
    SceneObject* shot = pool().UseObject(&templates().enemyShot, {0, 0, 40}, {});
    return *shot->GetComponent<BoxTrigger>();
  }
  int myDamage() { return StageProgressManager::instance ? StageProgressManager::instance->myDamage : -1; }
  size_t Active(const Prefab& p) { return pool().ActiveCount(&p); }

 private:
  SceneHarness h_;
};

}  // namespace sl::testkit
