// The looks that run by themselves: the camera's breathing (which axes, which target, amplitude 0,
// no data), the face-camera turn, the red light that changes only when called and the blue light
// that flickers for five seconds and then holds; and where the game scene puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Noise.h"
#include "game/presentation/BlueLightFlicker.h"
#include "game/presentation/CameraBreathing.h"
#include "game/presentation/FaceCamera.h"
#include "game/presentation/RedLightFlicker.h"
#include "game/scene/GameScene.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {
namespace {

// Checks each axis on its own with a tolerance of 0.001; the checks do not stop the test, so one
// run reports all the axes that are off, labelled with `what`.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

/// An Euler angle compared modulo 360 (the transform gives angles back in [0, 360)).
float Wrap(float deg) { return std::remainder(deg, 360.0f); }

// Each case reads the scroller's offset after 30 frames and works out the expected noise from it,
// so the test does not depend on where the scroll began.
TEST(CameraBreathing, FlaggedAxesBecomeTheNoiseOthersKeepTheirs) {
  struct Case {
    const char* what;
    TransformTarget target;
    float amplitude;
    bool x, y, z;
  };
  const Case cases[] = {
      {"position, all axes", TransformTarget::Position, 2, true, true, true},
      {"position, x only", TransformTarget::Position, 2, true, false, false},
      {"rotation, y and z", TransformTarget::Rotation, 6, false, true, true},
      {"both, the same noise", TransformTarget::Both, 4, true, true, true},
      {"no axis flagged: unchanged", TransformTarget::Both, 4, false, false, false},
      {"amplitude 0 holds the flagged axes at 0", TransformTarget::Both, 0, true, false, true},
  };
  // Six different non-zero values, all beyond the reach of the noise: amplitude 2 moves a position
  // by at most 1 around 0, and amplitude 6 an angle by at most 3 degrees. An axis left alone can
  // therefore not pass for a driven one, nor one axis for another.
  const Vec3 startPos{3, 4, 5}, startRot{10, 20, 30};
  for (const Case& c : cases) {
    SceneHarness h;
    PerlinNoiseData data{c.target, c.amplitude, 0.5f};
    SceneObject& cam = h.scene().CreateObject("Cam");
    cam.transform().SetLocalPosition(startPos);
    cam.transform().SetLocalRotation(Quat::Euler(startRot));
    auto& b = cam.AddComponent<CameraBreathing>();
    // The component holds a pointer to the local `data`, so the frames have to run while that
    // local is in scope.
    b.data = &data;
    b.x = c.x;
    b.y = c.y;
    b.z = c.z;
    h.Frames(30);
    ASSERT_NE(b.scroller(), nullptr) << c.what;
    const Vec3 n = b.scroller()->Noise();
    const float o = b.scroller()->offset();
    // All three axes share one offset and differ only in the second Perlin coordinate (0, 1, 2).
    // Subtracting 0.5 centres the noise on zero: a sample of 0.75 at amplitude 2 gives 0.5.
    ExpectNear(n,
               {(Noise::Perlin(o, 0) - 0.5f) * c.amplitude, (Noise::Perlin(o, 1) - 0.5f) * c.amplitude,
                (Noise::Perlin(o, 2) - 0.5f) * c.amplitude},
               c.what);
    // `Both` makes the two flags true, so the same three numbers are expected as position units
    // and as degrees.
    const bool pos = c.target != TransformTarget::Rotation, rot = c.target != TransformTarget::Position;
    const Vec3 p = cam.transform().localPosition();
    const Vec3 e = cam.transform().localEulerAngles();
    // The noise is expected only where the axis is flagged and the target drives that channel.
    // With amplitude 0, `Both` and x and z flagged, the position ends at (0, 4, 0) and the angles
    // at (0, 20, 0). Angles compare by their wrapped difference: 358 read back for a wanted -2
    // differs by 360, which wraps to 0.
    auto expect = [&](bool flag, bool driven, float got, float noise, float start, bool angle) {
      const float want = flag && driven ? noise : start;
      EXPECT_NEAR(angle ? Wrap(got - want) : got - want, 0, 2e-3f) << c.what;
    };
    expect(c.x, pos, p.x, n.x, startPos.x, false);
    expect(c.y, pos, p.y, n.y, startPos.y, false);
    expect(c.z, pos, p.z, n.z, startPos.z, false);
    expect(c.x, rot, e.x, n.x, startRot.x, true);
    expect(c.y, rot, e.y, n.y, startRot.y, true);
    expect(c.z, rot, e.z, n.z, startRot.z, true);
  }
}

TEST(CameraBreathing, TheNoiseScrollsWithinHalfTheAmplitudeAndNoDataDoesNothing) {
  SceneHarness h;
  PerlinNoiseData data{TransformTarget::Position, 3, 2};
  SceneObject& cam = h.scene().CreateObject("Cam");
  auto& b = cam.AddComponent<CameraBreathing>();
  b.data = &data;
  SceneObject& still = h.scene().CreateObject("Still");
  still.transform().SetLocalPosition({1, 2, 3});
  // `data` stays unset here, which is the case checked at the end of the test.
  auto& none = still.AddComponent<CameraBreathing>();
  h.Frames(1);
  const float start = b.scroller()->offset();
  EXPECT_GE(start, 0);
  // The start may lie anywhere from 0 to 32, and the frame already run may have added one step of
  // frequency 2 times 1/60 s, about 0.033.
  EXPECT_LE(start, 32 + 2.0f / 60 + 1e-4f);
  std::set<float> seen;
  for (int f = 0; f < 300; ++f) {
    h.Frames(1);
    const Vec3 n = b.scroller()->Noise();
    // Half of amplitude 3, plus a little room for rounding.
    for (float v : {n.x, n.y, n.z}) EXPECT_LE(std::fabs(v), 1.5f + 1e-4f);
    seen.insert(n.x);
  }
  // 300 frames of 1/60 s at frequency 2 scroll 10 units; the tolerance absorbs the rounding of 300
  // additions.
  EXPECT_NEAR(b.scroller()->offset() - start, 300 * 2.0f / 60, 1e-2f) << "frame time x frequency";
  EXPECT_GT(seen.size(), 100u) << "the noise moves";
  EXPECT_EQ(none.scroller(), nullptr);
  ExpectNear(still.transform().localPosition(), {1, 2, 3}, "no data");
}

TEST(FaceCamera, LooksAlongTheCamerasForwardWithItsUp) {
  SceneHarness h;
  SceneObject& cam = h.scene().CreateObject("Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  // The roll of 10 degrees matters for the `up` check: a sign that kept the world's up direction
  // would match the forward but fail there.
  cam.transform().SetRotation(Quat::Euler(25, -40, 10));
  SceneObject& sign = h.scene().CreateObject("Sign");
  // Off to one side, so that turning towards the camera's position would give a different forward
  // from copying its direction.
  sign.transform().SetPosition({4, 1, 20});
  sign.AddComponent<FaceCamera>();
  h.Frames(1);
  ExpectNear(sign.transform().forward(), cam.transform().forward(), "forward");
  ExpectNear(sign.transform().up(), cam.transform().up(), "up");
  cam.transform().SetRotation(Quat::Euler(-10, 70, 0));  // follows the camera's turns
  h.Frames(1);
  ExpectNear(sign.transform().forward(), cam.transform().forward(), "forward after a turn");
}

TEST(LightFlicker, RedChangesOnlyWhenCalledBlueFlickersFiveSecondsThenHolds) {
  SceneHarness h;
  SceneObject& redObject = h.scene().CreateObject("Red");
  auto& redLight = redObject.AddComponent<Light>();
  auto& red = redObject.AddComponent<RedLightFlicker>();
  SceneObject& blueObject = h.scene().CreateObject("Blue");
  auto& blueLight = blueObject.AddComponent<Light>();
  blueObject.AddComponent<BlueLightFlicker>();
  h.Frames(1);
  h.Seconds(2);
  EXPECT_FLOAT_EQ(redLight.intensity, 1) << "nothing calls the red flicker by itself";
  std::set<float> reds;
  for (int i = 0; i < 50; ++i) {
    red.ChangeIntensity();
    EXPECT_GE(redLight.intensity, 0);
    EXPECT_LE(redLight.intensity, 3);
    reds.insert(redLight.intensity);
  }
  // Slightly fewer than 50, since random values may repeat.
  EXPECT_GT(reds.size(), 40u);

  std::set<float> blues;
  for (int i = 0; i < 20; ++i) {  // 2 s to 4 s: a new value every 0.1 s
    h.Seconds(0.1f);
    EXPECT_GE(blueLight.intensity, 0);
    EXPECT_LE(blueLight.intensity, 3);
    blues.insert(blueLight.intensity);
  }
  // Sampling runs at the same 0.1 s pace as the flicker, so two samples can fall between the same
  // changes; a few repeats among the 20 are allowed.
  EXPECT_GT(blues.size(), 15u);
  // About 4 s have passed by now, so this step ends near 5.2 s.
  h.Seconds(1.2f);  // past 5 s: the component is gone and the light keeps its last value
  EXPECT_EQ(blueObject.GetComponent<BlueLightFlicker>(), nullptr);
  const float last = blueLight.intensity;
  // The light outlives the flicker component, so its reference can still be read after a further
  // second.
  h.Seconds(1);
  EXPECT_FLOAT_EQ(blueLight.intensity, last);
}

TEST(AmbientEffects, TheGameSceneCarriesThem) {
  SceneHarness h(HarnessOptions{.build = BuildGameScene});
  h.Frames(2);
  auto* breathing = Camera::main()->gameObject().GetComponent<CameraBreathing>();
  ASSERT_NE(breathing, nullptr);
  ASSERT_NE(breathing->data, nullptr);
  EXPECT_EQ(breathing->data->transformTarget, TransformTarget::Rotation)
      << "leaves the shakes their position";
  SceneObject* beacon = h.scene().FindByName("FinishBeacon");
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->GetComponent<MeshRenderer>(), nullptr) << "a light only: nothing drawn at the far end";
  ASSERT_NE(beacon->GetComponent<RedLightFlicker>(), nullptr);
  // The scene's timer calls the red flicker.
  std::set<float> reds;
  // Ten samples over 2 s; asking for only six different values leaves room for samples that see no
  // new call.
  for (int i = 0; i < 10; ++i) {
    h.Seconds(0.2f);
    reds.insert(beacon->GetComponent<Light>()->intensity);
  }
  EXPECT_GT(reds.size(), 5u);
  SceneObject* start = h.scene().FindByName("StartLight");
  ASSERT_NE(start, nullptr);
  // With the 2 s sampled above, about 7 s have passed since the scene began, well beyond the
  // flicker's five.
  h.Seconds(5);
  EXPECT_EQ(start->GetComponent<BlueLightFlicker>(), nullptr) << "five seconds after the start";
}

}  // namespace
}  // namespace sl::testkit
