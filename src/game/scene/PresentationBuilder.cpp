#include "game/scene/PresentationBuilder.h"

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Timers.h"
#include "game/presentation/BlueLightFlicker.h"
#include "game/presentation/CameraBreathing.h"
#include "game/presentation/PerlinNoiseData.h"
#include "game/presentation/RedLightFlicker.h"

namespace sl {

namespace {
// Rotation only: the shakes move the camera's position, and the breathing must not undo them.
constexpr PerlinNoiseData kCameraBreath{TransformTarget::Rotation, 0.8f, 0.15f};
constexpr Vec3 kBeaconPosition{0, 7, 178};      // over the far end of the track
constexpr float kBeaconFlickerSeconds = 0.15f;  // how often the scene changes its red light
constexpr Vec3 kStartLightPosition{0, 3, -37};  // behind the tank
}  // namespace

const PerlinNoiseData& CameraBreathData() { return kCameraBreath; }

void BuildPresentationEffects(SceneParts& p) {
  Scene& scene = p.scene;
  if (p.set.mainCamera) {
    auto& breathing = p.set.mainCamera->gameObject().AddComponent<CameraBreathing>();
    breathing.data = &kCameraBreath;
  }

  // Only its light is seen, a red glow on the far end of the track: a drawn quad there read as a
  // stray square above the packs and over the menu's title.
  SceneObject& beacon = scene.CreateObject("FinishBeacon");
  beacon.transform().SetPosition(kBeaconPosition);
  auto& red = beacon.AddComponent<Light>();
  red.color = Color::Hex(0xff3050);
  red.range = 25;
  auto& flicker = beacon.AddComponent<RedLightFlicker>();
  scene.timers().Add<RedLightFlicker>(flicker, kBeaconFlickerSeconds, &RedLightFlicker::ChangeIntensity,
                                      true);

  SceneObject& start = scene.CreateObject("StartLight");
  start.transform().SetPosition(kStartLightPosition);
  auto& blue = start.AddComponent<Light>();
  blue.color = Color::Hex(0x3070ff);
  blue.range = 5;
  start.AddComponent<BlueLightFlicker>();
}

}  // namespace sl
