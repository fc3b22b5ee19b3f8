#pragma once
// What the scene builders have made so far. The game scene is assembled by an ordered list of
// per-subsystem builders (GameScene.cpp); each one reads what earlier ones made and records what
// it makes here, so later builders and tests can attach to it by name instead of searching.
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/SetBuilder.h"

namespace sl {

class Scene;
class SceneObject;
class GameManager;
class FlowManager;
class PlayerMovement;
class SpawnWaves;
class StagesData;
class PoolingManager;
class SoundManager;

struct SceneParts {
  explicit SceneParts(Scene& s) : scene(s) {}
  Scene& scene;

  SceneObject* tankObject = nullptr;  // tagged "Player"
  PlayerMovement* tank = nullptr;
  SetObjects set;
  PoolingManager* pool = nullptr;
  SoundManager* sound = nullptr;
  SceneObject* gameManagerObject = nullptr;
  GameManager* gameManager = nullptr;
  SpawnWaves* spawner = nullptr;
  StagesData* stages = nullptr;
  FlowManager* flow = nullptr;
  InterfaceObjects ui;
};

/// One step of the scene build. Creation order is update order, so the list is a decision.
struct SceneBuilder {
  const char* name;
  void (*build)(SceneParts& parts);
};

}  // namespace sl
