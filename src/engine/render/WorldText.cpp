/*
 * Keeps a text in its scene's render lists while enabled and works out how high its lines are
 * drawn.
 */
#include "engine/render/WorldText.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"

namespace sl {

float WorldText::DrawnLineHeight(float pixelsPerUnit, float shorterSide) const {
  const float world = fontSize * transform().lossyScale().y;
  const float least = minScreenHeight * shorterSide;
  // With 20 pixels per unit and a least of 16 pixels, a 0.5 unit line (10 pixels) becomes 0.8
  // units.
  return pixelsPerUnit > 0 && world * pixelsPerUnit < least ? least / pixelsPerUnit : world;
}

void WorldText::OnEnable() { scene().render().Add(*this); }
void WorldText::OnDisable() { scene().render().Remove(*this); }

}  // namespace sl
