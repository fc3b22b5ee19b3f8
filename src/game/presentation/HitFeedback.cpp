/*
 * Finds hits by comparing the tank's shield and death flag with the values kept from the previous
 * LateUpdate, and answers them with two overlays. Each frame fades what is showing, then compares,
 * then stores the new values. The current alpha lives in the overlays themselves, so Show and Fade
 * work through references to it.
 */
#include "game/presentation/HitFeedback.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerMovement.h"

namespace sl {

HitFeedback* HitFeedback::instance = nullptr;

void HitFeedback::Awake() {
  instance = this;
  if (flash) {
    flash->raycastTarget = false;  // never in the way of a tap
    Show(&flash->gameObject(), flash->color.a, 0);
  }
  if (vignette) Show(&vignette->gameObject(), vignette->alpha, 0);
}

void HitFeedback::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HitFeedback::Show(SceneObject* overlay, float& alpha, float to) {
  alpha = to;
  overlay->SetActive(to > 0);
}

void HitFeedback::Fade(SceneObject* overlay, float& alpha, float full, float seconds) {
  if (alpha <= 0) return;
  Show(overlay, alpha, std::max(0.0f, alpha - time().unscaledDeltaTime() * full / seconds));
}

void HitFeedback::FlashVignette() {
  if (vignette) Show(&vignette->gameObject(), vignette->alpha, kVignetteAlpha);
}

float HitFeedback::vignetteAlpha() const { return vignette ? vignette->alpha : 0; }
float HitFeedback::flashAlpha() const { return flash ? flash->color.a : 0; }

void HitFeedback::LateUpdate() {
  // Fading comes before the hit check, so an overlay raised below keeps its full alpha for this
  // frame.
  if (vignette) Fade(&vignette->gameObject(), vignette->alpha, kVignetteAlpha, kVignetteSeconds);
  if (flash) Fade(&flash->gameObject(), flash->color.a, kFlashAlpha, kFlashSeconds);
  if (!tank) return;
  // The first pass with a tank only records its values; the zero defaults are never compared.
  if (watching_) {
    const bool destroyed = tank->died && !lastDied_;
    // A recovery raises the shield, new stats may take it away: only a drop while it is up is a hit.
    const bool shieldHit = tank->shield && lastShieldOn_ && tank->shieldValue < lastShield_;
    if (destroyed || shieldHit) {
      ++hits_;
      FlashVignette();
    }
    if (destroyed && flash) Show(&flash->gameObject(), flash->color.a, kFlashAlpha);
  }
  lastShield_ = tank->shieldValue;
  lastShieldOn_ = tank->shield;
  lastDied_ = tank->died;
  watching_ = true;
}

}  // namespace sl
