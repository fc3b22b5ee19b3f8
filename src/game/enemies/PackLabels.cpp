#include "game/enemies/PackLabels.h"

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/PackObject.h"
#include "game/presentation/UIManager.h"

namespace sl {
namespace {

// Blocks nearer than this along the track (one row and a little) can stand in front of a number;
// closer than this across it (a block's width), they do.
constexpr float kRowReach = 2.6f;
constexpr float kAcross = 1.7f;
// The block's top edge farthest from the camera, from its centre.
constexpr Vec3 kTopBack{0, 0.85f, 0.85f};

bool Shown(const EnemyBlock* b) { return b && b->gameObject().activeSelf(); }

/// Where the camera sees points, up and down: a point higher on the screen has a larger slope.
/// Projection keeps this order, so no pixel is worked out.
struct Eye {
  Vec3 position;
  Quat inverse;
  float Slope(Vec3 world) const {
    const Vec3 local = inverse * (world - position);
    return local.z > 1e-4f ? local.y / local.z : -1e9f;
  }
};

}  // namespace

void PackLabels::LateUpdate() {
  const Camera* camera = Camera::main();
  if (!pack || !camera) return;
  const Transform& view = camera->transform();
  const Eye eye{view.position(), view.rotation().Normalized().Inverse()};
  // Numbers would show through a screen drawn over the field (game over, win, pause).
  const bool overlaid = UIManager::instance && UIManager::instance->FieldCovered();
  for (size_t r = 0; r < pack->row.size(); ++r)
    for (const Columns& cell : pack->row[r].column) {
      EnemyBlock* b = cell.block;
      if (!Shown(b) || !b->display) continue;
      bool covered = overlaid;
      if (!covered && r > 0) {
        const Vec3 label = b->display->transform().position();
        for (const Columns& front : pack->row[r - 1].column) {
          const EnemyBlock* a = front.block;
          if (!Shown(a)) continue;
          const Vec3 p = a->transform().position();
          if (std::fabs(p.x - label.x) >= kAcross || label.z - p.z > kRowReach || label.z <= p.z) continue;
          // The number's middle is below the nearer block's top edge: that block hides it.
          if (eye.Slope(label) < eye.Slope(p + kTopBack)) {
            covered = true;
            break;
          }
        }
      }
      b->display->color.a = covered ? 0.0f : 1.0f;
    }
}

}  // namespace sl
