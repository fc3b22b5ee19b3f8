// A player's way through the progression, by the controls a player presses: a skill point spent on
// the defence tree changes the tank, a continue bought in the shop is used from the bag after a
// death, a restart keeps it all, and "Delete save" starts over with the items kept.
#include <gtest/gtest.h>

#include "ProgressionScene.h"
#include "game/core/FlowManager.h"
#include "game/player/PlayerMovement.h"
#include "game/scene/StateReport.h"

namespace sl::testkit {
namespace {

class ProgressionWalk : public ::testing::Test {
 protected:
  /// Presses, then waits for what the press starts (a panel change).
  void Press(const std::string& name, float wait = 0.6f) {
    p_.Press(name);
    p_.Seconds(wait);
  }
  nlohmann::json State() { return p_.State(); }
  ProgressionHarness p_;
};

TEST_F(ProgressionWalk, SkillShopBagRestartAndDeleteSave) {
  p_.Seconds(1);  // the main menu
  Press("buttonUpgrade");
  Press("buttonDefenseTree");
  EXPECT_FALSE(State()["tank"]["shield"]);
  Press("Energy Shield Button", 0.1f);
  nlohmann::json s = State();
  EXPECT_EQ(s["skills"]["owned"], nlohmann::json::parse(R"([{"id": 200, "qty": 1}])"));
  EXPECT_EQ(s["profile"]["p_currentSP"], 0);
  EXPECT_TRUE(s["tank"]["shield"]);
  EXPECT_EQ(s["skills"]["defenseBought"], 1);
  Press("defense_skillTreeBackButton");
  Press("mainSkillTreeBackButton");

  Press("buttonShop");
  const int32_t held = p_.ItemOf(0).itemQty;
  Press("shopItem_0", 0.5f);
  Press("shop_buttonConfirm", 0.5f);
  EXPECT_EQ(State()["items"][0]["itemQty"], held + 1);
  Press("shop_buttonBack");

  Press("buttonPlay", 0.5f);
  Press("ss_buttonPlay", 0.5f);
  p_.h().Tap(0.5f, 0.5f);
  p_.Seconds(0.6f);
  Press("tutorial_buttonOk", 1);
  ASSERT_EQ(p_.gm().currentState, GameState::INGAME);
  FlowManager::instance->Die();  // as a block reaching the tank would
  p_.Seconds(0.6f);
  Press("go_buttonInventory", 0.1f);
  Press("bagSlot_CONTINUE", 0.1f);
  EXPECT_EQ(p_.ItemOf(0).itemQty, held);
  EXPECT_EQ(p_.gm().currentState, GameState::INGAME);
  EXPECT_FALSE(State()["panels"]["inventoryPanel"]);

  p_.Restart();
  p_.Seconds(1);
  s = State();
  EXPECT_EQ(s["skills"]["owned"], nlohmann::json::parse(R"([{"id": 200, "qty": 1}])"));
  EXPECT_TRUE(s["tank"]["shield"]);
  EXPECT_EQ(s["items"][0]["itemQty"], held);

  Press("buttonOptions", 0.5f);
  Press("options_buttonDeleteSave", 0.1f);
  Press("options_buttonDeleteConfirm", 0.1f);
  s = State();
  EXPECT_EQ(s["skills"]["owned"], nlohmann::json::array());
  EXPECT_FALSE(s["tank"]["shield"]);
  EXPECT_EQ(s["profile"]["p_currentSP"], 1);
  EXPECT_EQ(s["items"][0]["itemQty"], held);
  EXPECT_EQ(s["game"]["selectedStageID"], 0);
}

}  // namespace
}  // namespace sl::testkit
