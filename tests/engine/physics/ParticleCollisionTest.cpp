/*
 * Checks contact reports between particles and trigger volumes by stepping small scenes and
 * counting what a logging component hears on each side. The shared fixture builds tagged blocks
 * and a motionless cloud, so the counts depend on how many frames had game time and on who may be
 * hit. The last test fires a moving beam instead, set up inside a load bracket so that its fields
 * are filled before it plays.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/BoxTrigger.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

// Counts OnParticleCollision per other object, per frame; optionally hides what it is told about.
struct HitLog : Component {
  // Keyed by object name, so objects in one scene need different names for their counts to stay
  // apart.
  std::map<std::string, int> hits;
  bool hideOther = false;
  void OnParticleCollision(SceneObject& other) override {
    ++hits[other.name()];
    // This runs inside the callback, while the other side of the same contact may still be waiting
    // for its report.
    if (hideOther) other.SetActive(false);
  }
};

struct ParticleScene {
  Scene scene;
  SceneObject& Block(const char* name, Vec3 position, const char* tag = "block") {
    SceneObject& o = scene.CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition(position);
    o.AddComponent<BoxTrigger>();
    o.AddComponent<HitLog>();
    return o;
  }
  // A still cloud: `count` particles of size 1 at the effect's origin, living long.
  ParticleEffect& Cloud(SceneObject& o, int count) {
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.collision = true;
    // Zero speed and zero radius keep the particles on the effect's origin, and 100 s outlasts the
    // tests that use the cloud, so no contact begins or ends by drift or expiry.
    fx.startSpeed = {0, 0};
    fx.shapeRadius = 0;
    fx.startLifetime = {100, 100};
    fx.Emit(count);
    return fx;
  }
  // The object must carry a HitLog. Looking up a name that was never heard adds it with a count of
  // 0, so a test that compares the whole map must not first ask the same log for an absent name.
  static int Hits(SceneObject& o, const std::string& from) { return o.GetComponent<HitLog>()->hits[from]; }
};

TEST(ParticleCollisions, OncePerTouchedObjectPerFrameToBothSides) {
  ParticleScene t;
  SceneObject& block = t.Block("block", {0, 0, 0});
  block.AddComponent<BoxTrigger>().center = {0.3f, 0, 0};  // a second volume on the same object
  SceneObject& far = t.Block("far", {0, 0, 5});
  SceneObject& flame = t.scene.CreateObject("flame");
  flame.AddComponent<HitLog>();
  t.Cloud(flame, 20);

  for (int i = 0; i < 3; ++i) t.scene.Step(1 / 60.0f);
  EXPECT_EQ(ParticleScene::Hits(block, "flame"), 3) << "20 particles, two volumes: one report a frame";
  EXPECT_EQ(ParticleScene::Hits(flame, "block"), 3);
  EXPECT_EQ(ParticleScene::Hits(far, "flame"), 0);
  EXPECT_EQ(ParticleScene::Hits(flame, "far"), 0);

  // Nothing is emitted after the move: the same 20 particles leave the block, whose count stays at
  // 3, and reach the far one, whose count goes from 0 to 1.
  flame.transform().SetPosition({0, 0, 5});  // local-space particles go with the effect
  t.scene.Step(1 / 60.0f);
  EXPECT_EQ(ParticleScene::Hits(block, "flame"), 3);
  EXPECT_EQ(ParticleScene::Hits(far, "flame"), 1);

  flame.GetComponent<ParticleEffect>()->Clear();
  t.scene.Step(1 / 60.0f);
  EXPECT_EQ(ParticleScene::Hits(far, "flame"), 1) << "no particles, no reports";
}

TEST(ParticleCollisions, NoContactTestInFramesWithoutGameTime) {
  ParticleScene t;
  SceneObject& block = t.Block("block", {0, 0, 0});
  SceneObject& flame = t.scene.CreateObject("flame");
  flame.AddComponent<HitLog>();
  t.Cloud(flame, 5);
  t.scene.Step(1 / 60.0f);
  t.scene.time().SetTimeScale(0);  // paused, or the tutorial's freeze
  // Reporting in these frames too would bring the count to 31 instead of leaving it at 1.
  for (int i = 0; i < 30; ++i) t.scene.Step(1 / 60.0f);
  EXPECT_EQ(ParticleScene::Hits(block, "flame"), 1) << "a still cloud reports nothing while paused";
  EXPECT_EQ(ParticleScene::Hits(flame, "block"), 1);
  t.scene.time().SetTimeScale(1);
  t.scene.Step(1 / 60.0f);
  EXPECT_EQ(ParticleScene::Hits(block, "flame"), 2);
}

TEST(ParticleCollisions, CarrierTagAndSwitchedOffVolumesAreNotHit) {
  ParticleScene t;
  SceneObject& tank = t.Block("tank", {0, 0, 0}, "Player");
  SceneObject& flame = t.scene.CreateObject("flame", &tank);
  flame.AddComponent<BoxTrigger>();
  flame.AddComponent<HitLog>();
  SceneObject& block = t.Block("block", {0.5f, 0, 0});
  SceneObject& bullet = t.Block("bullet", {-0.5f, 0, 0}, "bullet");
  // This one carries the tag the effect looks for, so only its disabled volume can keep it from
  // being hit.
  SceneObject& off = t.Block("off", {0, 0.5f, 0});
  off.GetComponent<BoxTrigger>()->SetEnabled(false);
  auto& fx = t.Cloud(flame, 5);
  fx.collisionTag = "block";
  t.scene.Step(1 / 60.0f);
  EXPECT_EQ(ParticleScene::Hits(block, "flame"), 1);
  EXPECT_EQ(flame.GetComponent<HitLog>()->hits, (std::map<std::string, int>{{"block", 1}}))
      << "neither the effect's own volume, the tank that carries it, the untagged bullet nor a "
         "switched-off volume";
  EXPECT_EQ(ParticleScene::Hits(tank, "flame"), 0);
  EXPECT_EQ(ParticleScene::Hits(bullet, "flame"), 0);
  EXPECT_EQ(ParticleScene::Hits(off, "flame"), 0);
}

TEST(ParticleCollisions, HandlerHidingTheTouchedObjectSkipsItsSide) {
  ParticleScene t;
  SceneObject& blockA = t.Block("blockA", {0, 0, 0});
  SceneObject& blockB = t.Block("blockB", {0.5f, 0, 0});
  SceneObject& flame = t.scene.CreateObject("flame");
  flame.AddComponent<HitLog>().hideOther = true;  // a block killed by the flame hides at once
  t.Cloud(flame, 5);
  t.scene.Step(1 / 60.0f);
  // The flame hears first, and hiding one block does not keep the other from being reported in the
  // same frame. Each block is inactive by the time its own side would be told, so both block logs
  // stay at 0.
  EXPECT_EQ(flame.GetComponent<HitLog>()->hits, (std::map<std::string, int>{{"blockA", 1}, {"blockB", 1}}));
  EXPECT_EQ(ParticleScene::Hits(blockA, "flame"), 0);
  EXPECT_EQ(ParticleScene::Hits(blockB, "flame"), 0);
  t.scene.Step(1 / 60.0f);
  EXPECT_EQ(flame.GetComponent<HitLog>()->hits, (std::map<std::string, int>{{"blockA", 1}, {"blockB", 1}}))
      << "hidden blocks are out of play";
}

TEST(ParticleCollisions, KillOnCollisionStopsABeamAtTheFirstBlock) {
  // The pass-through run shows that the beam does reach the far block, so a count of 0 in the
  // other run can only come from the killing.
  for (bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "kill" : "pass through");
    ParticleScene t;
    SceneObject& nearBlock = t.Block("near", {0, 0, 3});
    SceneObject& farBlock = t.Block("far", {0, 0, 6});
    t.scene.BeginLoad();
    auto& beam = t.scene.CreateObject("laser").AddComponent<ParticleEffect>();
    beam.collision = true;
    beam.killOnCollision = kill;
    // One particle leaves per frame and moves 30 / 60 = 0.5 units a frame, so the stream reaches
    // the near block after about 6 frames and the far one after about 12. That leaves well over 30
    // of the 60 frames with contact.
    beam.emissionRate = 60;
    beam.coneAngle = 0;
    beam.shapeRadius = 0;
    beam.startSpeed = {30, 30};
    beam.startSize = {0.2f, 0.2f};
    beam.startLifetime = {1, 1};
    t.scene.EndLoad();
    for (int i = 0; i < 60; ++i) t.scene.Step(1 / 60.0f);
    // Holds in both runs: with killing on, each particle that dies here is followed by a new one.
    EXPECT_GT(ParticleScene::Hits(nearBlock, "laser"), 30);
    if (kill)
      EXPECT_EQ(ParticleScene::Hits(farBlock, "laser"), 0);
    else
      EXPECT_GT(ParticleScene::Hits(farBlock, "laser"), 30);
  }
}

}  // namespace
}  // namespace sl
