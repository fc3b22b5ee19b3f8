#pragma once
// "The set": what a designer would lay out around the game before any of its components — the
// camera rig with the main camera, the track, the seven scrolling background layers and the
// tank's model with its muzzle, exhaust smoke, shield field and roll-ready light. A dark, neon
// look: deep purple and blue backdrops, glowing lane lines, bright blocks.
#include "engine/math/Vec.h"

namespace sl {

class Scene;
class SceneObject;
class Camera;
class MeshRenderer;
class ParticleEffect;

struct SetObjects {
  SceneObject* cameraRig = nullptr;    // the main camera's parent; the zoom moves and turns it
  Camera* mainCamera = nullptr;        // tagged "MainCamera"
  SceneObject* track = nullptr;        // tagged "Track"
  SceneObject* bgLayers[7] = {};       // tagged "BGLayer_0" .. "BGLayer_6"
  MeshRenderer* background = nullptr;  // the gradient backdrop ("_Color" bottom, "_Color1" top)
  SceneObject* tank = nullptr;         // the object the model was built under
  SceneObject* model = nullptr;        // hull, turret and barrel
  MeshRenderer* paint = nullptr;       // the hull: its first material is the paint scheme
  MeshRenderer* turret = nullptr;      // wears the hull's paint
  SceneObject* muzzle = nullptr;       // where shots start, at the end of the barrel
  ParticleEffect* muzzleFlash = nullptr;
  SceneObject* smoke = nullptr;        // carries the exhaust particle effect
  SceneObject* shieldField = nullptr;  // hidden until the shield is up
  SceneObject* rollLight = nullptr;    // the roll-ready indicator
};

/// Poses of the set. The zoomed-in pose is the one the stage select's zoom moves the rig to.
struct SetPoses {
  // Far back, high and narrow: the six lanes fill the width at the tank with a margin, and a pack
  // at the spawner is larger than a wide lens close to the tank would show it.
  static constexpr Vec3 kPlayPosition{0, 30, -90};
  static constexpr Vec3 kPlayRotation{17, 0, 0};
  static constexpr float kPlayFieldOfView = 28;
  // Below this aspect the horizontal view holds: a tall phone sees the same width of track.
  static constexpr float kFitAspect = 9.0f / 16.0f;
  static constexpr Vec3 kZoomPosition{0, 8.3f, -63};
  static constexpr Vec3 kZoomRotation{14.14f, 0, 0};
  static constexpr float kZoomFieldOfView = 10;
  static constexpr Vec3 kTankPosition{1, 0.5f, -30};
};

/// Builds the set into `scene`. The tank's model goes under `tank` when given (the game's tank
/// object, tagged "Player"), else under a new object "Tank" tagged "Player" at the start pose.
SetObjects BuildSet(Scene& scene, SceneObject* tank = nullptr);

}  // namespace sl
