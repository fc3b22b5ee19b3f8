#pragma once
// What the screen does when the tank is hurt: a red vignette that flashes in and fades out on every
// hit the shield or the tank takes, and a bright flash over everything when the tank is destroyed.
// Both fade in real time, so the slow motion after a hit does not stretch them.
#include "engine/scene/Component.h"

namespace sl {

class Image;
class CanvasGroup;
class PlayerMovement;

class HitFeedback : public Component {
 public:
  static constexpr float kVignetteAlpha = 0.75f;
  static constexpr float kVignetteSeconds = 0.5f;
  static constexpr float kFlashAlpha = 0.85f;
  static constexpr float kFlashSeconds = 0.4f;

  static HitFeedback* instance;
  PlayerMovement* tank = nullptr;  // editor
  /// Editor: the red bands along the screen's edges, fading towards the middle.
  CanvasGroup* vignette = nullptr;
  Image* flash = nullptr;  // editor: full screen, white

  void Awake() override;
  void OnDestroy() override;
  /// Watches the tank's shield and life: a hit shows as a drop of one of them.
  void LateUpdate() override;

  /// Shows the vignette at its full strength (it fades from there).
  void FlashVignette();

  /// Hits shown since start-up (shield hits and the fatal one).
  int hits() const { return hits_; }
  float vignetteAlpha() const;
  float flashAlpha() const;

 private:
  /// Sets an overlay's alpha, hiding its object at 0 so that nothing of it is drawn.
  static void Show(SceneObject* overlay, float& alpha, float to);
  void Fade(SceneObject* overlay, float& alpha, float full, float seconds);

  int hits_ = 0;
  float lastShield_ = 0;
  bool lastShieldOn_ = false;
  bool lastDied_ = false;
  bool watching_ = false;
};

}  // namespace sl
