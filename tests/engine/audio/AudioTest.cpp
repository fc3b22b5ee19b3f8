/*
 * Checks how long audio sources play, what stops them and what the mixer records, with no sound
 * output: the scene is stepped by hand and a null mixer keeps a history of played sounds. Each
 * test sets up the fixture's source or one of its own, starts a clip, advances time with Wait and
 * then reads isPlaying, the voice count or the history. End times are probed a little before and a
 * little after the expected moment, so the step size does not matter.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/scene/Scene.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

// Real time runs at time scale 0, as sound must keep playing in the pause menu.
struct AudioFixture : ::testing::Test {
  // Members are initialized in declaration order, so the scene must stay above the references that
  // are taken from it.
  Scene scene;
  SceneObject& speaker = scene.CreateObject("speaker");
  AudioSource& source = speaker.AddComponent<AudioSource>();
  AudioClipPtr oneSecond = MakeClip("shoot", 1.0f);
  NullMixer& mixer = *scene.audio().nullMixer();

  AudioFixture() { scene.time().SetTimeScale(0); }
  void Wait(float seconds) {
    // Many small steps instead of one large one: Wait(0.9f) advances 9 ms at a time.
    for (int i = 0; i < 100; ++i) scene.Step(seconds / 100);
  }
};

TEST_F(AudioFixture, APlayedClipStopsAfterItsLengthInRealTime) {
  source.clip = oneSecond;
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Wait(0.9f);
  EXPECT_TRUE(source.isPlaying());
  Wait(0.2f);
  EXPECT_FALSE(source.isPlaying());

  source.pitch = 2;  // twice as fast: half as long
  source.Play();
  // At pitch 2 the 1 s clip lasts 0.5 s: still playing at 0.45 s, over at 0.55 s.
  Wait(0.45f);
  EXPECT_TRUE(source.isPlaying());
  Wait(0.1f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, LoopingPausingStoppingAndDisabling) {
  source.clip = oneSecond;
  source.loop = true;
  source.Play();
  Wait(5);
  EXPECT_TRUE(source.isPlaying()) << "loops until stopped";
  source.Stop();
  EXPECT_FALSE(source.isPlaying());

  source.loop = false;
  source.Play();
  Wait(0.5f);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  // Played 0.5 s, paused 2 s, then played 0.6 s: only 1.1 s count, so the clip ends in the last
  // wait and not during the pause.
  Wait(2);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying()) << "paused time does not count";
  Wait(0.6f);
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  source.PlayOneShot(oneSecond);
  speaker.SetActive(false);
  EXPECT_EQ(scene.audio().voiceCount(), 0u) << "hiding the object stops its clip and one-shots";
  speaker.SetActive(true);
  EXPECT_TRUE(source.isPlaying()) << "playOnAwake starts the clip again on every enable";
  source.playOnAwake = false;
  speaker.SetActive(false);
  speaker.SetActive(true);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, PlayOnAwakeStartsTheClipWhenEnabled) {
  SceneObject& music = scene.CreateObject("music");
  // Inactive before the component is added, so that clip and loop are already set when the source
  // is first enabled.
  music.SetActive(false);
  auto& player = music.AddComponent<AudioSource>();
  player.clip = MakeClip("theme", 60);
  player.loop = true;
  EXPECT_FALSE(player.isPlaying());
  music.SetActive(true);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(mixer.history().back().loop);
}

TEST_F(AudioFixture, OneShotsAreRecordedWithTheirVolumeAndCountAsPlaying) {
  source.volume = 0.2f;
  source.PlayOneShot(oneSecond, 0.5f);
  EXPECT_TRUE(source.isPlaying()) << "so 'only when not already playing' checks see one-shots";
  ASSERT_EQ(mixer.history().size(), 1u);
  const PlayedSound& shot = mixer.history().back();
  EXPECT_EQ(shot.clip, oneSecond);
  // The source's volume scales the shot's own: 0.2 * 0.5 = 0.1.
  EXPECT_FLOAT_EQ(shot.volume, 0.1f);
  EXPECT_TRUE(shot.oneShot);
  EXPECT_FALSE(shot.atPoint);
  EXPECT_EQ(shot.source, &source);

  scene.audio().PlayClipAtPoint(MakeClip("hit", 0.3f), {1, 2, 3}, 0.02f);
  const PlayedSound& atPoint = mixer.history().back();
  EXPECT_TRUE(atPoint.atPoint);
  EXPECT_EQ(atPoint.source, nullptr);
  EXPECT_EQ(atPoint.position, (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(atPoint.volume, 0.02f);
  scene.audio().PlayClipAtPoint(MakeClip("hit", 0.3f), {}, 0);  // silent, still played
  EXPECT_EQ(mixer.CountPlayed("hit"), 2);
  // One shot on the source and two clips at points; the 1.1 s wait then outlasts both the 1 s and
  // the 0.3 s clips.
  EXPECT_EQ(scene.audio().voiceCount(), 3u);
  Wait(1.1f);
  scene.audio().Update();
  EXPECT_EQ(scene.audio().voiceCount(), 0u);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, ASourcesPitchChangesItsRunningOneShots) {
  source.PlayOneShot(oneSecond);
  Wait(0.5f);
  source.pitch = 0.5f;  // the remaining half second of clip now takes a full second
  // The shot should end at 0.5 + 1.0 = 1.5 s, so it is probed at 1.4 s and 1.6 s.
  Wait(0.9f);
  EXPECT_TRUE(source.isPlaying());
  Wait(0.2f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, NothingPlaysOnADisabledSourceOrWithoutAClip) {
  LogCapture log;
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot with no clip"));
  source.SetEnabled(false);
  source.PlayOneShot(oneSecond);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled audio source"));
  EXPECT_TRUE(mixer.history().empty());
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace sl
