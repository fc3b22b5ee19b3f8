/*
 * Drives FlowManager through starting play, dying, continuing and giving up, and reads the effect
 * on the game state, the tank, the time scale and the panels. The video offer tests share a
 * fixture whose Die waits for the game-over panel, so that their seconds count from the moment the
 * offer's clock begins. One of them freezes the time scale to show that this clock follows game
 * time.
 */
#include <gtest/gtest.h>

#include "CoreScene.h"
#include "engine/storage/Prefs.h"

namespace sl::testkit {
namespace {

TEST(FlowManager, TutorialOnTheFirstPlayOnly) {
  CoreHarness h;
  SceneObject& panel = *h.gm().tutorialPanel;
  EXPECT_FALSE(panel.activeSelf()) << "hidden at creation";

  h.flow().ReallyStartTheGame();
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(h.timeScale(), 0.f);
  EXPECT_EQ(h.scene().prefs().GetInt(FlowManager::kPrefTutorial), 1);
  h.flow().ResetTimeScale();
  EXPECT_EQ(h.timeScale(), 1.f);

  panel.SetActive(false);
  h.Restart();  // remembered across starts
  h.flow().ReallyStartTheGame();
  EXPECT_FALSE(h.gm().tutorialPanel->activeSelf());
  EXPECT_EQ(h.timeScale(), 1.f);

  h.flow().playTutorial = true;  // the designers' switch shows it at every start
  h.flow().ReallyStartTheGame();
  EXPECT_TRUE(h.gm().tutorialPanel->activeSelf());
  EXPECT_EQ(h.timeScale(), 0.f);
}

TEST(FlowManager, StartOfPlayShowsTheDamageAndRestartsTheSpawner) {
  CoreHarness h;
  struct Counter : Component {
    int enabled = 0;
    void OnEnable() override { ++enabled; }
  };
  auto& counter = h.spawner().gameObject().AddComponent<Counter>();
  // Adding the component may already enable it, so the count is taken relative to this point.
  const int before = counter.enabled;
  // The spawner's first step recomputes the damage per hit from the profile's damage level.
  const std::pair<float, const char*> cases[] = {{0.f, "1"}, {1.f, "1.25"}, {2.5f, "1.75"}, {1e30f, "2501"}};
  // The expected texts fit 1 plus 0.25 per level, with 2.5 counted as 3 (1.75) and 1e30 held at
  // 10000 (2501).
  for (auto [level, text] : cases) {
    h.gm().playerData.damage = level;
    h.flow().ReallyStartTheGame();
    EXPECT_EQ(StagesData::instance->baseclickText->text, text);
  }
  EXPECT_EQ(counter.enabled, before + 4) << "each start re-activates the spawner's object";
  EXPECT_TRUE(h.spawner().gameObject().activeSelf());
}

class VideoOffer : public ::testing::Test {
 protected:
  void Die() {
    // After a continue the game is already in play; entering play only when needed lets a test die
    // twice within the same try.
    if (h.gm().currentState != GameState::INGAME) h.EnterPlay();
    h.flow().Die();
    // The offer's clock runs while the game-over panel is shown: times count from there.
    ASSERT_TRUE(h.h().Until([this] { return Shown(h.ui().GameOverPanel); }, 2)) << "no game-over panel";
  }
  bool Offered() {
    UIManager& ui = h.ui();
    return ui.videoContinueButton->interactable && ui.videoText->activeSelf() &&
           ui.videoContinueIcon->activeSelf();
  }
  CoreHarness h;
};

TEST_F(VideoOffer, BarEmptiesOver12GameSecondsThenTheButtonIsDisabled) {
  Die();
  EXPECT_FALSE(h.tank().vulnerable);
  EXPECT_EQ(h.gm().currentState, GameState::DEAD);
  h.Seconds(6);
  EXPECT_NEAR(h.ui().videoFillBar->fillAmount, 0.5f, 0.01f);
  EXPECT_TRUE(Offered());

  h.scene().time().SetTimeScale(0);
  h.Seconds(30);
  EXPECT_NEAR(h.ui().videoFillBar->fillAmount, 0.5f, 0.01f) << "game time";
  h.scene().time().SetTimeScale(1);

  // Frozen time added nothing, so the clock stands at 6 s: 5.9 more make 11.9, just inside the 12,
  // and another 0.2 pass it.
  h.Seconds(5.9f);
  EXPECT_TRUE(Offered());
  h.Seconds(0.2f);
  EXPECT_FALSE(Offered());
  EXPECT_EQ(h.ui().videoFillBar->fillAmount, 0.f);
}

TEST_F(VideoOffer, AfterAContinueByVideoTheNextDeathOffersNothingUntilTheTryEnds) {
  Die();
  h.Seconds(3);
  h.flow().ContinueGame();
  EXPECT_EQ(h.ui().videoFillBar->fillAmount, 1.f);
  // The get-ready set-up takes the continue (and clears the flag), keeping the stage clock.
  EXPECT_TRUE(h.harness().log().Contains("Back from death"));
  EXPECT_TRUE(h.tank().revived);
  EXPECT_FALSE(h.tank().died);

  Die();
  // A single frame is enough here, where a fresh offer would take 12 s to run out.
  h.Frames(1);
  EXPECT_FALSE(Offered()) << "disabled at once on the next death of the same try";
  EXPECT_EQ(h.ui().videoFillBar->fillAmount, 0.f);

  h.flow().Reload();  // a new try offers it again
  EXPECT_FALSE(h.tank().revived);
  EXPECT_FALSE(h.gm().playerBackFromDeath);
  Die();
  h.Frames(1);
  EXPECT_TRUE(Offered());
}

// The offer's clock needs both a visible panel and the DEAD state. Each half takes one of them
// away and waits 13 s, longer than the 12 that would empty the bar.
TEST_F(VideoOffer, NothingRunsWhileThePanelIsHiddenOrTheTankAlive) {
  h.gm().currentState = GameState::DEAD;
  h.ui().GameOverPanel->SetActive(false);
  h.Seconds(13);
  EXPECT_EQ(h.ui().videoFillBar->fillAmount, 1.f);
  h.ui().GameOverPanel->SetActive(true);
  h.gm().currentState = GameState::INGAME;
  h.Seconds(13);
  EXPECT_EQ(h.ui().videoFillBar->fillAmount, 1.f);
}

TEST(FlowManager, ContinueWithItemSpendsOneAndKeepsTheVideoOffer) {
  CoreHarness h;
  h.item(ItemEffect::CONTINUE).itemQty = 1;
  h.gm().currentState = GameState::DEAD;
  // Set beforehand to show that the item continue clears it; a tank still marked revived would get
  // no video offer at its next death.
  h.tank().revived = true;
  h.flow().ContinueGameWithItem();
  EXPECT_EQ(h.item(ItemEffect::CONTINUE).itemQty, 0);
  EXPECT_FALSE(h.tank().revived);
  EXPECT_TRUE(h.harness().log().Contains("Back from death"));

  h.gm().currentState = GameState::DEAD;
  // Clearing drops the first continue's lines, so the error found below comes from the second.
  h.harness().log().Clear();
  h.flow().ContinueGameWithItem();  // none left: logged, and the continue still happens
  EXPECT_TRUE(h.harness().log().Contains(LogLevel::Error, "Item CONTINUE not found"));
  EXPECT_EQ(h.gm().currentState, GameState::INGAME);
}

TEST(FlowManager, GiveUpEndsTheTry) {
  CoreHarness h;
  // Every value checked below starts out different from its expected result, so GiveUp has to
  // change each one.
  h.gm().currentState = GameState::DEAD;
  h.gm().playerBackFromDeath = true;
  h.tank().died = true;
  h.ui().videoFillBar->fillAmount = 0;
  h.scene().time().SetTimeScale(0);
  h.flow().GiveUp();
  EXPECT_EQ(h.gm().currentState, GameState::MENU);
  EXPECT_FALSE(h.gm().playerBackFromDeath);
  EXPECT_FALSE(h.tank().died);
  EXPECT_EQ(h.ui().videoFillBar->fillAmount, 1.f);
  EXPECT_EQ(h.timeScale(), 1.f) << "the clean-up unfreezes play";
}

}  // namespace
}  // namespace sl::testkit
