// The values tweens write: end values, eases, rotations beyond 360 degrees, punches and shakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"

namespace sl {
namespace {

// One of each target kind: a root object, a child under a moved, turned and scaled parent, a
// physics body and a camera.
struct Rig {
  // Stays first: the references below are initialised from it in declaration order, and child
  // needs parent as well.
  Scene scene;
  SceneObject& root = scene.CreateObject("root");
  SceneObject& parent = scene.CreateObject("parent");
  SceneObject& child = scene.CreateObject("child", &parent);
  SceneObject& bodyObject = scene.CreateObject("body");
  PhysicsBody& body = bodyObject.AddComponent<PhysicsBody>();
  Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
  Rig() {
    root.transform().SetPosition({0.1f, 0.2f, 0.3f});
    parent.transform().SetPosition({3, 1, -2});
    // The turn and the scale of 2 make the child's local and world values differ, so a local tween
    // that wrote world values would be caught.
    parent.transform().SetRotation(Quat::Euler(0, 30, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0.4f, 0.5f, 0.6f});
    bodyObject.transform().SetPosition({1, 0, 1});
    camera.fieldOfView = 55;
  }
  void Run(float seconds) {
    // Rounds instead of truncating, because a float quotient such as 0.28 / 0.02 may land just
    // below 14 and lose a frame.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) scene.Step(kFrame);
  }
};

// Compares with no tolerance, one component at a time, so a failure names the axis.
void ExpectVecEq(Vec3 actual, Vec3 expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

// One tween and its result. start returns the handle so that the loop can attach a completion;
// check runs twice, inside that completion and again some frames later.
struct EndCase {
  const char* what;
  std::function<Tween(Rig&)> start;  // each runs 0.3 s
  std::function<void(Rig&)> check;   // exact values once complete
};

TEST(TweenShapes, CompletedTweensHoldTheirExactEndValue) {
  // Values that a lerp at 1 would not reproduce bit for bit (0.1 + (0.7 - 0.1) != 0.7 in float).
  const EndCase cases[] = {
      {"world move",
       [](Rig& r) {
         return r.scene.tweens().Move(r.root.transform(), {0.7f, -1.3f, 2.9f}, 0.3f);
       },
       [](Rig& r) {
         ExpectVecEq(r.root.transform().position(), {0.7f, -1.3f, 2.9f});
       }},
      {"move of x only keeps y and z",
       [](Rig& r) { return r.scene.tweens().MoveX(r.root.transform(), 0.7f, 0.3f); },
       [](Rig& r) {
         // y and z are the values the Rig constructor gave the root.
         ExpectVecEq(r.root.transform().position(), {0.7f, 0.2f, 0.3f});
       }},
      {"relative move adds to the start",
       [](Rig& r) {
         return r.scene.tweens().Move(r.root.transform(), {1, 0, 0}, 0.3f).SetRelative();
       },
       [](Rig& r) {
         // Written as a float sum of start and offset, so the expected value is rounded like an
         // addition in the tween.
         ExpectVecEq(r.root.transform().position(), {0.1f + 1.0f, 0.2f, 0.3f});
       }},
      {"local move under a turned, scaled parent",
       [](Rig& r) {
         return r.scene.tweens().LocalMove(r.child.transform(), {1.1f, 2.2f, -3.3f}, 0.3f);
       },
       [](Rig& r) {
         // An exact match in local space: a detour through world space and the parent's turn and
         // scale would be likely to leave rounding errors.
         ExpectVecEq(r.child.transform().localPosition(), {1.1f, 2.2f, -3.3f});
       }},
      {"local move of z only (the tank driving off)",
       [](Rig& r) { return r.scene.tweens().LocalMoveZ(r.child.transform(), 50, 0.3f); },
       [](Rig& r) {
         ExpectVecEq(r.child.transform().localPosition(), {0.4f, 0.5f, 50});
       }},
      {"rotate, shortest turn",
       [](Rig& r) {
         return r.scene.tweens().Rotate(r.root.transform(), {0, 90, 0}, 0.3f);
       },
       [](Rig& r) { EXPECT_EQ(r.root.transform().rotation(), Quat::Euler(0, 90, 0)); }},
      {"local rotate beyond 360",
       [](Rig& r) {
         // The mode also has to work for an angle below one turn.
         return r.scene.tweens().LocalRotate(r.child.transform(), {14.14f, 0, 0}, 0.3f,
                                             RotateMode::Beyond360);
       },
       [](Rig& r) { EXPECT_EQ(r.child.transform().localRotation(), Quat::Euler(14.14f, 0, 0)); }},
      {"uniform scale", [](Rig& r) { return r.scene.tweens().Scale(r.root.transform(), 1.3f, 0.3f); },
       [](Rig& r) {
         ExpectVecEq(r.root.transform().localScale(), {1.3f, 1.3f, 1.3f});
       }},
      {"look at a world point",
       [](Rig& r) {
         return r.scene.tweens().LookAt(r.root.transform(), {5.1f, 0.2f, 5.3f}, 0.3f);
       },
       [](Rig& r) {
         Vec3 f = r.root.transform().forward();
         // From (0.1, 0.2, 0.3) to the point is (5, 0, 5), so the unit direction has sqrt(0.5) in
         // x and z and nothing in y.
         EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5f);
         EXPECT_NEAR(f.y, 0, 1e-5f);
         EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-5f);
       }},
      {"camera field of view", [](Rig& r) { return r.scene.tweens().FieldOfView(r.camera, 10.3f, 0.3f); },
       [](Rig& r) { EXPECT_EQ(r.camera.fieldOfView, 10.3f); }},
      {"physics body move",
       [](Rig& r) {
         return r.scene.tweens().Move(r.body, {0.3f, 1.7f, 9.1f}, 0.3f);
       },
       [](Rig& r) {
         ExpectVecEq(r.body.position(), {0.3f, 1.7f, 9.1f});
       }},
      {"physics body move of y only", [](Rig& r) { return r.scene.tweens().MoveY(r.body, 10.1f, 0.3f); },
       [](Rig& r) {
         ExpectVecEq(r.body.position(), {1, 10.1f, 1});
       }},
      {"physics body three turns end where they began",
       [](Rig& r) {
         return r.scene.tweens().Rotate(r.body, {0, 1080, 0}, 0.3f, RotateMode::Beyond360);
       },
       [](Rig& r) { EXPECT_LT(Quat::Angle(r.body.rotation(), Quat::Identity()), 0.05f); }},
      {"physics body looks at a point",
       [](Rig& r) {
         return r.scene.tweens().LookAt(r.body, {1, 5, 6}, 0.3f);
       },
       [](Rig& r) {
         // From the body at (1, 0, 1) the point lies at (0, 5, 5), an upward look of 45 degrees. A
         // dot product of 1 between unit vectors means the same direction.
         EXPECT_NEAR(Vec3::Dot(r.body.rotation() * Vec3::Forward(), Vec3{0, 1, 1}.Normalized()), 1, 1e-5f);
       }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each case, so no case starts from the end values of the one before.
    Rig rig;
    int completions = 0;
    Tween t = c.start(rig).OnComplete([&] {
      ++completions;
      c.check(rig);  // the end value is in place when the completion runs
    });
    // 0.3 s is 15 frames. After 14 the tween must still be active, and the next single frame must
    // complete it, neither early nor late.
    rig.Run(0.28f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsActive());
    rig.Run(0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // Five more frames show that a finished tween neither completes again nor moves its target off
    // the end value.
    rig.Run(0.1f);
    EXPECT_EQ(completions, 1);
    c.check(rig);
  }
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(TweenShapes, EaseCurves) {
  // Quadratic examples: InQuad gives 0.5 x 0.5 = 0.25, OutQuad 1 - 0.25 = 0.75, and InOutQuad at
  // 0.25 gives 2 x 0.0625 = 0.125. The back curve with the usual overshoot of 1.70158 gives
  // 2.70158 x 0.125 - 1.70158 x 0.25 = -0.0876975 for InBack, and OutBack is 1 minus that.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.25f, (1 - std::sqrt(0.5f)) / 2},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  // The ends must be exact, not just near: in float the cosine of a quarter turn is not quite 0,
  // so a bare sine formula could miss them.
  for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                 Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack,
                 Ease::OutBack, Ease::InOutBack}) {
    EXPECT_EQ(Evaluate(e, 0), 0.0f) << static_cast<int>(e);
    EXPECT_EQ(Evaluate(e, 1), 1.0f) << static_cast<int>(e);
  }
  // The two back curves mirror each other, so a peak about a tenth above 1 goes with a dip about a
  // tenth below 0.
  float peak = 0, dip = 0;
  for (int i = 0; i <= 100; ++i) {
    peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    dip = std::min(dip, Evaluate(Ease::InBack, i / 100.0f));
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_NEAR(dip, -0.1f, 0.01f);
}

class TweenShapesTest : public TweenFixture {};

TEST_F(TweenShapesTest, DefaultEaseIsOutQuad) {
  // Each pair holds a way to set the ease and the x expected halfway to 10; OutQuad at 0.5 is
  // 0.75, hence 7.5.
  const std::pair<std::function<Tween(Tween)>, float> cases[] = {
      {[](Tween t) { return t; }, 7.5f},  // no ease set
      {[](Tween t) { return t.SetEase(Ease::Linear); }, 5.0f},
      {[](Tween t) { return t.SetEase(Ease::InQuad); }, 2.5f},
  };
  for (const auto& [setEase, halfway] : cases) {
    // The previous case left x at 10. Its tween has completed, so nothing overwrites this reset.
    target.SetPosition({0, 0, 0});
    // The returned handle is dropped, and the tween still runs to its end.
    setEase(tweens.MoveX(target, 10, 1));
    Run(0.5f);
    EXPECT_NEAR(target.position().x, halfway, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(target.position().x, 10.0f);
  }
}

// The yaw of a rotation about y, unwrapped frame by frame into a running total of degrees turned.
struct YawTracker {
  // Must hold the yaw before the first sample; a turn that does not start at 0 has to set it, or
  // the first delta counts the start angle as well.
  float last = 0;
  float total = 0;
  void Sample(Quat q) {
    float yaw = q.EulerAngles().y;
    // Takes the step as the short way round: from 342 to 0 the difference of -342 becomes +18.
    // This holds while a target turns less than 180 degrees between samples.
    float delta = std::remainder(yaw - last, 360.0f);
    total += delta;
    last = yaw;
  }
};

TEST_F(TweenShapesTest, BeyondThreeSixtyMakesEveryTurnAndEndsAtTheStart) {
  // 1080 degrees over 60 frames is 18 per frame, so frame 10 is at 180, frame 15 at 270 and frame
  // 30 at 540. These checks on the way are what tell three full turns from no turn, since both end
  // at the same orientation.
  tweens.Rotate(target, {0, 1080, 0}, 1.2f, RotateMode::Beyond360).SetEase(Ease::Linear);
  YawTracker yaw;
  for (int frame = 1; frame <= 60; ++frame) {
    scene.Step(kFrame);
    yaw.Sample(target.rotation());
    if (frame == 10) {
      EXPECT_NEAR(yaw.total, 180, 0.1f) << "1/6 of three turns";
    }
    if (frame == 15) {
      EXPECT_NEAR(yaw.total, 270, 0.1f);
    }
    if (frame == 30) {
      EXPECT_NEAR(yaw.total, 540, 0.1f);
    }
  }
  EXPECT_NEAR(yaw.total, 1080, 0.1f);
  EXPECT_LT(Quat::Angle(target.rotation(), Quat::Identity()), 0.05f);
}

TEST_F(TweenShapesTest, FastRotationTakesTheShortestTurn) {
  // The same target in the normal mode is the start orientation: nothing turns.
  tweens.Rotate(target, {0, 1080, 0}, 1.2f).SetEase(Ease::Linear);
  // Halfway, three real turns would stand at 540 degrees, facing backwards, so an angle near 0
  // proves that nothing turned.
  Run(0.6f);
  EXPECT_LT(Quat::Angle(target.rotation(), Quat::Identity()), 0.05f);
  // Kill returns how many tweens it stopped. This one has 0.6 s left and would otherwise write the
  // same rotation as the next tween.
  EXPECT_EQ(tweens.Kill(target), 1);
  // From 350 degrees to 10 the short way goes through 0, not back through 180.
  target.SetRotation(Quat::Euler(0, 350, 0));
  // Starts at 350 to match the target. Ten frames of 2 degrees give +20, where the long way round
  // would give -340.
  YawTracker yaw{350, 0};
  tweens.Rotate(target, {0, 10, 0}, 0.2f).SetEase(Ease::Linear);
  for (int i = 0; i < 10; ++i) {
    scene.Step(kFrame);
    yaw.Sample(target.rotation());
  }
  EXPECT_NEAR(yaw.total, 20, 0.1f);
}

// A punch and the limits its swing must keep. A vibrato of 0 gives one rise and return; otherwise
// the rows expect one side change fewer than there are swings, and none when elasticity is 0.
struct PunchCase {
  const char* what;
  Vec3 punch;
  float duration;
  int vibrato;
  float elasticity;
  bool onScale;
  // Offsets along the punch as a share of it, sampled once per frame: the furthest forward is at
  // least `peakMin`, the furthest back lies in [backMin, backMax].
  float peakMin;
  // A range, because a frame can miss the tip of a swing: at 0.06 s per swing there are three
  // frames to each, so the furthest sample may fall short of the exact 0.27. Both are 0 when the
  // punch must not go behind the start.
  float backMin, backMax;
  int sideChanges;
};

TEST_F(TweenShapesTest, PunchesSwingAroundTheStartAndEndOnIt) {
  const PunchCase cases[] = {
      // A single rise and return: peaks at the full punch halfway.
      {"the jump", {0, 10, 0}, 1, 0, 1, false, 0.999f, 0, 0, 0},
      // Ten swings of 0.06 s; the first one back reaches 0.9 x 0.3 of the punch.
      {"the block knockback", {0.2f, 0.2f, 0.5f}, 0.6f, 10, 0.3f, true, 0.8f, -0.27f, -0.2f, 9},
      {"no elasticity never goes behind the start", {0, 0, 2}, 0.6f, 10, 0, false, 0.8f, 0, 0, 0},
      // Four swings; the second, backwards, is three quarters of the punch.
      {"full elasticity", {1, 0, 0}, 1, 4, 1, false, 0.95f, -0.75f, -0.7f, 3},
  };
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 start{0.5f, 1.5f, -2.5f};
    // The value the punch swings around and must return to: a scale of one, or the start position.
    const Vec3 base = c.onScale ? Vec3::One() : start;
    target.SetLocalPosition(start);
    target.SetLocalScale(Vec3::One());
    int completions = 0;
    auto read = [&] { return c.onScale ? target.localScale() : target.localPosition(); };
    Tween t = c.onScale ? tweens.PunchScale(target, c.punch, c.duration, c.vibrato, c.elasticity)
                        : tweens.PunchPosition(target, c.punch, c.duration, c.vibrato, c.elasticity);
    // Linear replaces the default OutQuad, which would crowd the swings towards the start and
    // upset the sampled peaks.
    t.SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    const Vec3 axis = c.punch.Normalized();
    const float length = c.punch.Length();
    float peak = 0, back = 0;
    int changes = 0, side = 0;
    for (long i = std::lround(c.duration / kFrame); i > 0; --i) {
      scene.Step(kFrame);
      Vec3 offset = read() - base;
      // The offset as a share of the punch: 5 up in a punch of 10 is 0.5, and negative values lie
      // behind the start.
      float along = Vec3::Dot(offset, axis) / length;
      EXPECT_LT((offset - axis * (along * length)).Length(), 1e-4f) << "stays on the punch line";
      peak = std::max(peak, along);
      back = std::min(back, along);
      // Samples within a thousandth of the start belong to neither side. side keeps the last clear
      // one, so plus, zero, minus counts as a single change.
      int s = along > 1e-3f ? 1 : (along < -1e-3f ? -1 : 0);
      if (s != 0 && side != 0 && s != side) ++changes;
      if (s != 0) side = s;
    }
    EXPECT_GE(peak, c.peakMin);
    EXPECT_LE(peak, 1 + 1e-4f);
    EXPECT_GE(back, c.backMin - 1e-4f);
    EXPECT_LE(back, c.backMax + 1e-4f);
    EXPECT_EQ(changes, c.sideChanges);
    EXPECT_EQ(completions, 1);
    // Exact, so repeated punches cannot make the target drift.
    ExpectVecEq(read(), base);
    EXPECT_EQ(c.onScale ? target.localPosition() : target.localScale(), c.onScale ? start : Vec3::One())
        << "the other value is untouched";
  }
}

// Offsets of a shake sampled at the waypoints: with a linear ease, vibrato 4 over 1 s visits one
// random offset every 0.2 s and returns to the start at 1 s.
std::vector<Vec3> ShakeWaypoints(uint32_t seed, Vec3 strength, float randomness, bool fadeOut) {
  SceneOptions options;
  // Each call builds its own scene from the seed, so a path depends on the arguments and not on
  // earlier shakes.
  options.seed = seed;
  Scene scene(options);
  Transform& camera = scene.CreateObject("camera").transform();
  const Vec3 start{0, 8.3f, -63};
  camera.SetLocalPosition(start);
  scene.tweens().ShakePosition(camera, 1, strength, 4, randomness, fadeOut).SetEase(Ease::Linear);
  std::vector<Vec3> out;
  for (int frame = 1; frame <= 50; ++frame) {
    scene.Step(kFrame);
    // Ten frames are 0.2 s, so frames 10 to 40 land on the four random offsets and frame 50 on the
    // return: five entries in all.
    if (frame % 10 == 0) out.push_back(camera.localPosition() - start);
  }
  return out;
}

TEST(TweenShakes, FadingShakeShrinksTowardsTheEndAndEndsAtTheStart) {
  std::vector<Vec3> path = ShakeWaypoints(7, {1, 1, 1}, 90, true);
  ASSERT_EQ(path.size(), 5u);
  // Each of the four offsets loses a quarter of the strength. The first has length 1 and not
  // sqrt(3), so a strength of 1 on all axes is a radius, not a size for each axis.
  const float lengths[] = {1, 0.75f, 0.5f, 0.25f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(path[i].Length(), lengths[i], 1e-3f) << i;
  EXPECT_EQ(path[4], Vec3::Zero());
  // A dot product of at most 0 means at least 90 degrees between neighbours. The loop leaves out
  // the last entry, a zero vector without a direction.
  for (int i = 1; i < 4; ++i)
    EXPECT_LE(Vec3::Dot(path[i].Normalized(), path[i - 1].Normalized()), 1e-3f)
        << "with 90 degrees of randomness each direction stays within 90 of the reverse of the last";
}

TEST(TweenShakes, WithoutRandomnessItGoesBackAndForthAtFullStrength) {
  std::vector<Vec3> path = ShakeWaypoints(3, {1, 1, 1}, 0, false);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(path[i].Length(), 1, 1e-3f) << i;
  // With no randomness, each offset is the previous one reversed, so its distance to the negated
  // one is 0.
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(Vec3::Distance(path[i], -path[i - 1]), 0, 1e-3f) << i;
}

TEST(TweenShakes, StrengthBoundsEachAxis) {
  std::vector<Vec3> path = ShakeWaypoints(11, {0.3f, 0, 0.1f}, 90, false);
  for (const Vec3& p : path) {
    EXPECT_LE(std::fabs(p.x), 0.3f + 1e-5f);
    // Exactly 0: with no strength on y, the camera's 8.3 must stay the same float. The other axes
    // get a small tolerance because offsets are taken from a position as large as -63.
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_LE(std::fabs(p.z), 0.1f + 1e-5f);
  }
}

TEST(TweenShakes, ASeedRepeatsTheShake) {
  auto a = ShakeWaypoints(5, {1, 1, 1}, 90, true);
  auto b = ShakeWaypoints(5, {1, 1, 1}, 90, true);
  auto c = ShakeWaypoints(6, {1, 1, 1}, 90, true);
  // Exact equality of all the floats, so the same seed has to draw the same random values in the
  // same order.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(TweenShapesTest, CameraShakeOfTheGameMovesAndComesBack) {
  // The hit shake: strength 1, vibrato 3, randomness 90, fading, 0.2 s, default ease.
  const Vec3 start{0, 8.3f, -63};
  target.SetLocalPosition(start);
  tweens.ShakePosition(target, 0.2f, 1, 3, 90, true);
  float furthest = 0;
  // Ten frames cover the whole 0.2 s, so the last step must already have put the target back.
  for (int i = 0; i < 10; ++i) {
    scene.Step(kFrame);
    furthest = std::max(furthest, Vec3::Distance(target.localPosition(), start));
  }
  // Well below the strength of 1, because the furthest point can fall between two frames.
  EXPECT_GT(furthest, 0.5f);
  EXPECT_LE(furthest, 1 + 1e-4f);
  EXPECT_EQ(target.localPosition(), start);
}

}  // namespace
}  // namespace sl
