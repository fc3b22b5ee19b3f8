/*
 * Works out a bar's full and filled rectangles for a given camera, and lists the bar while
 * enabled.
 */
#include "engine/render/WorldBar.h"

#include <algorithm>

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace sl {

float WorldBar::fill() const {
  if (!(fillAmount > 0)) return 0;  // NaN too
  return std::min(fillAmount, 1.0f);
}

WorldQuad WorldBar::Quad(Vec3 cameraRight, Vec3 cameraUp) const {
  return WorldQuad::Place(transform(), size, faceCamera, cameraRight, cameraUp);
}

WorldQuad WorldBar::FillQuad(Vec3 cameraRight, Vec3 cameraUp) const {
  WorldQuad q = Quad(cameraRight, cameraUp);
  float f = fill();
  // Taken before axisX shrinks, because At measures along the full width. At fill 0.25 the centre
  // lies at u = 0.125, so the fill covers u from 0 to 0.25.
  q.centre = q.At(f * 0.5f, 0.5f);
  q.axisX = q.axisX * f;
  return q;
}

void WorldBar::OnEnable() { scene().render().Add(*this); }
void WorldBar::OnDisable() { scene().render().Remove(*this); }

}  // namespace sl
