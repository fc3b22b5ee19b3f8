/*
 * Prepares a pooled pack for one trip and moves it along the track. Both set-ups start from
 * ResetLayout, so nothing shown by an earlier trip remains, then walk the layout's grid and switch
 * on the blocks of active cells. They also choose which speed term Update adds to packSpeed.
 * Update moves the pack only while the game state is INGAME.
 */
#include "game/enemies/PackObject.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/time/Time.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PackLayout.h"
#include "game/stages/StagesData.h"

namespace sl {
namespace {

int StageModifier() { return GameManager::instance ? GameManager::instance->GetStageLevelModifier() : 0; }

}  // namespace

// The click part is halved up to and including 1.2, so life jumps just above it. With cellLife 3
// and modifier 2, baseClick 1 gives 0.5 + 6 = 6.5 and baseClick 2 gives 2 + 6 = 8.
float PackObject::BlockLife(int cellLife, int stageModifier, float baseClick) {
  const float b = baseClick > 1.2f ? baseClick : baseClick * 0.5f;
  return b + static_cast<float>(cellLife + stageModifier + 1);
}

void PackObject::CheckWiring(WiringProblems& problems) const {
  for (const Row& r : row)
    for (const Columns& c : r.column) problems.Require(c.block, "row[].column[].block");
}

void PackObject::ResetLayout() {
  for (Row& r : row)
    for (Columns& c : r.column) {
      if (!c.block) continue;
      c.block->AutoDestroy(false);
      c.block->Init(1, false, false, 1);
    }
}

void PackObject::SetupLayout(PackLayout& layout) {
  ResetLayout();
  // The same pack may last have served the endless mode; clearing the flag makes Update ignore the
  // endlessSpeed left from then.
  endless = false;
  const PackLayout::Grid grid = layout.GetLayout();
  const int modifier = StageModifier();
  const float baseClick = StagesData::instance ? StagesData::instance->baseClick : 1;
  const bool moveAll = GameManager::instance && GameManager::instance->moveEnemiesTest;
  for (size_t r = 0; r < 6; ++r)
    for (size_t c = 0; c < 6; ++c) {
      const Obstacle& cell = *grid[r][c];
      EnemyBlock* block = row[r].column[c].block;
      if (!cell.active || !block) continue;
      block->gameObject().SetActive(true);
      block->Init(BlockLife(cell.life, modifier, baseClick), cell.move || moveAll, cell.shot, cell.life);
    }
}

void PackObject::SetupEndless(PackLayout& layout, float lifeBonus, float speedBonus, float moveChance,
                              float shootChance, Random& random) {
  ResetLayout();
  endless = true;
  endlessSpeed = speedBonus;
  const PackLayout::Grid grid = layout.GetLayout();
  const float baseClick = StagesData::instance ? StagesData::instance->baseClick : 1;
  for (size_t r = 0; r < 6; ++r)
    for (size_t c = 0; c < 6; ++c) {
      const Obstacle& cell = *grid[r][c];
      EnemyBlock* block = row[r].column[c].block;
      if (!cell.active || !block) continue;
      // Both draws happen for every block so that one chance does not shift the other's sequence.
      const bool move = random.Value() < moveChance;
      const bool shoot = random.Value() < shootChance;
      block->gameObject().SetActive(true);
      // The stage modifier is passed as 0, and only whole points of the bonus count: cell life 3,
      // baseClick 1 and bonus 2.7 give 4.5 + 2 = 6.5. The draws can add movement or shooting to a
      // cell but never remove it.
      block->Init(BlockLife(cell.life, 0, baseClick) + std::floor(lifeBonus), cell.move || move,
                  cell.shot || shoot, cell.life);
    }
}

void PackObject::SetBlocksVulnerable(bool flag) {
  for (Row& r : row)
    for (Columns& c : r.column)
      if (c.block) c.block->vulnerable = flag;
}

void PackObject::Update() {
  GameManager* gm = GameManager::instance;
  if (!gm || gm->currentState != GameState::INGAME || stop) return;
  const float speed = packSpeed + (endless ? endlessSpeed : static_cast<float>(gm->GetStageLevelModifier()));
  // Pushback scales the step: at speed 10, a pushback of 40 leaves 6 units per second, 100 halts
  // the pack and more drives it backwards.
  transform().Translate(-transform().forward() * (speed * time().deltaTime() * (1 - pushback / 100)));
  if (pushback != 0) Invoke(kPushbackSeconds, [this] { ResetPushback(); });
}

}  // namespace sl
