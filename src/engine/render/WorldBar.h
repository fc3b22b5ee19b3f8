#pragma once
// A bar in the 3D world (a block's life bar): a background rectangle with a fill from its left edge
// to `fillAmount` of its width in the fill colour. The front end draws every bar of a frame in its
// sprite batch, so a field of bars costs no draw call of its own.
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/WorldQuad.h"
#include "engine/scene/Component.h"

namespace sl {

class WorldBar : public Component {
 public:
  /// Width and height in world units, before the object's scale.
  Vec2 size{1.0f, 0.15f};
  /// Fraction filled; read through fill(), which clamps to [0, 1].
  float fillAmount = 1;
  Color fillColor = Color::Green();
  Color backgroundColor{0, 0, 0, 0.6f};
  bool faceCamera = true;

  /// `fillAmount` clamped to [0, 1] (0 for NaN), the fraction actually drawn.
  float fill() const;
  /// Where the whole bar lies for a camera with the given right and up vectors.
  WorldQuad Quad(Vec3 cameraRight, Vec3 cameraUp) const;
  /// The filled part only (zero width at fill 0).
  WorldQuad FillQuad(Vec3 cameraRight, Vec3 cameraUp) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int registryIndex_ = -1;
};

}  // namespace sl
