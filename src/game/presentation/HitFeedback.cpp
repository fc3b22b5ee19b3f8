#include "game/presentation/HitFeedback.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerMovement.h"

namespace sl {

HitFeedback* HitFeedback::instance = nullptr;

void HitFeedback::Awake() {
  instance = this;
  for (Image* image : {vignette, flash})
    if (image) {
      image->raycastTarget = false;  // never in the way of a tap
      Show(image, 0);
    }
}

void HitFeedback::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HitFeedback::Show(Image* image, float alpha) {
  if (!image) return;
  image->color.a = alpha;
  image->gameObject().SetActive(alpha > 0);
}

void HitFeedback::Fade(Image* image, float alpha, float seconds) {
  if (!image || image->color.a <= 0) return;
  Show(image, std::max(0.0f, image->color.a - time().unscaledDeltaTime() * alpha / seconds));
}

float HitFeedback::vignetteAlpha() const { return vignette ? vignette->color.a : 0; }
float HitFeedback::flashAlpha() const { return flash ? flash->color.a : 0; }

void HitFeedback::LateUpdate() {
  Fade(vignette, kVignetteAlpha, kVignetteSeconds);
  Fade(flash, kFlashAlpha, kFlashSeconds);
  if (!tank) return;
  if (watching_) {
    const bool destroyed = tank->died && !lastDied_;
    // A recovery raises the shield, new stats may take it away: only a drop while it is up is a hit.
    const bool shieldHit = tank->shield && lastShieldOn_ && tank->shieldValue < lastShield_;
    if (destroyed || shieldHit) {
      ++hits_;
      Show(vignette, kVignetteAlpha);
    }
    if (destroyed) Show(flash, kFlashAlpha);
  }
  lastShield_ = tank->shieldValue;
  lastShieldOn_ = tank->shield;
  lastDied_ = tank->died;
  watching_ = true;
}

}  // namespace sl
