#pragma once
// A picture in the 3D world (a pickup's icon): one of the interface icons (an .svg of content/svg,
// by file name without ".svg") or, when `sprite` is empty, a named texture, tinted by `color` and
// `size` world units large. The front end draws icon sprites in its sprite batch and textured ones
// as instanced quads, one draw call per texture.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/WorldQuad.h"
#include "engine/scene/Component.h"

namespace sl {

class WorldSprite : public Component {
 public:
  /// Icon name, as an interface Image's sprite is given.
  std::string sprite;
  /// Texture name, used when `sprite` is empty (see the renderer's texture list).
  std::string texture;
  Color color = Color::White();
  /// Width and height in world units, before the object's scale.
  Vec2 size{1, 1};
  bool faceCamera = true;

  WorldQuad Quad(Vec3 cameraRight, Vec3 cameraUp) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int registryIndex_ = -1;
};

}  // namespace sl
