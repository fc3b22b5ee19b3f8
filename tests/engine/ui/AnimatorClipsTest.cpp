// The clips behind the Animator's bools and triggers, and the content file they come from.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorClips.h"
#include "engine/util/Log.h"
#include "testkit/TempDir.h"

namespace sl {
namespace {

// Fields initialise in declaration order and each relies on earlier ones: storage needs the temp
// directory's path, clips are loaded from storage, and the body is created as a child of the tank.
// The constructor then gives the Animator a pointer to this struct's own clips, so a copy's
// Animator would still refer to the clips of the original.
struct ClipScene {
  testkit::TempDir data;
  Storage storage{data.path(), SIXLANES_CONTENT_DIR};
  Scene scene;
  AnimatorClips clips = AnimatorClips::Load(storage);
  SceneObject& tank = scene.CreateObject("tank");
  // The renderer sits on a child while the Animator is on the parent, so the blink test also
  // checks that a clip reaches renderers below its own object.
  MeshRenderer& body = scene.CreateObject("body", &tank).AddComponent<MeshRenderer>();
  Animator& anim = tank.AddComponent<Animator>();
  ClipScene() { anim.clips = &clips; }
};

TEST(AnimatorClips, TheGamesFileHasItsFourClips) {
  // Must exist before ClipScene, whose initialisers load the file; a capture started later would
  // miss load errors.
  LogCapture log;
  ClipScene t;
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (const char* name : {"flick", "turningLeft", "turningRight", "Click"})
    EXPECT_NE(t.clips.ForParameter(name), nullptr) << name;
  EXPECT_TRUE(t.clips.Find("Click")->onTrigger);
  EXPECT_TRUE(t.clips.Find("Click")->realTime) << "presses also show in paused screens";
}

TEST(AnimatorClips, FlickBlinksTheRenderersWhileTheBoolIsOnInGameTime) {
  ClipScene t;
  t.anim.SetBool("flick", true);
  int hiddenFrames = 0;
  for (int i = 0; i < 20; ++i) {  // 0.4 s: two blinks of 0.2 s
    t.scene.Step(0.02f);
    // Adds 1 for a hidden frame and 0 for a shown one. A 0.2 s cycle is 10 steps of 0.02 s, 5 of
    // them hidden, so two cycles give 10.
    hiddenFrames += !t.body.enabled();
  }
  EXPECT_EQ(hiddenFrames, 10) << "hidden half of each 0.2 s cycle";
  EXPECT_TRUE(t.anim.IsPlaying("flick"));
  t.scene.time().SetTimeScale(0);
  // Taken from whatever phase the blink stopped in, so the loop below checks only that nothing
  // changes, not which state it froze in.
  const bool frozen = t.body.enabled();
  for (int i = 0; i < 10; ++i) {
    t.scene.Step(0.02f);
    EXPECT_EQ(t.body.enabled(), frozen) << "a game-time clip stands still while paused";
  }
  t.scene.time().SetTimeScale(1);
  t.anim.SetBool("flick", false);
  t.scene.Step(0.02f);
  EXPECT_TRUE(t.body.enabled()) << "shown again when the blink ends";
  EXPECT_FALSE(t.anim.IsPlaying("flick"));
}

TEST(AnimatorClips, TiltHoldsWhileTheBoolIsOnAndReturnsAfter) {
  ClipScene t;
  // Starting from a turned pose shows that the clip gives back the object's own rotation; from an
  // identity rotation, a reset to identity would pass as well.
  t.tank.transform().SetLocalEulerAngles({0, 30, 0});
  const Quat rest = t.tank.transform().localRotation();
  t.anim.SetBool("turningRight", true);
  // These 0.4 s must be enough for the tilt to reach its end, because the next step may then move
  // it by no more than 0.1 degrees.
  for (int i = 0; i < 20; ++i) t.scene.Step(0.02f);
  const Quat tilted = t.tank.transform().localRotation();
  EXPECT_GT(std::abs(Quat::Angle(rest, tilted)), 5.0f) << "tilted";
  t.scene.Step(0.02f);
  EXPECT_NEAR(Quat::Angle(tilted, t.tank.transform().localRotation()), 0, 0.1f) << "holds its end";
  t.anim.SetBool("turningRight", false);
  t.scene.Step(0.02f);
  EXPECT_NEAR(Quat::Angle(rest, t.tank.transform().localRotation()), 0, 0.1f);
}

TEST(AnimatorClips, ClickPunchesOncePerTriggerInRealTimeAndEndsAtTheStartingScale) {
  ClipScene t;
  // A scale other than 1 tells a return to the starting scale apart from a reset to 1.
  t.tank.transform().SetLocalScale({2, 2, 2});
  t.scene.time().SetTimeScale(0);  // a paused screen
  t.anim.SetTrigger("Click");
  // Starts at the resting scale, so the final check needs some frame to dip by more than 5% (below
  // 1.9 of 2).
  float smallest = 2;
  for (int i = 0; i < 20; ++i) {
    t.scene.Step(0.02f);
    smallest = std::min(smallest, t.tank.transform().localScale().x);
  }
  EXPECT_LT(smallest, 1.9f) << "pressed in";
  EXPECT_EQ(t.tank.transform().localScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(t.anim.IsPlaying("Click"));
  EXPECT_FALSE(t.anim.GetTrigger("Click")) << "consumed by its clip";
  // The count still reads 1 after the clip has consumed the trigger, so it records triggers set,
  // not triggers pending.
  EXPECT_EQ(t.anim.TriggerCount("Click"), 1);
}

TEST(AnimatorClips, BadClipsAreLeftOutWithOneErrorNamingFileClipAndField) {
  struct Case {
    const char* clip;
    const char* error;  // null: loads
  };
  // Each entry is parsed as clips[0], followed by a valid clip named "good" as clips[1]. That is
  // why the errors name index 0, except the duplicate name, which is reported on the second
  // "good".
  const Case cases[] = {
      {R"({"name": "ok", "duration": 1, "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 1}]}]})",
       nullptr},
      {R"({"name": "a", "duration": "long", "tracks": []})",
       "anim.json: clips[0].duration: expected a number, found a text"},
      {R"({"name": "b", "duration": 1, "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 3}]}]})",
       "anim.json: clips[0].tracks[0].keys[0].value: expected [x, y, z]"},
      {R"({"name": "c", "duration": 1, "tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})",
       "anim.json: clips[0].tracks[0].property: expected one of visible, rotation, scale, alpha, found "
       "\"wobble\""},
      {R"({"name": "d", "on": "tap", "duration": 1, "tracks": []})",
       "anim.json: clips[0].on: expected one of bool, trigger, found \"tap\""},
      {R"({"name": "e", "duration": 1, "tracks": [{"property": "scale", "keys": [{"time": 0.5, "value": [1, 1, 1]}, {"time": 0.1, "value": [1, 1, 1]}]}]})",
       "anim.json: clips[0].tracks[0].keys[1].time: times must be ascending from 0"},
      {R"({"duration": 1})", "anim.json: clips[0].name: missing, expected a text"},
      {R"({"name": "", "duration": 1})", "anim.json: clips[0].name: expected a clip name"},
      {R"({"name": "f", "duration": 0, "tracks": []})", "anim.json: clips[0].duration: must be above 0"},
      {R"({"name": "f", "duration": 3600.5, "tracks": []})",
       "anim.json: clips[0].duration: must be at most 3600 seconds"},
      {R"({"name": "g", "duration": 1, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, "x", 1]}]}]})",
       "anim.json: clips[0].tracks[0].keys[0].value[1]: expected a number, found a text"},
      {R"({"name": "h", "duration": 1, "tracks": [{"property": "alpha", "keys": []}]})",
       "anim.json: clips[0].tracks[0].keys: expected at least one key"},
      {R"({"name": "good", "duration": 1, "tracks": []})",
       "anim.json: clips[1].name: \"good\" is used twice, the first is kept"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps earlier errors out of the count.
    LogCapture log;
    const std::string text =
        std::string(R"({"clips": [)") + c.clip + R"(, {"name": "good", "duration": 1, "tracks": []}]})";
    AnimatorClips clips = AnimatorClips::Parse(text, "anim.json");
    EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0) << c.clip;
    if (c.error) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.clip;
    }
    // A faulty entry leaves 1 clip, the good one, and the valid first case leaves 2. For the
    // duplicate name the one left is the entry under test.
    EXPECT_EQ(clips.clips().size(), c.error ? 1u : 2u) << "the other clip loads: " << c.clip;
  }
  // Whole-file failures, malformed JSON and a missing file, give an empty set with a logged error.
  // Both checks share this capture.
  LogCapture log;
  EXPECT_TRUE(AnimatorClips::Parse("{\"clips\": [", "anim.json").clips().empty());
  EXPECT_TRUE(log.ContainsFragment("anim.json: not valid JSON (parse error"));
  testkit::TempDir data;
  // The content directory "none" is never created and the data directory is new and empty, so the
  // file is found in neither place.
  EXPECT_TRUE(AnimatorClips::Load(Storage(data.path(), data.path() / "none")).clips().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "animations.json: file not found"));
}

}  // namespace
}  // namespace sl
