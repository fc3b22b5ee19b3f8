// The camera and feedback effects: the zoom follows the tank's latest x, the knockback punches
// only a resting block and gives its scale back, and the effects hold still at time scale 0.
#include <gtest/gtest.h>

#include "../enemies/FieldScene.h"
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

/// How far the camera sits from where it rests on its rig.
float OffRest(const Transform& cam, Vec3 rest) { return (cam.localPosition() - rest).Length(); }

TEST(SpecialFX, OverlappingShakesOfEverySizeEndAtRest) {
  // Each new shake begins where the last one has pushed the camera; all of them together must
  // still leave it on its rig, also while a zoom carries the rig away.
  TankScene t;
  t.h().Frames(1);
  Transform& cam = Camera::main()->transform();
  Transform& rig = *cam.parent();
  const Vec3 rest = cam.localPosition();
  void (*const shakes[])() = {&SpecialFX::Shake, &SpecialFX::SmallShake, &SpecialFX::VerySmallShake};
  for (int i = 0; i < 60; ++i) {
    shakes[i % 3]();
    if (i % 5 == 0) SpecialFX::VerySmallShake();  // two at once
    if (i == 30) SpecialFX::ZoomIn();
    t.h().Frames(1 + i % 2);
  }
  t.h().Seconds(0.25f);  // every shake is over; the zoom still runs
  ASSERT_GT(t.scene().tweens().CountOn(rig.gameObject()), 0) << "the zoom runs on";
  EXPECT_LT(OffRest(cam, rest), 1e-5f);
  t.h().Seconds(2);
  EXPECT_LT(OffRest(cam, rest), 1e-5f);
  EXPECT_LT((cam.position() - rig.position()).Length(), 1e-4f) << "the camera sits on the zoomed rig";
}

TEST(SpecialFX, PlayWithEveryWeaponLeavesTheCameraOnItsRig) {
  // The beam and the flame damage blocks nearly every frame, and every damage starts a shake.
  FieldScene f;
  Transform& cam = Camera::main()->transform();
  const Vec3 rest = cam.localPosition();
  PackLayout& layout = f.Layout({"BBBBBB", "BBBBBB", "......", "......", "......", "......"}, 100000);
  f.tank().died = false;
  f.tank().vulnerable = false;  // the pack is not under test
  struct Weapon {
    const char* name;
    bool PlayerMovement::*flag;
  };
  for (const Weapon w :
       {Weapon{"laser", &PlayerMovement::isLaser}, Weapon{"flame", &PlayerMovement::isFlamethrower},
        Weapon{"triple", &PlayerMovement::isTripleBullet}}) {
    PackObject& pack = f.Pack(layout, -22);
    pack.packSpeed =
        -static_cast<float>(f.gm().GetStageLevelModifier());  // it holds its place in front of the tank
    f.tank().*w.flag = true;
    const Vec3 before = cam.localPosition();
    float furthest = 0;  // by the weapon's own hits
    for (int i = 0; i < 90; ++i) {
      f.h().Frames(1);
      if (i < 40) furthest = std::max(furthest, OffRest(cam, before));
      if (i == 40) SpecialFX::Shake();  // the tank is hit meanwhile
    }
    f.tank().*w.flag = false;
    f.pool().ReturnObject(&pack.gameObject(), 0);
    EXPECT_GT(furthest, 0.01f) << w.name << ": the camera shook";
    f.h().Seconds(0.5f);
    EXPECT_LT(OffRest(cam, rest), 1e-5f) << w.name;
  }
  f.flow().BackToMenu();
  f.h().Seconds(2);
  EXPECT_LT(OffRest(cam, rest), 1e-5f) << "at the menu";
}

}  // namespace
}  // namespace sl::testkit
