/*
 * Drives the sound and vibration settings of a whole game and compares what is stored in the
 * preferences with what is heard, felt and shown. Levels run from 0 to 10 and reach the audio
 * sources within a frame, so a test that stores one steps a frame before it reads a volume. The
 * null mixer keeps a history of started clips, from which the tests read volume, pitch and count.
 * Values meant to be found at start-up or on opening the panel must be stored before ToMenu or
 * OpenOptions runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullMixer.h"
#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/KillsOnlyToggle.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundManager.h"
#include "game/audio/ToggleText.h"
#include "game/audio/TuneBar.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyBlock.h"
#include "game/localisation/LocalizationManager.h"
#include "testkit/Game.h"

namespace sl::testkit {
namespace {

// Dereferences the null mixer directly, so the game has to be running on that mixer and not on a
// real audio device.
const NullMixer& Mixer(Game& g) { return *g.scene().audio().nullMixer(); }

/// The volume of the newest start of `clip`, or -1 when it never started.
float LastVolume(Game& g, const std::string& clip) {
  const auto& h = Mixer(g).history();
  // Walks from the back so that the newest start is met first, and skips entries without a clip.
  // Real volumes begin at 0, so -1 cannot be taken for a silent start.
  for (auto it = h.rbegin(); it != h.rend(); ++it)
    if (it->clip && it->clip->name == clip) return it->volume;
  return -1;
}

float MusicVolume(Game& g) { return g.scene().FindObjectOfType<MusicPlayer>()->source()->volume; }

// A test that needs a stored level or switch sets it before this call, so the panel finds it when
// it opens. The half second lets the panel settle before its buttons are pressed.
void OpenOptions(Game& g) {
  g.ToMenu();
  g.Press("buttonOptions");
  g.h().Seconds(0.5f);
}

TuneBar& Bar(Game& g, const char* node) { return *g.Find(node).GetComponent<TuneBar>(); }

/// Lit segments, counted from the gradients as drawn (not from the bar's own count).
int LitSegments(const TuneBar& bar) {
  int lit = 0;
  // A segment is lit when its first colour equals that of the active gradient, so the count means
  // something only while lit and unlit segments differ in that colour.
  for (const Gradient* s : bar.tuneBar) lit += s->color1 == bar.activeColor->color1 ? 1 : 0;
  return lit;
}

TEST(SoundSettings, FirstStartStoresLevelFiveAndPlaysAtItsVolumes) {
  Game g;
  g.ToMenu();
  const Prefs& prefs = g.scene().prefs();
  // The default of -1 tells a level that was really stored from a missing key.
  EXPECT_EQ(prefs.GetInt("SFX_Volume", -1), 5);
  EXPECT_EQ(prefs.GetInt("Music_Volume", -1), 5);
  EXPECT_FLOAT_EQ(SoundManager::instance->sfxSource->volume, 0.1f);
  EXPECT_FLOAT_EQ(MusicVolume(g), 0.1f);
  EXPECT_FLOAT_EQ(SoundManager::instance->GetSoundVolume(), 0.02f);
  g.Press("buttonOptions");
  // The press on buttonOptions just above made this click; at level 5 it plays at 0.5 - 0.3 = 0.2.
  EXPECT_NEAR(LastVolume(g, "button_click"), 0.2f, 1e-6f);
  // The music loops from the start.
  const AudioSource& music = *g.scene().FindObjectOfType<MusicPlayer>()->source();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(g.State()["sound"]["musicPlaying"], true);
}

// A stored level is heard within one frame; hand-edited levels out of range play as the nearest end.
TEST(SoundSettings, EachLevelGivesItsVolumes) {
  struct Case {
    int stored;
    float source, positional, click;
  };
  // The source plays at 0.02 per level, positional sounds at a fifth of that, and the click at 0.1
  // per level less 0.3, with 0 as its floor. Level 4 gives 0.08, 0.016 and 0.1; level 10 gives
  // 0.2, 0.04 and 0.7. Levels outside 0 to 10 are clamped before these sums, so 42 counts as 10
  // and -7 as 0.
  const Case cases[] = {
      {0, 0.0f, 0.0f, 0.0f},     // silences every effect
      {3, 0.06f, 0.012f, 0.0f},  // the click is silent, the other effects still play
      {4, 0.08f, 0.016f, 0.1f}, {10, 0.2f, 0.04f, 0.7f},
      {42, 0.2f, 0.04f, 0.7f},  // not 0.84 nor a click at 3.9
      {-7, 0.0f, 0.0f, 0.0f},
  };
  Game g;
  g.ToMenu();
  for (const Case& c : cases) {
    g.scene().prefs().SetInt("SFX_Volume", c.stored);
    g.scene().prefs().SetInt("Music_Volume", c.stored);
    // The sources take a new level during a frame; without this step they could still hold the
    // volumes of the case before.
    g.h().Frames(1);
    SoundManager& sm = *SoundManager::instance;
    EXPECT_NEAR(sm.sfxSource->volume, c.source, 1e-6f) << c.stored;
    EXPECT_NEAR(MusicVolume(g), c.source, 1e-6f) << c.stored;
    EXPECT_NEAR(sm.GetSoundVolume(), c.positional, 1e-6f) << c.stored;
    // A silent click is still started, at volume 0. If it were skipped at -7, the newest start
    // would be the 0.7 click of the case before and the check would fail.
    sm.PlayButtonClickSound();
    EXPECT_NEAR(LastVolume(g, "button_click"), c.click, 1e-6f) << c.stored;
  }
}

TEST(SoundSettings, PlusAndMinusStopAtTheEnds) {
  Game g;
  g.scene().prefs().SetInt("SFX_Volume", 10);
  g.scene().prefs().SetInt("Music_Volume", 0);
  OpenOptions(g);
  TuneBar& sfx = Bar(g, "sfxTuneBar");
  TuneBar& music = Bar(g, "musicTuneBar");
  EXPECT_EQ(LitSegments(sfx), 10);
  EXPECT_EQ(LitSegments(music), 0);

  // Counted after the panel has opened, so the differences below come from the plus and minus
  // presses alone.
  const int clicks = Mixer(g).CountPlayed("options_plus_minus");
  g.Press("options_buttonSfxPlus");  // at 10: nothing changes, no sound, plus disables
  g.Press("options_buttonMusicMinus");
  EXPECT_EQ(Mixer(g).CountPlayed("options_plus_minus"), clicks);
  EXPECT_FALSE(sfx.plus->interactable);
  EXPECT_TRUE(sfx.minus->interactable);
  EXPECT_FALSE(music.minus->interactable);
  EXPECT_FALSE(sfx.plus->Click()) << "a disabled plus clicks nothing";

  g.Press("options_buttonSfxMinus");
  g.Press("options_buttonMusicPlus");
  // One sound for each press that changed a level: the effects go from 10 to 9 and the music from
  // 0 to 1.
  EXPECT_EQ(Mixer(g).CountPlayed("options_plus_minus"), clicks + 2);
  EXPECT_EQ(g.scene().prefs().GetInt("SFX_Volume"), 9);
  EXPECT_EQ(g.scene().prefs().GetInt("Music_Volume"), 1);
  EXPECT_EQ(LitSegments(sfx), 9);
  EXPECT_EQ(LitSegments(music), 1);
  // Leaving the end of the range enables the button that the earlier press had disabled.
  EXPECT_TRUE(sfx.plus->interactable);
  g.h().Frames(1);
  EXPECT_NEAR(MusicVolume(g), 0.02f, 1e-6f);  // heard at once
  EXPECT_EQ(g.State()["sound"]["sfxBar"]["lit"], 9);
}

TEST(SoundSettings, AHandEditedLevelLightsNoMoreThanTheBar) {
  Game g;
  g.scene().prefs().SetInt("SFX_Volume", 42);
  OpenOptions(g);
  TuneBar& sfx = Bar(g, "sfxTuneBar");
  // The bar holds the clamped level, so the minus counts down from 10 and stores 9, not 41.
  EXPECT_EQ(sfx.value, 10);
  EXPECT_EQ(LitSegments(sfx), 10);
  g.Press("options_buttonSfxMinus");
  EXPECT_EQ(g.scene().prefs().GetInt("SFX_Volume"), 9);
}

TEST(SoundSettings, TheVibrationSwitchShowsAndStoresItsState) {
  struct Case {
    int stored;  // -1: absent
    const char* language;
    const char* shown;
    const char* afterPress;
    int storedAfterPress;
  };
  const Case cases[] = {
      {-1, LocalizationManager::kEnglish, "Off", "On", 1},  // absent: off, and 0 is stored on showing
      {1, LocalizationManager::kEnglish, "On", "Off", 0},
      {7, LocalizationManager::kEnglish, "Off", "On", 1},  // anything but 1 is off
      {1, LocalizationManager::kPortuguese, "Ligado", "Desligado", 0},
      {0, LocalizationManager::kSpanish, "Desactivado", "Activado", 1},
  };
  for (const Case& c : cases) {
    // A new game for each case, because the language and the stored value have to be in place
    // before the panel is first shown.
    Game g;
    LocalizationManager::instance->SetLanguage(c.language);
    if (c.stored >= 0) g.scene().prefs().SetInt("vibration", c.stored);
    OpenOptions(g);
    auto& toggle = *g.Find("options_buttonVibration").GetComponent<ToggleText>();
    ASSERT_NE(toggle.label(), nullptr);
    EXPECT_EQ(toggle.label()->text, c.shown) << c.stored << " " << c.language;
    if (c.stored < 0) {
      EXPECT_EQ(g.scene().prefs().GetInt("vibration", -1), 0);
    }
    EXPECT_EQ(GameManager::instance->vibration, c.stored == 1);

    g.Press("options_buttonVibration");
    EXPECT_EQ(toggle.label()->text, c.afterPress);
    EXPECT_EQ(g.scene().prefs().GetInt("vibration"), c.storedAfterPress);
    EXPECT_EQ(GameManager::instance->vibration, c.storedAfterPress == 1);
    // Two presses restore the word and the flag, but not an odd stored value: 7 reads as off, the
    // first press stores 1, and the second turns it off again.
    g.Press("options_buttonVibration");  // a second press restores both
    EXPECT_EQ(toggle.label()->text, c.shown);
    EXPECT_EQ(GameManager::instance->vibration, c.storedAfterPress != 1);
  }
}

TEST(SoundSettings, TheSwitchsWordsFollowALanguagePickedOnThePanel) {
  Game g;
  g.scene().prefs().SetInt("vibration", 1);
  OpenOptions(g);
  // Picked while the panel is open, so the switch has to renew its word without being shown again.
  g.Press("options_buttonSpanish");
  g.h().Seconds(1);
  EXPECT_EQ(g.State()["sound"]["vibration"]["word"], "Activado");
}

TEST(SoundSettings, TheStoredVibrationAppliesFromStartUp) {
  for (int stored : {0, 1}) {
    Game g;
    g.scene().prefs().SetInt("vibration", stored);
    g.ToMenu();  // the options panel is never shown
    EXPECT_EQ(GameManager::instance->vibration, stored == 1);
    EXPECT_EQ(g.State()["sound"]["vibration"]["on"], stored == 1);
  }
}

// The lighter setting beside the switch: pressed, it is stored and read back after a restart; a
// preferences file from before it (no key) or with a hand-edited value reads as every vibration; it
// cannot be pressed while vibration is off; its caption exists in the three languages.
TEST(SoundSettings, TheKillsOnlySettingIsStoredAndReadBack) {
  struct Case {
    int stored;  // -1: absent, as in a file written before the setting existed
    bool killsOnly;
  };
  for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{7, false}}) {
    Game g;
    // Vibration has to be on here, as the kills-only button refuses a press while it is off.
    g.scene().prefs().SetInt("vibration", 1);
    if (c.stored >= 0) g.scene().prefs().SetInt(KillsOnlyToggle::kPref, c.stored);
    g.ToMenu();
    EXPECT_EQ(GameManager::instance->vibrationKillsOnly, c.killsOnly) << c.stored << ", from start-up";
    OpenOptions(g);
    EXPECT_EQ(g.State()["sound"]["vibration"]["killsOnly"], c.killsOnly) << c.stored;
    EXPECT_EQ(g.Shown("options_buttonVibrationKills_current"), c.killsOnly) << c.stored;
    // Unlike the vibration switch, which stores 0 when it is shown without a key, this one leaves
    // the preferences alone until it is pressed.
    EXPECT_EQ(g.scene().prefs().HasKey(KillsOnlyToggle::kPref), c.stored >= 0) << "showing writes nothing";
    ASSERT_TRUE(g.Press("options_buttonVibrationKills"));
    // The press turns over the state as read, not the stored number: 7 reads as off, so it becomes
    // 1.
    EXPECT_EQ(g.scene().prefs().GetInt(KillsOnlyToggle::kPref), c.killsOnly ? 0 : 1);
    g.Restart();
    g.ToMenu();
    EXPECT_EQ(GameManager::instance->vibrationKillsOnly, !c.killsOnly) << c.stored << ", after a restart";
  }

  Game g;
  OpenOptions(g);  // vibration off
  std::string error;
  // Goes to the driver directly because a refused press is the expected result here.
  EXPECT_FALSE(g.h().driver().Press("options_buttonVibrationKills", error)) << "nothing to make lighter";
  EXPECT_FALSE(GameManager::instance->vibrationKillsOnly);
  for (const char* language :
       {LocalizationManager::kEnglish, LocalizationManager::kPortuguese, LocalizationManager::kSpanish}) {
    LocalizationManager::instance->SetLanguage(language);
    g.h().Seconds(1);
    const std::string caption = g.Find("options_buttonVibrationKills_label").GetComponent<TextLabel>()->text;
    // A caption equal to its key counts as a missing translation, just as an empty one does.
    EXPECT_FALSE(caption.empty() || caption == "KILLS_ONLY") << language;
  }
}

// With every vibration on, each shot vibrates for 30 ms and each destroyed block for 60; with the
// lighter setting, only the destroyed blocks.
TEST(SoundSettings, KillsOnlyLeavesTheShotsStill) {
  for (bool killsOnly : {false, true}) {
    Game g;
    g.scene().prefs().SetInt("vibration", 1);
    g.scene().prefs().SetInt(KillsOnlyToggle::kPref, killsOnly ? 1 : 0);
    g.EnterPlay();
    // Time enough for shots to be fired and for a block to be on the field.
    g.h().Seconds(2);
    EnemyBlock* block = nullptr;
    g.scene().ForEachObject([&block](SceneObject& o) {
      // Takes the first block that is active in the scene, passing over those that are switched
      // off.
      if (auto* b = o.GetComponent<EnemyBlock>(); b && o.activeInHierarchy() && !block) block = b;
    });
    ASSERT_NE(block, nullptr);
    // Set by hand so that the hit counts wherever the block happens to be.
    block->vulnerable = true;
    block->DamageSequence(1000000);  // a roll's or a flame's hit, strong enough to destroy it
    // Copied after the hit, so the list of durations holds both the shots fired so far and the
    // destroyed block.
    const std::vector<int> felt = g.scene().device().vibrations();
    const auto count = [&felt](int ms) { return std::count(felt.begin(), felt.end(), ms); };
    EXPECT_GE(count(60), 1) << killsOnly;
    if (killsOnly) {
      EXPECT_EQ(count(30), 0);
    } else {
      EXPECT_GT(count(30), 3) << "a shot every fraction of a second";
    }
  }
}

TEST(SoundSettings, TwoEffectsInARowGetTheirOwnPitches) {
  Game g;
  g.ToMenu();
  SoundManager& sm = *SoundManager::instance;
  std::vector<float> pitches;
  for (int i = 0; i < 8; ++i) {
    sm.PlaySFX(sm.level_up);
    // The newest entry in the history is the start just made by PlaySFX.
    pitches.push_back(Mixer(g).history().back().pitch);
  }
  for (float p : pitches) {
    EXPECT_GE(p, 0.9f);
    EXPECT_LE(p, 1.1f);
  }
  // Pitches lie between 0.9 and 1.1. The first two must differ, and the eight together must spread
  // over more than 0.02, a tenth of that range, so tiny variations around one pitch would not
  // pass.
  EXPECT_NE(pitches[0], pitches[1]);
  EXPECT_GT(
      *std::max_element(pitches.begin(), pitches.end()) - *std::min_element(pitches.begin(), pitches.end()),
      0.02f);
}

TEST(SoundSettings, NoClickClipLogsAndPlaysNothing) {
  Game g;
  g.ToMenu();
  SoundManager& sm = *SoundManager::instance;
  sm.button_click = nullptr;
  const size_t before = Mixer(g).history().size();
  sm.PlayButtonClickSound();
  // An unchanged history shows that the missing clip was not even handed to the mixer as an empty
  // start.
  EXPECT_EQ(Mixer(g).history().size(), before);
  EXPECT_TRUE(g.h().log().Contains("Button click sound is null = "));
}

}  // namespace
}  // namespace sl::testkit
