/*
 * Checks a camera's mapping between screen points and world points, and how the main camera is
 * chosen. A screen point carries pixels counted from the bottom left in x and y and a depth along
 * the camera's forward axis in z. Expected points come from plain trigonometry on the field of
 * view or from mapping out and back again. The camera takes its pose from its object's transform
 * and its aspect from the size held by the scene's input, so tests change those and then ask the
 * camera again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

// Compares by component with an absolute tolerance, so callers working at large depths must scale
// eps themselves.
void ExpectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

SceneOptions Options(const testkit::TempDir& dir) {
  SceneOptions o;
  o.dataDir = dir.path();
  o.screenWidth = 540;
  o.screenHeight = 960;
  return o;
}

// A portrait 540 x 960 scene with one camera object.
class CameraTest : public ::testing::Test {
 protected:
  // Declaration order matters: the scene's options need the directory, the object needs the scene
  // and the camera needs the object. Destruction runs backwards, so the scene is gone before its
  // directory.
  testkit::TempDir tmp;
  Scene scene{Options(tmp)};
  SceneObject& object = scene.CreateObject("Main Camera");
  Camera& camera = object.AddComponent<Camera>();
};

// At the origin looking down +z: the screen's centre, edges and corners at a known depth.
TEST_F(CameraTest, ScreenPointsMapToTheViewFrustum) {
  // The tangent takes half the vertical angle: 20 * tan(30°) is about 11.55 up from the centre,
  // and times the aspect 0.5625 about 6.50 sideways.
  const float half = 20 * std::tan(30 * 3.14159265f / 180);  // fov 60 at depth 20
  const float aspect = 540.0f / 960.0f;
  struct Case {
    const char* what;
    Vec3 screen, world;
  };
  const Case cases[] = {
      {"centre", {270, 480, 20}, {0, 0, 20}},
      {"top edge is +y", {270, 960, 20}, {0, half, 20}},
      {"right edge is +x", {540, 480, 20}, {half * aspect, 0, 20}},
      {"origin is bottom-left", {0, 0, 20}, {-half * aspect, -half, 20}},
      {"depth 0 is the camera itself", {100, 700, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, 1e-4f);
  }
  EXPECT_FLOAT_EQ(camera.aspect(), aspect);
}

TEST_F(CameraTest, PoseComesFromTheTransform) {
  object.transform().SetPosition({1, 2, 3});
  object.transform().SetEulerAngles({0, 90, 0});  // looking down +x; its right is then -z
  ExpectNear(camera.ScreenToWorldPoint({270, 480, 10}), {11, 2, 3}, 1e-4f);
  Vec3 right = camera.ScreenToWorldPoint({540, 480, 10});
  // Half the view's width at depth 10 is about 3.25, so the right edge lies near z = -0.25, well
  // under the bound of 2.
  EXPECT_LT(right.z, 3 - 1);
  EXPECT_NEAR(right.x, 11, 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldRoundTrip) {
  const struct {
    Vec3 position, euler;
    float fov;
  } poses[] = {
      {{0, 0, 0}, {0, 0, 0}, 60},
      {{0, 14, -12}, {35, 0, 0}, 60},  // looking down at the track
      {{-3, 5, 40}, {10, 200, 5}, 45},
      {{2, -1, 0.5f}, {-80, 33, 170}, 90},
  };
  // The last point lies outside the 540 x 960 screen, so the mapping must extend past the edges
  // without clamping.
  const Vec3 screens[] = {{0, 0, 1}, {540, 960, 20}, {123.5f, 777, 20}, {270, 480, 0.3f}, {-50, 1200, 500}};
  for (const auto& pose : poses) {
    object.transform().SetPosition(pose.position);
    object.transform().SetEulerAngles(pose.euler);
    camera.fieldOfView = pose.fov;
    for (Vec3 s : screens) {
      SCOPED_TRACE(testing::Message() << "fov " << pose.fov << " screen " << s.x << "," << s.y << "," << s.z);
      Vec3 w = camera.ScreenToWorldPoint(s);
      // Float error grows with distance, so the tolerance does too: about 0.002 at depth 1 and 0.5
      // at depth 500.
      EXPECT_NEAR(Vec3::Dot(w - pose.position, object.transform().forward()), s.z, 1e-3f * (1 + s.z))
          << "z is the distance along the forward axis";
      ExpectNear(camera.WorldToScreenPoint(w), s, 2e-3f * (1 + s.z));
    }
  }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0);
  // The camera's own position has no direction to project, yet it must give the screen's centre at
  // depth 0 and not a division by zero.
  ExpectNear(camera.WorldToScreenPoint({0, 0, 0}), {270, 480, 0}, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  scene.input().SetScreenSize(1920, 1080);
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
  ExpectNear(camera.ScreenToWorldPoint({960, 540, 5}), {0, 0, 5}, 1e-4f);
  scene.input().SetScreenSize(0, 0);
  EXPECT_EQ(camera.aspect(), 1.0f) << "no size yet: no division by zero";
}

// Narrower than the fit aspect, the sides of the view stay where they are at the fit aspect and the
// vertical view grows; at it and wider, the vertical field of view holds.
TEST_F(CameraTest, NarrowScreensKeepTheHorizontalViewOfTheFitAspect) {
  camera.fieldOfView = 40;
  camera.fitAspect = 9.0f / 16.0f;
  // About 2.05 units. At 540 x 1200 the aspect is 0.45, so holding this width needs a vertical
  // angle of about 49 degrees in place of 40.
  const float side = 0.5625f * 10 * std::tan(20 * 3.14159265f / 180);  // half width at depth 10, at 9:16
  struct Case {
    int w, h;
    float expectedFov;  // 0: grows, checked by the sides
  };
  // The first shape sits exactly on the fit aspect, the limit at which the set angle must still
  // hold.
  for (const Case c : {Case{540, 960, 40}, Case{540, 1200, 0}, Case{1080, 2520, 0}, Case{960, 540, 40}}) {
    scene.input().SetScreenSize(c.w, c.h);
    const float edge = camera.ScreenToWorldPoint({static_cast<float>(c.w), c.h * 0.5f, 10}).x;
    if (c.expectedFov > 0) {
      EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(), c.expectedFov) << c.w << "x" << c.h;
    } else {
      EXPECT_GT(camera.VerticalFieldOfView(), 40) << c.w << "x" << c.h;
      EXPECT_NEAR(edge, side, 1e-3f) << c.w << "x" << c.h;
      EXPECT_NEAR(camera.WorldToScreenPoint({side, 0, 10}).x, static_cast<float>(c.w), 0.05f)
          << c.w << "x" << c.h;
    }
  }
  camera.fitAspect = 0;
  scene.input().SetScreenSize(540, 1200);
  EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(), 40) << "no fit aspect: vertical at every shape";
}

TEST_F(CameraTest, MainIsTheEnabledCameraOfAnActiveMainCameraObject) {
  EXPECT_EQ(Camera::main(), nullptr) << "untagged";

  SceneObject& rig = scene.CreateObject("rig");  // tagged first, but has no camera
  rig.SetTag("MainCamera");
  object.SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &camera);

  // One condition is broken at a time and restored before the next, so a null result has a single
  // cause.
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera.SetEnabled(true);
  object.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  object.SetActive(true);

  {
    // The newer scene becomes current while it lives and holds no camera; once the block frees it,
    // the first scene must be current again.
    testkit::TempDir otherTmp;
    Scene other{Options(otherTmp)};
    EXPECT_EQ(Camera::main(), nullptr) << "only the current scene counts";
  }
  EXPECT_EQ(Camera::main(), &camera);
}

}  // namespace
}  // namespace sl
