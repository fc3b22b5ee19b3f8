// The camera and feedback effects: the zoom follows the tank's latest x, the knockback punches
// only a resting block and gives its scale back, and the effects hold still at time scale 0.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/presentation/SpecialFX.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

TEST(SpecialFX, ZoomInTwiceKeepsTheLatestTankX) {
  TankScene t;
  t.h().Frames(1);
  Transform& rig = *Camera::main()->transform().parent();
  t.PlaceAt(-3);
  SpecialFX::ZoomIn();
  t.h().Seconds(0.5f);
  t.PlaceAt(3);
  SpecialFX::ZoomIn();
  t.h().Seconds(2.1f);
  EXPECT_FLOAT_EQ(SpecialFX::camZoomPosition.x, 3);
  EXPECT_NEAR(rig.position().x, 3, 1e-4f);
  EXPECT_NEAR(Camera::main()->fieldOfView, 10, 1e-3f);
  SpecialFX::ZoomOut();
  t.h().Seconds(2.1f);
  EXPECT_NEAR(Camera::main()->fieldOfView, t.gm().camInitialFieldOfView, 1e-3f);
  EXPECT_NEAR(rig.position().x, t.gm().camInitialPos.x, 1e-4f);
}

TEST(SpecialFX, KnockbackOnlyFromARestingScaleAndBackToIt) {
  TankScene t;
  t.h().Frames(1);
  SceneObject& block = t.scene().CreateObject("Block");
  Transform& tr = block.transform();
  SpecialFX::Knockback(tr);
  t.h().Frames(3);
  const Vec3 mid = tr.localScale();
  EXPECT_NE(mid, Vec3::One());
  SpecialFX::Knockback(tr);  // during the punch: nothing new
  t.h().Frames(1);
  EXPECT_EQ(t.scene().tweens().CountOn(block), 1);
  t.scene().time().SetTimeScale(0);  // frozen: the punch holds
  const Vec3 held = tr.localScale();
  t.h().Seconds(1);
  EXPECT_EQ(tr.localScale(), held);
  t.scene().time().SetTimeScale(1);
  t.h().Seconds(0.7f);
  EXPECT_EQ(tr.localScale(), Vec3::One());
}

TEST(SpecialFX, ShakesEndWhereTheCameraStarted) {
  TankScene t;
  t.h().Frames(1);
  Transform& cam = Camera::main()->transform();
  const Vec3 start = cam.localPosition();
  SpecialFX::Shake();
  t.h().Frames(3);
  EXPECT_NE(cam.localPosition(), start);
  t.h().Seconds(0.3f);
  EXPECT_EQ(cam.localPosition(), start);
}

}  // namespace
}  // namespace sl::testkit
