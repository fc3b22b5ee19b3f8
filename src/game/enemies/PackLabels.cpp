#include "game/enemies/PackLabels.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PackObject.h"

namespace sl {
namespace {

// Blocks nearer than this along the track (one row and a little) can stand in front of a number;
// closer than this across it (a block's width), they do.
constexpr float kRowReach = 2.6f;
constexpr float kAcross = 1.7f;
// The block's top edge farthest from the camera, from its centre, before its scale.
constexpr Vec3 kTopBack{0, 0.85f, 0.85f};

bool Shown(const EnemyBlock* b) { return b && b->gameObject().activeSelf(); }

}  // namespace

void PackLabels::LateUpdate() {
  const Camera* camera = Camera::main();
  if (!pack || !camera) return;
  for (size_t r = 0; r < pack->row.size(); ++r)
    for (const Columns& cell : pack->row[r].column) {
      EnemyBlock* b = cell.block;
      if (!Shown(b) || !b->display) continue;
      bool covered = false;
      if (r > 0) {
        const Vec3 label = b->display->transform().position();
        const float labelY = camera->WorldToScreenPoint(label).y;
        for (const Columns& front : pack->row[r - 1].column) {
          const EnemyBlock* a = front.block;
          if (!Shown(a)) continue;
          const Vec3 p = a->transform().position();
          if (std::fabs(p.x - label.x) >= kAcross || label.z - p.z > kRowReach || label.z <= p.z) continue;
          const Vec3 top = a->transform().TransformPoint(kTopBack);
          if (labelY < camera->WorldToScreenPoint(top).y) {
            covered = true;
            break;
          }
        }
      }
      b->display->color.a = covered ? 0.0f : 1.0f;
    }
}

}  // namespace sl
