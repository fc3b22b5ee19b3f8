// Pausing sound: a held voice stays where it is and goes on from there, and restoring the window
// does not resume what the game itself paused. Runs on OpenAL Soft's null device (real time, no
// speakers); skipped where OpenAL cannot open even that.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "platform/sdl/AlAudioBackend.h"
#include "platform/sdl/AlMixer.h"
#include "platform/sdl/SoundBank.h"

namespace sl::sdl {
namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class AlMixerPause : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!mixer_.Open()) GTEST_SKIP() << "no OpenAL device, not even the null one";
    SynthClip clip;
    clip.sampleRate = 22050;
    clip.samples.assign(22050 * 3, 0);  // three seconds: longer than the test
    clip_ = mixer_.AddClip(clip);
  }
  AlMixer mixer_;
  int clip_ = -1;
};

TEST_F(AlMixerPause, HeldVoiceResumesWhereItWas) {
  int v = mixer_.Play(clip_, 1, 1, false);
  ASSERT_GE(v, 0);
  Wait(300);
  mixer_.Pause(v, true);
  float held = mixer_.Offset(v);
  EXPECT_GT(held, 0.1f);
  Wait(200);
  EXPECT_NEAR(mixer_.Offset(v), held, 0.001f);  // stands still while held
  EXPECT_TRUE(mixer_.IsPlaying(v));
  mixer_.Pause(v, false);
  Wait(150);
  float after = mixer_.Offset(v);
  EXPECT_GT(after, held);  // a restart would be back near 0.15 s
  EXPECT_LT(after, held + 0.6f);
}

TEST_F(AlMixerPause, RestoringTheWindowLeavesTheGamesPausedVoicesHeld) {
  int music = mixer_.Play(clip_, 1, 1, true);
  int paused = mixer_.Play(clip_, 1, 1, false);
  Wait(200);
  mixer_.Pause(paused, true);
  float pausedAt = mixer_.Offset(paused);
  mixer_.PauseAll(true);
  float musicAt = mixer_.Offset(music);
  Wait(200);
  EXPECT_NEAR(mixer_.Offset(music), musicAt, 0.001f);  // minimised: everything stands still
  mixer_.PauseAll(false);
  Wait(200);
  EXPECT_GT(mixer_.Offset(music), musicAt + 0.05f);
  EXPECT_LT(mixer_.Offset(music), musicAt + 0.6f);
  EXPECT_NEAR(mixer_.Offset(paused), pausedAt, 0.001f);
  mixer_.Pause(paused, false);
  Wait(150);
  EXPECT_GT(mixer_.Offset(paused), pausedAt + 0.05f);
}

}  // namespace
}  // namespace sl::sdl

namespace sl::sdl {
namespace {

// Without a device a voice still runs for its clip's length, and a pause does not use that up.
TEST(SilentVoice, PauseKeepsWhatWasLeftOfTheClip) {
  AlMixer silent;  // never opened
  SoundBank bank(silent);
  ASSERT_GT(bank.Load(std::filesystem::path(SIXLANES_SOURCE_CONTENT_DIR) / "sounds"), 0);
  AlAudioBackend backend(bank);
  const float length = bank.Seconds("victory");
  ASSERT_GT(length, 0.2f);
  VoiceDesc v;
  v.clip = MakeClip("victory", length);
  backend.Start(1, v, 0);
  backend.SetPaused(1, true, length * 0.5);
  EXPECT_TRUE(backend.IsRunning(1, 100));  // held for a long time
  backend.SetPaused(1, false, 100);
  EXPECT_TRUE(backend.IsRunning(1, 100 + length * 0.4));
  EXPECT_FALSE(backend.IsRunning(1, 100 + length * 0.6));
}

}  // namespace
}  // namespace sl::sdl
