// The combo counter in the real scene: build-up, the 1.25 s timeout, cancels, the best combo in its
// preference, the colour ranges and the pulse.
#include <gtest/gtest.h>

#include "../enemies/FieldScene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TextLabel.h"

namespace sl::testkit {
namespace {

TEST(ComboHandler, ColourRanges) {
  const std::pair<int, int> cases[] = {{0, 0},  {24, 0}, {25, 1},  {49, 1},  {50, 2},
                                       {74, 2}, {75, 3}, {114, 3}, {115, 4}, {100000, 4}};
  for (auto [count, index] : cases) EXPECT_EQ(ComboHandler::ColorIndex(count), index) << count;
}

TEST(ComboHandler, BuildUpJitterAndTimeout) {
  FieldScene f;
  ComboHandler& c = f.combo();
  EXPECT_FALSE(c.comboPanel->activeSelf());
  c.AddHit();
  EXPECT_EQ(c.comboText->text, "x1");
  EXPECT_TRUE(c.comboPanel->activeInHierarchy());
  EXPECT_LE((c.comboPanel->transform().localPosition() - c.startPos).Length(), 0.25f + 1e-5f);
  f.h().Seconds(1.2f);
  c.AddHit();
  EXPECT_EQ(c.comboText->text, "x2") << "1.2 s keeps the combo";
  f.h().Seconds(1.2f);
  EXPECT_TRUE(c.comboPanel->activeSelf());
  f.h().Seconds(0.1f);
  EXPECT_FALSE(c.comboPanel->activeSelf()) << "1.25 s without a hit ends it";
  EXPECT_EQ(c.combo, 0);
  c.AddHit();
  EXPECT_EQ(c.comboText->text, "x1") << "the next hit starts again";
}

TEST(ComboHandler, TheFirstHitAfterATimeoutStartsAShownCombo) {
  // The timer still holds the old timeout when the next combo begins: that hit must neither be
  // cancelled at once nor leave the panel hidden.
  FieldScene f;
  ComboHandler& c = f.combo();
  for (int i = 0; i < 14; ++i) c.AddHit();
  f.h().Seconds(1.5f);
  ASSERT_FALSE(c.comboPanel->activeSelf()) << "timed out";
  c.AddHit();
  EXPECT_TRUE(c.comboPanel->activeSelf()) << "the panel shows the first hit";
  EXPECT_EQ(c.combo, 1);
  EXPECT_EQ(c.comboText->text, "x1");
  f.h().Seconds(0.4f);
  EXPECT_TRUE(c.comboPanel->activeSelf());
  c.AddHit();
  EXPECT_EQ(c.combo, 2);
  EXPECT_EQ(c.comboText->text, "x2") << "the second hit counts on";
  f.h().Seconds(1.3f);
  EXPECT_FALSE(c.comboPanel->activeSelf()) << "and this combo times out as usual";
}

TEST(ComboHandler, TheBestIsStoredAndOnlyRaised) {
  FieldScene f;
  ComboHandler& c = f.combo();
  Prefs& prefs = f.scene().prefs();
  EXPECT_EQ(c.GetMaxCombo(), 0) << "written with 0 at creation";
  for (int i = 0; i < 30; ++i) c.AddHit();
  EXPECT_EQ(prefs.GetInt("combo"), 30) << "raised hit by hit";
  c.CancelCombo();  // a roll
  EXPECT_EQ(c.GetMaxCombo(), 30);
  for (int i = 0; i < 5; ++i) c.AddHit();
  EXPECT_EQ(c.GetMaxCombo(), 30) << "a lower combo leaves it";
  prefs.DeleteKey("combo");
  EXPECT_EQ(c.GetMaxCombo(), 5) << "absent: the current count is stored and returned";
  EXPECT_EQ(prefs.GetInt("combo"), 5);
}

TEST(ComboHandler, ARestartAfterACancelGetsTheFullTime) {
  // The old timing routine is stopped by the cancel, so the new combo is timed once, not twice.
  FieldScene f;
  ComboHandler& c = f.combo();
  c.AddHit();
  f.h().Seconds(0.5f);
  c.CancelCombo();
  c.AddHit();
  f.h().Seconds(1.0f);
  EXPECT_TRUE(c.comboPanel->activeSelf()) << "1 s after its only hit, the new combo still runs";
  EXPECT_EQ(c.combo, 1);
  f.h().Seconds(0.4f);
  EXPECT_FALSE(c.comboPanel->activeSelf());
}

TEST(ComboHandler, PulseFlashesWhiteThenHoldsItsColour) {
  FieldScene f;
  ComboHandler& c = f.combo();
  for (int i = 0; i < 24; ++i) c.AddHit();
  f.h().Seconds(0.5f);  // the first pulse is over; the colour of 0-24 shows
  EXPECT_EQ(c.comboText->color, c.comboColors[0]);
  c.AddHit();  // 25: a new pulse
  EXPECT_TRUE(c.pulsing);
  EXPECT_EQ(c.comboText->fontSize, ComboHandler::kPulseFontSize);
  EXPECT_EQ(c.comboText->color, Color::White());
  EXPECT_GE(c.anim->TriggerCount(ComboHandler::kPulseTrigger), 2);
  f.h().Seconds(0.15f);
  EXPECT_EQ(c.comboText->color, c.comboColors[0]) << "the colour it had when the pulse began";
  c.AddHit();  // during the pulse: text only
  EXPECT_EQ(c.comboText->text, "x26");
  f.h().Seconds(0.2f);
  EXPECT_FALSE(c.pulsing);
  EXPECT_EQ(c.comboText->fontSize, ComboHandler::kRestFontSize);
  f.h().Frames(1);
  EXPECT_EQ(c.comboText->color, c.comboColors[1]);
}

TEST(ComboHandler, ADodgeOrAHitOnTheTankEndsTheCombo) {
  FieldScene f;
  ComboHandler& c = f.combo();
  f.tank().died = false;
  for (int i = 0; i < 3; ++i) c.AddHit();
  f.tank().RollRight();
  ASSERT_TRUE(f.tank().rolling);
  EXPECT_EQ(c.combo, 0) << "a roll";
  EXPECT_FALSE(c.comboPanel->activeSelf());

  f.h().Seconds(2);
  for (int i = 0; i < 3; ++i) c.AddHit();
  EXPECT_EQ(c.combo, 3);
  f.tank().OnTriggerEnter(f.MakeEnemyShot());
  EXPECT_EQ(c.combo, 0) << "hit by an enemy shot";
  EXPECT_FALSE(c.comboPanel->activeSelf());
}

TEST(ComboHandler, HitsWhileTheHudIsHiddenCountOnInsteadOfRestarting) {
  // After a death the HUD goes away while bullets are still in flight: their hits belong to the
  // running combo, which is timed once and ends 1.25 s after the last of them.
  FieldScene f;
  ComboHandler& c = f.combo();
  SceneObject* hud = f.scene().FindByName("HUD");
  ASSERT_NE(hud, nullptr);
  for (int i = 0; i < 3; ++i) c.AddHit();
  hud->SetActive(false);
  c.AddHit();
  c.AddHit();
  EXPECT_EQ(c.combo, 5);
  EXPECT_EQ(c.comboText->text, "x5");
  f.h().Seconds(1.2f);
  EXPECT_TRUE(c.comboPanel->activeSelf());
  f.h().Seconds(0.1f);
  EXPECT_FALSE(c.comboPanel->activeSelf()) << "one timer: the combo ends 1.25 s after the last hit";
  EXPECT_EQ(c.combo, 0);
}

TEST(ComboHandler, FewerThanFiveColoursHoldTheLast) {
  FieldScene f;
  ComboHandler& c = f.combo();
  const Color a = Color::Hex(0x112233), b = Color::Hex(0x445566);
  c.comboColors = {a, b};
  c.pulsing = false;
  struct Case {
    int32_t count;
    Color expected;
  };
  for (const Case k : {Case{10, a}, Case{30, b}, Case{60, b}, Case{200, b}}) {
    c.combo = k.count;
    c.SetComboColor();
    EXPECT_EQ(c.comboText->color, k.expected) << k.count;
  }
  c.comboColors.clear();
  c.comboText->color = a;
  c.SetComboColor();
  EXPECT_EQ(c.comboText->color, a) << "with no colours the label keeps its own";
}

}  // namespace
}  // namespace sl::testkit
