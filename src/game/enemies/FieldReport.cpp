/*
 * Builds one JSON object from the live scene and stores it under "field", reading the objects
 * without changing them. It goes through the packs and their blocks, then the finish flag, then
 * the balls in flight. Life, fill and position come from the blocks as they stand now, while a
 * label's rectangle comes from the last FieldLabels layout, so the two can differ until the next
 * LateUpdate.
 */
#include "game/enemies/FieldReport.h"

#include "engine/automation/Inspect.h"
#include "engine/automation/StateJson.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/FieldLabels.h"
#include "game/enemies/PackObject.h"
#include "game/player/BallMove.h"
#include "game/stages/EndFlag.h"

namespace sl {

using json = nlohmann::json;

namespace {
/// Where a block's number is drawn, as `inspect` gives rectangles; null while it is not shown.
json LabelRect(Scene& scene, const EnemyBlock& block) {
  Rect r;
  // The lookup fills r only when it returns true, so this return must come before r is read.
  if (!FieldLabels::instance || !FieldLabels::instance->LabelRect(block, r)) return nullptr;
  return ScreenFractions(r, scene.input());
}
}  // namespace

void ReportField(Scene& scene, json& out) {
  json field = json::object();
  json packs = json::array();
  for (PackObject* pack : scene.FindObjectsOfType<PackObject>()) {
    json blocks = json::array();
    for (size_t r = 0; r < pack->row.size(); ++r)
      for (size_t c = 0; c < 6; ++c) {
        const EnemyBlock* b = pack->row[r].column[c].block;
        // Inactive blocks get no entry, so an index in the array is not a cell; use row and
        // column. A pack without active blocks is still listed, with an empty array.
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        blocks.push_back({{"row", r},
                          {"column", c},
                          {"life", StateNumber(b->currentLife)},
                          {"maxLife", StateNumber(b->maxLife)},
                          {"text", b->display ? b->display->text : std::string()},
                          {"labelShown", b->display && b->display->color.a > 0},
                          {"labelRect", LabelRect(scene, *b)},
                          {"fill", StateNumber(b->barFill())},
                          {"band", EnemyBlock::BandName(b->barBand())},
                          {"type", EnemyTypeName(b->currentType)},
                          {"vulnerable", b->vulnerable},
                          {"x", StateNumber(b->transform().position().x)}});
      }
    packs.push_back({{"z", StateNumber(pack->transform().position().z)}, {"blocks", std::move(blocks)}});
  }
  field["packs"] = std::move(packs);
  if (EndFlag* flag = scene.FindObjectOfType<EndFlag>())
    field["flagZ"] = StateNumber(flag->transform().position().z);
  int player = 0, enemy = 0;
  json shots = json::array();  // where each enemy shot is, so a player can see it coming
  for (BallMove* ball : scene.FindObjectsOfType<BallMove>()) {
    // Any owner other than ENEMY counts as the player's: three balls, one of them ENEMY, give
    // playerBullets 2, enemyShots 1 and one entry in shots.
    if (ball->bulletOwner != BulletOwner::ENEMY) {
      ++player;
      continue;
    }
    ++enemy;
    const Vec3 at = ball->transform().position();
    shots.push_back({{"x", StateNumber(at.x)}, {"z", StateNumber(at.z)}});
  }
  field["playerBullets"] = player;
  field["enemyShots"] = enemy;
  field["shots"] = std::move(shots);
  out["field"] = std::move(field);
}

}  // namespace sl
