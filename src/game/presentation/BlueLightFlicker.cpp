/*
 * Start sets up two scene timers, one that changes the light repeatedly and one that ends the
 * effect.
 */
#include "game/presentation/BlueLightFlicker.h"

#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/time/Timers.h"
#include "game/presentation/PresentationRandom.h"

namespace sl {

void BlueLightFlicker::Start() {
  light_ = GetComponent<Light>();
  random_ = PresentationRandom(*this);
  scene().timers().Add<BlueLightFlicker>(*this, kInterval, &BlueLightFlicker::Flicker, true);
  scene().timers().Add<BlueLightFlicker>(*this, kLifetime, &BlueLightFlicker::Remove);
}

void BlueLightFlicker::Flicker() {
  // Without a Light the ticks do nothing, yet the component is still removed on time.
  if (light_) light_->intensity = random_.Range(0.0f, 3.0f);
}

void BlueLightFlicker::Remove() { scene().Destroy(*this); }

}  // namespace sl
