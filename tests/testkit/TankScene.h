#pragma once
// The real game scene brought into play the way a player gets there (Game::EnterPlay), with typed
// access to the tank and helpers to inject touches and contacts.
#include <gtest/gtest.h>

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
#include "game/scene/PlayerBuilder.h"
#include "game/stages/StageProgressManager.h"
#include "testkit/Game.h"

namespace sl::testkit {

class TankScene : public Game {
 public:
  Input& input() { return scene().input(); }
  const PlayerTemplates& templates() { return GetPlayerTemplates(); }
  float timeScale() { return scene().time().timeScale(); }
  float x() { return tank().transform().position().x; }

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
};

}  // namespace sl::testkit
