/*
 * Drives the delete-save button through the options panel and checks what a reset clears, what it
 * keeps and where it is offered. The first test builds up progress, cancels once, confirms once,
 * and then compares skills, profile, tank, stages and skill buttons with a first start. It goes on
 * to buy a skill and restart, so the stored data is checked as well as the live objects. The
 * second follows the button from the main menu into a stage and back. Both wait for start-up
 * first, because the menu and stage buttons don't exist before it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProgressionScene.h"
#include "engine/storage/Prefs.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/UIManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageSelectManager.h"

namespace sl::testkit {
namespace {

namespace fs = std::filesystem;

TEST(DeleteSave, StartsOverBehindAConfirmationAndKeepsTheItems) {
  ProgressionHarness p;
  p.Seconds(1);  // start-up has opened the menu and built the stage buttons
  StageSelectManager& stages = *p.gm().stageSelectManager;
  ASSERT_GT(stages.recordCount(), 4);

  // A player some way in: the first defence skill complete, attack levels, stages won, items held.
  p.profile().p_currentSP = 3;
  p.profile().p_level = 4;
  p.ShowTree(SkillType::DEFENSE);
  p.Frames(1);
  // The purchases have to go through, or the reset would have nothing to clear. Each tree is shown
  // and given a frame before its button is clicked.
  ASSERT_TRUE(p.Click(200));
  p.ShowTree(SkillType::ATTACK);
  p.Frames(1);
  ASSERT_TRUE(p.Click(100));
  p.Frames(2);
  ASSERT_TRUE(p.Skill(200).purchased);
  // Leaves stages 0 to 2 as COMPLETE, COMPLETE, AVAILABLE. After the reset they must read
  // AVAILABLE, LOCKED, LOCKED, so all three have to change.
  stages.UpdateStageStatus(0, StageStatus::COMPLETE);
  stages.UpdateStageStatus(1, StageStatus::COMPLETE);
  stages.UpdateStageStatus(2, StageStatus::AVAILABLE);
  stages.Highlight(2);
  p.ItemOf(1).itemQty = 5;
  UIManager::instance->attackSkillTreePanel->SetActive(false);
  UIManager::instance->defenseSkillTreePanel->SetActive(false);

  p.Press("buttonOptions");
  p.Seconds(0.5f);
  p.Press("options_buttonDeleteSave");
  EXPECT_TRUE(p.Shown("options_deleteConfirm"));
  p.Press("options_buttonDeleteCancel");
  EXPECT_FALSE(p.Shown("options_deleteConfirm"));
  // The two are skills 200 and 100, bought above.
  EXPECT_EQ(p.skills().playerSkills.ownedSkills.size(), 2u) << "a cancel changes nothing";

  p.Press("options_buttonDeleteSave");
  p.Press("options_buttonDeleteConfirm");
  EXPECT_FALSE(p.Shown("options_deleteConfirm"));
  EXPECT_TRUE(p.skills().playerSkills.ownedSkills.empty());
  EXPECT_EQ(p.profile().p_level, 1);
  EXPECT_EQ(p.profile().p_currentSP, 1);
  EXPECT_FALSE(p.profile().shield);
  EXPECT_EQ(p.profile().damage, 0);
  // The running tank is checked apart from the profile, since it holds its own copy of the shield
  // values.
  EXPECT_FALSE(p.gm().player->shield) << "the tank took the base values";
  EXPECT_FLOAT_EQ(p.gm().player->shieldValue, 1);
  EXPECT_EQ(p.ItemOf(1).itemQty, 5) << "the items held stay";
  EXPECT_EQ(p.gm().selectedStageID, 0);
  EXPECT_EQ(stages.GetStageButtonData(0)->status, StageStatus::AVAILABLE);
  EXPECT_EQ(stages.GetStageButtonData(1)->status, StageStatus::LOCKED);
  EXPECT_EQ(stages.GetStageButtonData(2)->status, StageStatus::LOCKED);
  EXPECT_EQ(p.skills().GetTotalPlayerAttackSkills() + p.skills().GetTotalPlayerDefenseSkills(), 0);

  // Every button is back where a first start has it: the completed first skill is on offer again.
  for (const auto* tree : {&p.skills().attackSkills, &p.skills().defenseSkills})
    for (const SkillButton* b : *tree) {
      // Only the first skill of a tree may be on offer. Skill 200 had been completed, so its
      // button has to drop the purchased mark and become available again.
      EXPECT_EQ(b->available, b->treeFirst) << b->gameObject().name();
      EXPECT_FALSE(b->purchased) << b->gameObject().name();
      EXPECT_FALSE(b->purchasedHolder->activeSelf()) << b->gameObject().name();
      EXPECT_EQ(b->qtyText->text, "0/" + std::to_string(b->skill->qty)) << b->gameObject().name();
    }
  p.ShowTree(SkillType::DEFENSE);
  p.Frames(1);
  // Paid for with the single skill point the reset leaves in the profile.
  ASSERT_TRUE(p.Click(200)) << "the defence tree can be bought again";
  EXPECT_TRUE(p.profile().shield);

  // All three files hold the reset: a restart finds it.
  p.Restart();
  p.Seconds(1);
  // Exactly one entry: skill 200, bought after the reset. Skill 100 from before must not come back
  // from storage, and the new purchase must have been saved.
  EXPECT_EQ(p.skills().playerSkills.ownedSkills, (std::vector<OwnedSkill>{{200, 1}}));
  EXPECT_EQ(p.profile().p_level, 1);
  EXPECT_EQ(p.ItemOf(1).itemQty, 5);
  EXPECT_EQ(p.gm().selectedStageID, 0);
}

TEST(DeleteSave, OfferedFromTheMainMenuOptionsOnlyNotInAStage) {
  // In a stage the reset would take away the stage being played: its win would credit stage 1.
  ProgressionHarness p;
  // Marks the tutorial as seen, so its panel doesn't freeze time once the stage starts.
  p.scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);
  p.Seconds(1);
  p.Press("buttonOptions");
  p.Seconds(0.5f);
  EXPECT_TRUE(p.Shown("options_buttonDeleteSave")) << "from the main menu";
  p.Press("options_buttonClose");

  p.EnterPlay();
  ASSERT_EQ(p.gm().currentState, GameState::INGAME);
  p.Press("hud_buttonPause");
  p.Seconds(0.5f);
  p.Press("pause_buttonOptions");
  p.Seconds(0.5f);
  ASSERT_TRUE(p.Shown("optionsPanel"));
  EXPECT_FALSE(p.Shown("options_buttonDeleteSave")) << "hidden from the pause panel";
  EXPECT_FALSE(p.Shown("options_deleteConfirm"));
  std::string error;
  // Goes to the driver directly because the press is expected to fail, and the driver reports that
  // through its return value.
  EXPECT_FALSE(p.h().driver().Press("options_buttonDeleteSave", error));
  p.Press("options_buttonClose");

  p.Press("pause_buttonGiveUp");
  // Giving up leads back to the main menu through a panel change, which must be over before its
  // options button can be pressed.
  p.Seconds(2);
  ASSERT_TRUE(p.Shown("MainMenu"));
  p.Press("buttonOptions");
  p.Seconds(0.5f);
  EXPECT_TRUE(p.Shown("options_buttonDeleteSave")) << "back on the main menu it is offered again";
  p.Press("options_buttonDeleteSave");
  EXPECT_TRUE(p.Shown("options_deleteConfirm")) << "behind its confirmation";
}

}  // namespace
}  // namespace sl::testkit
