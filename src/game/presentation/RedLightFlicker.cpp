/*
 * Draws each intensity from a stream seeded in Start, so ChangeIntensity runs Start first when it
 * is called before the component has started.
 */
#include "game/presentation/RedLightFlicker.h"

#include "engine/render/Light.h"
#include "game/presentation/PresentationRandom.h"

namespace sl {

void RedLightFlicker::Start() {
  light_ = GetComponent<Light>();
  random_ = PresentationRandom(*this);
}

void RedLightFlicker::ChangeIntensity() {
  if (!started()) Start();
  if (light_) light_->intensity = random_.Range(0.0f, 3.0f);
}

}  // namespace sl
