#pragma once
#include <cstdint>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace sl {

class MeshRenderer;
class Material;
struct Mesh;

/// One submesh of one renderer to draw this frame, at its object's world pose.
struct RenderInstance {
  uint64_t meshKey = 0;  // Mesh::Key() of `mesh`
  const MeshRenderer* renderer = nullptr;
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int submesh = 0;
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};

  /// Same mesh, submesh and material: the two can go in one instanced draw.
  static bool SameBatch(const RenderInstance& a, const RenderInstance& b);
};

}  // namespace sl
