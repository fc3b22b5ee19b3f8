#pragma once
// The real game scene in play, with helpers to put one pack on the track from a layout written
// inline, and to hit its blocks with the tank's own bullets as the physics contact would.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PackLayout.h"
#include "game/enemies/PackObject.h"
#include "game/enemies/PoolingManager.h"
#include "game/enemies/SpawnWaves.h"
#include "game/player/BallMove.h"
#include "game/progression/ComboHandler.h"
#include "game/scene/EnemiesBuilder.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StagesData.h"
#include "testkit/TankScene.h"

namespace sl::testkit {

class FieldScene : public TankScene {
 public:
  /// In play, with the spawner stopped so the test places its own packs.
  FieldScene() {
    // By the stage select, as a player goes, so the in-game screen (and its combo panel) is shown.
    scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);
    h().Seconds(1);
    flow().GoToStageSelect();
    h().Seconds(1);
    flow().StartGame();
    h().Seconds(1);
    h().Tap(0.5f, 0.5f);
    h().Seconds(1);
    StopSpawner();
    tank().died = true;  // a destroyed tank holds its fire: only the test's bullets fly
  }

  void StopSpawner() { scene().FindObjectOfType<SpawnWaves>()->gameObject().SetActive(false); }
  StagesData& stages() { return *StagesData::instance; }
  ComboHandler& combo() { return *ComboHandler::instance; }

  /// One layout from rows of cell characters ('.', B, P, M, S, X) and one life for every cell.
  PackLayout& Layout(std::initializer_list<const char*> rows, int life = 0) {
    std::string json = R"({"layouts": [{"name": "t", "rows": [)";
    bool first = true;
    for (const char* r : rows) {
      json += std::string(first ? "" : ",") + "\"" + r + "\"";
      first = false;
    }
    json += "], \"life\": {";
    first = true;
    for (char c : std::string("BPMSX")) {
      json += std::string(first ? "" : ",") + "\"" + c + "\": " + std::to_string(life);
      first = false;
    }
    json += "}}]}";
    auto parsed = ParsePackLayouts(json);
    layout_ = parsed.at(0);
    return layout_;  // one layout per test: a second call rewrites it
  }

  /// A pack from the pool at world z, set up from `layout`.
  PackObject& Pack(PackLayout& layout, float z = 20) {
    SceneObject* o = pool().UseObject(GetEnemyTemplates().pack, {0, 0, z}, {});
    auto* p = o->GetComponent<PackObject>();
    p->SetupLayout(layout);
    return *p;
  }
  /// Gives `pack` back and takes packs from the pool until the same copy comes round again (the
  /// pool is a ring), set up from `layout`.
  PackObject& Reuse(PackObject& pack, PackLayout& layout, float z = 20) {
    pool().ReturnObject(&pack.gameObject(), 0);
    for (int i = 0; i < 16; ++i) {
      PackObject& next = Pack(layout, z);
      if (&next == &pack) return next;
      pool().ReturnObject(&next.gameObject(), 0);
    }
    return pack;
  }
  EnemyBlock& Block(PackObject& p, int row, int column) {
    return *p.row[static_cast<size_t>(row)].column[static_cast<size_t>(column)].block;
  }

  /// A standard player bullet from the pool, touching `block` (the contact is delivered at once).
  BallMove& Hit(EnemyBlock& block) {
    SceneObject* o =
        pool().UseObject(&templates().standardBullet, block.transform().position() - Vec3{0, 0, 1}, {});
    block.OnTriggerEnter(*o->GetComponent<Collider>());
    return *o->GetComponent<BallMove>();
  }

 private:
  PackLayout layout_;
};

}  // namespace sl::testkit
