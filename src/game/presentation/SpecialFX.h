#pragma once
// presentation/SpecialFX.h: the static camera and feedback effects that other parts call at game
// moments. Each is one or more tweens on game time with the default ease, played once; nothing here
// cancels a running tween. They act on the running scene (Scene::Current) and do nothing when
// what they move is missing (no main camera, no rig, no game manager).
#include "engine/math/Vec.h"

namespace sl {

class PhysicsBody;
class Transform;

class SpecialFX {
 public:
  /// The rig's zoomed-in pose; the x follows the tank at every ZoomIn.
  static Vec3 camZoomPosition;
  static Vec3 camZoomRotation;

  /// Rig to the zoomed-in pose at the tank's x (1.5 s), field of view to 10 (2 s).
  static void ZoomIn();
  /// Rig back to the game manager's recorded pose (1.5 s), field of view to 55 (2 s).
  static void ZoomOut();
  /// Camera shakes: the player hit, a block's contact, a block taking damage. However they overlap,
  /// they end with the camera where it rests on its rig.
  static void Shake();
  static void SmallShake();
  static void VerySmallShake();
  /// One full turn about the vertical axis over 2 s.
  static void Spin(PhysicsBody& body);
  static void Spin(Transform& t);
  /// The tank drives off down the track (local z to 50 over 3 s).
  static void TankExit(Transform& tank);
  /// The tank drives in from far behind (world z −50) to `pos` over 3 s.
  static void TankEnter(Transform& tank, Vec3 pos);
  /// Drops `t` to `pos`'s height and z over 0.15 s, keeping its x.
  static void Land(Transform& t, Vec3 pos);
  static void ResetTankPosition(Transform& tank, Vec3 pos);
  /// A scale punch, only from a resting scale of (1, 1, 1), which it returns to.
  static void Knockback(Transform& t);
  static void Pushback(Transform& t, float distance);

 private:
  static void ExitEnd();
};

}  // namespace sl
