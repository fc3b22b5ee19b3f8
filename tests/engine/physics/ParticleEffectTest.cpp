/*
 * Checks how particle effects emit, age, move, stop and restart by stepping a scene in fixed
 * frames and reading back counts and particle state. Effects are mostly configured between
 * BeginLoad and EndLoad, because an enabled effect may start playing as soon as loading ends.
 * Rates and lifetimes are chosen as whole numbers of frames, which makes the expected counts
 * exact. The last two tests compare digests of whole runs, since emission draws from a random
 * generator shared by the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

// At the rate of 8 per second used below, one such frame emits exactly one particle.
constexpr float kFrame = 0.125f;  // exact in binary, so cycle ends fall on frame ends

// The scene owns the effect, so the reference must not outlive it. Call this inside a load bracket
// when fields have to be set before the effect plays.
ParticleEffect& MakeEffect(Scene& scene, const char* name = "fx") {
  auto& fx = scene.CreateObject(name).AddComponent<ParticleEffect>();
  return fx;
}

TEST(ParticleEffects, EmitsByRateAndBurstPerCycle) {
  Scene scene;
  scene.BeginLoad();  // fill the fields before OnEnable plays it, as the scene builder does
  auto& fx = MakeEffect(scene);
  fx.duration = 1;
  fx.emissionRate = 8;
  fx.burstCount = 3;
  // Nothing expires during the test, so the particle count equals the total emitted.
  fx.startLifetime = {100, 100};
  scene.EndLoad();
  ASSERT_TRUE(fx.isPlaying());
  scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 4u) << "burst at the cycle start plus one of rate";
  for (int i = 1; i < 8; ++i) scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 11u) << "one cycle: 3 + 8";
  scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 15u) << "a looping effect bursts again at the next cycle";
  // A long frame crossing two cycle ends gets both bursts.
  scene.Step(2.0f);
  // Time goes from 1.125 to 3.125 and passes the cycle ends at 2 and 3: two bursts of 3 plus 2 s
  // at 8 per second.
  EXPECT_EQ(fx.particleCount(), 15u + 3 + 3 + 16);
}

TEST(ParticleEffects, StopLetsParticlesFinishAndNonLoopingEnds) {
  Scene scene;
  scene.BeginLoad();
  auto& fx = MakeEffect(scene);
  fx.emissionRate = 8;
  fx.startLifetime = {0.5f, 0.5f};
  auto& once = MakeEffect(scene, "once");
  once.looping = false;
  once.duration = 0.5f;
  once.emissionRate = 8;
  once.startLifetime = {0.25f, 0.25f};
  scene.EndLoad();

  // A particle has age 0 at the end of the frame that emits it. After four frames the ages are
  // 0.375, 0.25, 0.125 and 0, so a lifetime of 0.25 leaves two alive and a lifetime of 0.5 leaves
  // all four.
  for (int i = 0; i < 4; ++i) scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 4u);
  // `once` has emitted for its 0.5 s and plays on while its last two particles live.
  EXPECT_FALSE(once.isEmitting());
  EXPECT_TRUE(once.isPlaying());
  EXPECT_EQ(once.particleCount(), 2u);
  fx.Stop();
  // A stopped effect counts as not playing even with live particles, unlike one that reached the
  // end of its duration, which plays on until the last particle dies.
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 4u) << "stop keeps live particles";
  scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 3u) << "the oldest reached its lifetime and none were emitted";
  EXPECT_TRUE(once.isPlaying());
  scene.Step(kFrame);
  EXPECT_EQ(once.particleCount(), 0u);
  EXPECT_FALSE(once.isPlaying());
  // Two of the four particles are left here, and one reaches 0.5 s in each of these frames.
  for (int i = 0; i < 2; ++i) scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 0u);

  once.Play();  // plays again from the start of a cycle
  scene.Step(kFrame);
  EXPECT_EQ(once.particleCount(), 1u);
}

TEST(ParticleEffects, ActivationPlaysAndClearsTimeScaleFreezes) {
  Scene scene;
  scene.BeginLoad();
  auto& fx = MakeEffect(scene);
  fx.emissionRate = 8;
  fx.startSpeed = {4, 4};
  fx.coneAngle = 0;
  fx.shapeRadius = 0;
  auto& manual = MakeEffect(scene, "manual");
  manual.playOnAwake = false;
  scene.EndLoad();
  EXPECT_FALSE(manual.isPlaying());

  scene.Step(kFrame);
  scene.Step(kFrame);
  ASSERT_EQ(fx.particleCount(), 2u);
  // A copy, not a reference, so the comparison after the frozen frame is against the old value.
  const Vec3 before = fx.particles()[0].position;
  EXPECT_NEAR(before.z, 0.5f, 1e-5f) << "emitted with speed 4 along forward, moved one frame";
  scene.time().SetTimeScale(0);
  scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 2u);
  EXPECT_EQ(fx.particles()[0].position, before);
  scene.time().SetTimeScale(1);

  fx.gameObject().SetActive(false);
  EXPECT_EQ(fx.particleCount(), 0u) << "hidden effects show nothing";
  EXPECT_FALSE(fx.isPlaying());
  scene.Step(kFrame);
  fx.gameObject().SetActive(true);
  EXPECT_TRUE(fx.isPlaying());
  // Activation starts the effect afresh: the particles from before it was hidden do not return,
  // and one frame emits one new particle.
  scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 1u);

  fx.Clear();
  EXPECT_EQ(fx.particleCount(), 0u);
  scene.Step(kFrame);
  EXPECT_EQ(fx.particleCount(), 1u) << "clear keeps emitting";
}

TEST(ParticleEffects, ShapesSpeedGravityAndSpace) {
  Scene scene;
  scene.BeginLoad();
  SceneObject& o = scene.CreateObject("emitter");
  o.transform().SetEulerAngles({0, 90, 0});  // forward is +x
  auto& cone = o.AddComponent<ParticleEffect>();
  cone.playOnAwake = false;
  cone.coneAngle = 30;
  cone.shapeRadius = 0.5f;
  cone.startSpeed = {2, 6};
  cone.startSize = {0.5f, 1.5f};
  cone.startLifetime = {100, 100};
  cone.gravityModifier = 1;
  auto& sphere = o.AddComponent<ParticleEffect>();
  sphere.playOnAwake = false;
  sphere.shape = ParticleEffect::Shape::Sphere;
  sphere.shapeRadius = 2;
  sphere.worldSpace = true;
  sphere.startLifetime = {100, 100};
  sphere.startSpeed = {0, 0};
  scene.EndLoad();

  cone.Emit(200);
  sphere.Emit(200);
  const float maxTan = std::tan(30 * Mathf::kDeg2Rad);
  // Velocity is read in the effect's local space but position in world space, so the cone's axis
  // is z for the first and x for the second.
  for (const auto& p : cone.particles()) {
    Vec3 d = p.velocity;  // local space: forward is +z
    EXPECT_GT(d.z, 0);
    EXPECT_LE(std::hypot(d.x, d.y) / d.z, maxTan + 1e-4f);
    EXPECT_GE(d.Length(), 2 - 1e-4f);
    EXPECT_LE(d.Length(), 6 + 1e-4f);
    EXPECT_LE(std::hypot(p.position.y, p.position.z), 0.5f + 1e-4f) << "base disc faces world +x";
    EXPECT_GE(p.size, 0.5f);
    EXPECT_LE(p.size, 1.5f);
  }
  // The emitter still stands at the world origin, so the length of a world position is the
  // distance from the sphere's centre.
  for (const auto& p : sphere.particles()) EXPECT_LE(p.position.Length(), 2 + 1e-4f);

  const Vec3 v0 = cone.particles()[0].velocity;
  const Vec3 s0 = sphere.particles()[0].position;
  scene.Step(0.5f);
  // The emitter is turned only about the y axis, so local y equals world y and the fall can be
  // read straight from the local velocity: 9.81 * 0.5 = 4.905.
  EXPECT_NEAR(cone.particles()[0].velocity.y, v0.y - 9.81f * 0.5f, 1e-3f) << "gravity is world down";
  // Moving the emitter carries local-space particles and leaves world-space ones behind.
  const Vec3 c1 = cone.particles()[0].position;
  o.transform().SetPosition({0, 0, 10});
  // With time frozen, the step only brings positions up to date with the emitter, so the shift is
  // the 10 units of the move and no particle motion mixes in.
  scene.time().SetTimeScale(0);
  scene.Step(kFrame);
  EXPECT_NEAR(cone.particles()[0].position.z, c1.z + 10, 1e-4f);
  EXPECT_EQ(sphere.particles()[0].position, s0);
}

TEST(ParticleEffects, SameSeedSameParticles) {
  // Each run builds its own scene, so the seed is the only thing that differs between runs.
  auto run = [](uint32_t seed) {
    SceneOptions options;
    options.seed = seed;
    Scene scene(options);
    scene.BeginLoad();
    auto& fx = MakeEffect(scene);
    fx.emissionRate = 30;
    fx.startSpeed = {1, 5};
    scene.EndLoad();
    for (int i = 0; i < 20; ++i) scene.Step(1 / 60.0f);
    std::vector<float> digest;
    for (const auto& p : fx.particles())
      digest.insert(digest.end(), {p.position.x, p.position.y, p.position.z});
    return digest;
  };
  // Without this, two empty digests would pass the equality check below.
  EXPECT_FALSE(run(7).empty());
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

// Effects with nothing to do are skipped until they play or emit again. They must come back in
// their place in the order of play: emission draws from the scene's one random generator, so an
// effect simulated out of turn would change every particle drawn after it.
TEST(ParticleEffects, SleepingEffectsWakeInTheirPlaceInTheOrderOfPlay) {
  using Digest = std::vector<float>;
  // Runs one fixed script in which only the order of the two Play calls depends on the argument,
  // and returns what the particles looked like at three moments.
  auto run = [](bool bFirst) {
    Scene scene;
    scene.BeginLoad();
    auto burst = [&](const char* name) -> ParticleEffect& {
      auto& fx = MakeEffect(scene, name);
      fx.playOnAwake = false;
      fx.looping = false;
      fx.duration = 0.25f;
      fx.emissionRate = 0;
      fx.burstCount = 2;
      fx.startSpeed = {1, 5};
      fx.startLifetime = {0.25f, 0.25f};
      return fx;
    };
    ParticleEffect& a = burst("a");
    // Its random draws fall between those of a and b, so a change in their turn would show up in
    // its particles as well.
    auto& busy = MakeEffect(scene, "busy");  // between the two, emitting all the time
    busy.shape = ParticleEffect::Shape::Sphere;
    busy.emissionRate = 8;
    busy.startSpeed = {1, 5};
    busy.startLifetime = {0.5f, 0.5f};
    ParticleEffect& b = burst("b");
    ParticleEffect& late = burst("late");  // played while hidden
    late.gameObject().SetActive(false);
    scene.EndLoad();
    Digest digest;
    auto take = [&] {
      // The effects are listed in a fixed order, so the digest reflects their particles and not
      // the order in which they were played.
      for (const ParticleEffect* fx : {&a, &busy, &b, &late})
        for (const auto& p : fx->particles())
          digest.insert(digest.end(), {p.position.x, p.position.z, p.age});
      // Marks the end of a snapshot, so that particles moving from one snapshot to the next do not
      // go unnoticed.
      digest.push_back(-1);
    };

    scene.Step(kFrame);
    if (bFirst) {
      b.Play();
      a.Play();
    } else {
      a.Play();
      b.Play();
    }
    scene.Step(kFrame);
    EXPECT_EQ(a.particleCount(), 2u);
    EXPECT_EQ(b.particleCount(), 2u);
    take();
    // The bursts live for two frames and the cycle is two frames long, so after three frames both
    // effects are finished and have nothing left to do.
    for (int i = 0; i < 3; ++i) scene.Step(kFrame);
    EXPECT_EQ(a.particleCount() + b.particleCount(), 0u);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());

    b.Emit(1);  // a sleeping effect that is handed particles ages them from the next frame on
    a.Emit(1);
    scene.Step(kFrame);
    EXPECT_EQ(b.particleCount(), 1u);
    // Emitted between frames, the particle ages through the whole next frame, while one emitted
    // during a frame ends it at age 0.
    EXPECT_FLOAT_EQ(b.particles().at(0).age, kFrame);
    take();

    // Asked to play while inactive, the effect must remember it: playOnAwake is off, so activation
    // alone would not start it.
    late.Play();
    late.gameObject().SetActive(true);
    scene.Step(kFrame);
    EXPECT_EQ(late.particleCount(), 2u) << "played while hidden: it bursts once shown";
    take();
    EXPECT_EQ(scene.physics().effects().size(), 4u) << "sleeping effects are still in play";
    return digest;
  };
  // The first comparison shows that the order of the Play calls has no influence. The second
  // repeats the same run, which shows that the script is deterministic and the first comparison
  // means something.
  const Digest bThenA = run(true);
  EXPECT_EQ(bThenA, run(false));
  EXPECT_EQ(bThenA, run(true));
}

}  // namespace
}  // namespace sl
