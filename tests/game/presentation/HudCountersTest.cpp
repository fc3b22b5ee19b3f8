// The HUD's strip counts the blocks destroyed against the stage's milestone (gold once reached) and
// shows the best combo from its preference, in play.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/HudCounters.h"
#include "game/stages/StageObject.h"
#include "game/stages/StageProgressManager.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

TEST(HudCounters, TheMilestoneAndTheBestCombo) {
  TankScene t;
  t.EnterPlay();
  StageProgressManager& run = *StageProgressManager::instance;
  ASSERT_NE(run.currentStage, nullptr);
  const int milestone = run.currentStage->enemiesMilestone;
  ASSERT_GT(milestone, 1);
  TextLabel& text = *t.scene().FindByName("hud_milestoneText")->GetComponent<TextLabel>();
  TextLabel& best = *t.scene().FindByName("hud_bestComboText")->GetComponent<TextLabel>();
  struct Case {
    int destroyed;
    bool reached;
  };
  for (const Case c :
       {Case{0, false}, Case{milestone - 1, false}, Case{milestone, true}, Case{milestone + 3, true}}) {
    run.myDestruction = c.destroyed;
    t.h().Frames(1);
    EXPECT_EQ(text.text, std::to_string(c.destroyed) + "/" + std::to_string(milestone));
    EXPECT_EQ(text.color == HudCounters::kReachedColor, c.reached) << c.destroyed;
  }
  t.scene().prefs().SetInt("combo", 23);
  t.h().Frames(1);
  EXPECT_EQ(best.text, "x23");
}

}  // namespace
}  // namespace sl::testkit
