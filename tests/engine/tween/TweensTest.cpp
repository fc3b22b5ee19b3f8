// The life of a tween: when it advances, completes, pauses, loops, and how it is killed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tweens.h"

namespace sl {
namespace {

// The numbers in these tests rest on a frame of 0.02 s, so a tween of 0.1 s takes five advancing
// frames and one of 1 s takes fifty. A tween made between two steps already advances in the next
// step, while one made during a step waits for the following one.
class TweensTest : public TweenFixture {};

// Starts a tween from its Update in the first frame, so "the frame it was made in" is a real frame.
struct Starter : Component {
  std::function<void()> start;
  void Update() override {
    // The callback is moved out and start emptied before the call, so it runs in one Update and
    // later frames find nothing to start.
    if (start) std::exchange(start, nullptr)();
  }
};

TEST_F(TweensTest, DoesNotAdvanceInTheFrameItWasMadeIn) {
  auto& starter = object.AddComponent<Starter>();
  starter.start = [&] { tweens.MoveX(target, 1, 0.1f).SetEase(Ease::Linear); };
  scene.Step(kFrame);
  EXPECT_EQ(target.position().x, 0.0f);
  // The first frame that counts adds 0.02 s of 0.1 s, so a linear move from 0 to 1 stands at 0.2.
  // The four frames after it bring the total to 0.1 s.
  scene.Step(kFrame);
  EXPECT_NEAR(target.position().x, 0.2f, 1e-5f);
  Run(0.08f);
  EXPECT_EQ(target.position().x, 1.0f) << "complete after 0.1 s counted from the end of its first frame";
}

TEST_F(TweensTest, CompletionRunsOnceAndMayStartTweensOnTheSameTargetAndKillOthers) {
  std::vector<int64_t> done;
  int otherDone = 0;
  Tween other = tweens.Scale(target, 3, 5).OnComplete([&] { ++otherDone; });
  Tween back;
  tweens.MoveX(target, 2, 0.1f).OnComplete([&] {
    done.push_back(scene.time().frameCount());
    EXPECT_EQ(target.position().x, 2.0f);
    // The count returned by Kill shows that a completing tween is already off the active list when
    // its callback runs. Otherwise it would be counted, and killed, a second time.
    EXPECT_EQ(tweens.Kill(target), 1) << "only the scale is still active; this one has completed";
    // Made during frame 5, this tween first advances in frame 6 and completes in frame 10, which
    // is the second number expected in done.
    back = tweens.MoveX(target, -1, 0.1f).OnComplete([&] { done.push_back(scene.time().frameCount()); });
  });
  Run(0.1f);
  ASSERT_EQ(done, (std::vector<int64_t>{5}));
  EXPECT_FALSE(other.IsActive());
  const Vec3 scaleWhenKilled = target.localScale();
  EXPECT_EQ(target.position().x, 2.0f) << "the new tween waits for the next frame";
  Run(0.1f);
  EXPECT_EQ(done, (std::vector<int64_t>{5, 10}));
  EXPECT_EQ(target.position().x, -1.0f);
  EXPECT_EQ(target.localScale(), scaleWhenKilled) << "a killed tween stays where it was";
  EXPECT_EQ(otherDone, 0);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweensTest, PauseFreezesValueAndElapsedUntilPlay) {
  Tween t = tweens.MoveZ(target, 10, 1);
  Run(0.3f);
  t.Pause();
  // No ease is set on this tween, so the test keeps the value it reached and compares against that
  // instead of working out a number.
  const float z = target.position().z;
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Run(2);
  EXPECT_NEAR(t.Elapsed(), 0.3f, 1e-5f);
  EXPECT_EQ(target.position().z, z);
  t.Play();
  EXPECT_TRUE(t.IsPlaying());
  // 0.3 s before the pause and 0.68 s after it make 0.98 s, one frame short of the full second.
  // The last 0.02 s then completes the move, so the 2 s spent paused count for nothing.
  Run(0.68f);
  EXPECT_TRUE(t.IsActive());
  Run(0.02f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(target.position().z, 10.0f);
}

TEST_F(TweensTest, StandsStillAtTimeScaleZeroAndLetsCodePlaceThePausedTarget) {
  Tween t = tweens.MoveZ(target, 10, 1);
  Run(0.3f);
  scene.time().SetTimeScale(0);
  target.SetPosition({0, 0, -5});  // e.g. a reset while paused: not overwritten until time runs
  Run(3);
  EXPECT_NEAR(t.Elapsed(), 0.3f, 1e-5f);
  EXPECT_EQ(target.position().z, -5.0f);
  scene.time().SetTimeScale(1);
  // The move takes up its old path from 0 to 10 instead of starting again from -5, and 0.3 s plus
  // 0.7 s brings it exactly to its end.
  Run(0.7f);
  EXPECT_EQ(target.position().z, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, RunsAtTheScaledRate) {
  scene.time().SetTimeScale(0.5f);
  Tween t = tweens.MoveX(target, 1, 1);
  Run(1);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
  Run(1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
  auto& body = scene.CreateObject("body");
  auto& other = scene.CreateObject("other");
  int completions = 0;
  Tween a = tweens.MoveX(body.transform(), 5, 1).OnComplete([&] { ++completions; });
  Tween b = tweens.PunchScale(body.transform(), {1, 1, 1}, 1).OnComplete([&] { ++completions; });
  Tween c = tweens.MoveX(other.transform(), 5, 1);
  Run(0.1f);
  scene.Destroy(body);
  // One frame is enough for the tweens of a destroyed object to end. The tween on the other object
  // must survive it, which shows that the kill goes by target.
  Run(0.02f);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  Run(1);
  EXPECT_EQ(completions, 0);
  // Handles of ended tweens are safe: every call does nothing.
  a.SetEase(Ease::Linear).SetLoops(3).SetDelay(1).OnComplete([&] { ++completions; }).Kill(true);
  a.Pause();
  a.Play();
  EXPECT_EQ(a.Elapsed(), 0.0f);
  EXPECT_FALSE(Tween().IsActive());
  Tween().Kill(true);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, NoTweenStartsOnAnObjectBeingDestroyed) {
  scene.Destroy(object);
  int completions = 0;
  // With a duration of 0 a tween that was wrongly accepted would complete in the very next step,
  // so the single step below is enough to expose it through completions.
  Tween t = tweens.MoveX(target, 5, 0).OnComplete([&] { ++completions; });
  Tween p = tweens.PunchScale(target, {1, 1, 1}, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(p.IsActive());
  EXPECT_EQ(tweens.Count(), 0);
  scene.Step(kFrame);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, DeactivatedTargetsKeepTweening) {
  Tween t = tweens.MoveX(target, 5, 0.2f);
  object.SetActive(false);
  Run(0.2f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(target.position().x, 5.0f);
}

TEST_F(TweensTest, KillWithOrWithoutCompleting) {
  auto& child = scene.CreateObject("child", &object);
  int completions = 0;
  tweens.MoveX(target, 4, 1).OnComplete([&] { ++completions; });
  tweens.Scale(target, 2, 1).OnComplete([&] { ++completions; });
  tweens.MoveX(child.transform(), 9, 1);
  Run(0.1f);
  // Completing by Kill sets the end values and runs the callbacks before it returns, so both can
  // be checked without another step. The result is the number of tweens ended on this target,
  // without those of the child.
  EXPECT_EQ(tweens.Kill(target, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(target.position().x, 4.0f);
  EXPECT_EQ(target.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(tweens.CountOn(child), 1) << "a child's tweens are its own";
  Tween t = tweens.MoveX(target, 8, 1).OnComplete([&] { ++completions; });
  Run(0.1f);
  const float x = target.position().x;
  // Kill without an argument leaves x where the last frame put it and skips the callback, so
  // completions stays at 2.
  t.Kill();
  Run(1);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(target.position().x, x);
  EXPECT_EQ(tweens.Kill(target), 0);
}

TEST_F(TweensTest, SecondTweenOfTheSameKindRunsBesideTheFirstAndTheNewerWins) {
  Tween first = tweens.MoveX(target, 10, 1).SetEase(Ease::Linear);
  Tween second = tweens.MoveX(target, -10, 2).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_TRUE(first.IsActive());
  // Both moves start from x = 0. After 0.5 s the first alone would give 5 and the second, a
  // quarter through its 2 s, gives -2.5. Reading -2.5 shows that the newer tween writes last in
  // the frame.
  EXPECT_NEAR(target.position().x, -2.5f, 1e-4f);
  Run(0.5f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
}

TEST_F(TweensTest, DelayWaitsAndReadsTheStartWhenItEnds) {
  Tween t = tweens.MoveX(target, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.4f);
  EXPECT_EQ(target.position().x, 0.0f);
  EXPECT_EQ(t.Elapsed(), 0.0f);
  target.SetPosition({6, 0, 0});  // moved while the tween waits
  // The first 0.1 s uses up the delay and the other 0.5 s is half of the move: 6 + (10 - 6) * 0.5
  // = 8. A start read when the tween was made would give 5.
  Run(0.6f);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f) << "the delay is not counted";
  EXPECT_NEAR(target.position().x, 8, 1e-4f) << "halfway from where it was when the delay ended";
}

// Times are total seconds since the tween was made. The forever row samples at 1.94 s, which is
// 9.7 loops of 0.2 s: the tenth loop runs backwards and is 0.7 through, so x is 0.3.
struct LoopCase {
  const char* what;
  int loops;
  LoopType type;
  float sampleAt;
  float expectedAtSample;
  float completesAt;  // < 0: never
  float endX;
};

TEST_F(TweensTest, Loops) {
  // A linear move of x from 0 to 1 over 0.2 s.
  const LoopCase cases[] = {
      {"three restarts", 3, LoopType::Restart, 0.3f, 0.5f, 0.6f, 1},
      {"a yoyo comes back on its second loop", 2, LoopType::Yoyo, 0.3f, 0.5f, 0.4f, 0},
      {"an odd yoyo ends at the end", 3, LoopType::Yoyo, 0.46f, 0.3f, 0.6f, 1},
      {"0 loops play once", 0, LoopType::Restart, 0.1f, 0.5f, 0.2f, 1},
      {"forever", -1, LoopType::Yoyo, 1.94f, 0.3f, -1, 0},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    Transform& t = s.CreateObject("o").transform();
    int completions = 0;
    Tween tween =
        s.tweens().MoveX(t, 1, 0.2f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
          ++completions;
        });
    auto run = [&](float seconds) {
      // Rounding keeps the frame count right when the float division lands just below a whole
      // number.
      for (long i = std::lround(seconds / kFrame); i > 0; --i) s.Step(kFrame);
    };
    run(c.sampleAt);
    EXPECT_NEAR(t.position().x, c.expectedAtSample, 1e-4f);
    if (c.completesAt < 0) {
      run(10);
      EXPECT_TRUE(tween.IsActive());
      tween.Kill(true);
      EXPECT_EQ(completions, 1);
      EXPECT_EQ(t.position().x, 1.0f) << "completing an endless tween sets its end value";
      continue;
    }
    // This stops one frame before the end, so the tween must still be active here and ended one
    // step later. For three restarts that is 15 frames to the sample, 14 here and 1 more, 0.6 s in
    // all.
    run(c.completesAt - c.sampleAt - kFrame);
    EXPECT_TRUE(tween.IsActive());
    run(kFrame);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.position().x, c.endX);
  }
}

TEST_F(TweensTest, ManyTweensMadeAndEndedByCallbacksInOnePass) {
  // Every completion starts two more on the same target until 200 have run; the storage grows while
  // the pass runs.
  int completions = 0;
  std::function<void()> chain = [&] {
    if (++completions >= 200) return;
    tweens.MoveX(target, static_cast<float>(completions), 0).OnComplete(chain);
    tweens.MoveY(target, static_cast<float>(completions), 0);
  };
  // Four chains each complete one link per frame, because a tween made in a callback waits for the
  // next frame. Fifty frames in 1 s therefore give exactly 200 completions.
  for (int i = 0; i < 4; ++i) tweens.MoveX(target, 0, 0).OnComplete(chain);
  Run(1);
  EXPECT_EQ(completions, 200);
  // Completions 197 to 199 still started new tweens, and these extra frames let them end. Their
  // callbacks return at once, so nothing new is added and the count falls to 0.
  Run(0.1f);
  EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace
}  // namespace sl
