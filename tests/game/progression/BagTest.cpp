/*
 * Checks the item slots of the bag and the no-ads mark against the held counts and the game state.
 * Tests set counts and state directly, open the bag and run a frame so that the slot's look
 * catches up. They then compare that look with Usable, which answers for the present moment. The
 * two can differ during play or within a frame, so a tap has to be checked against the rule and
 * not against what the slot shows.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ProgressionScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "game/presentation/UIManager.h"
#include "game/progression/NoAds.h"

namespace sl::testkit {
namespace {

// Button and outline have to agree: a slot with only one of them enabled counts as not clickable.
bool Clickable(ItemInventory& slot) {
  return slot.GetComponent<Button>()->enabled() && slot.GetComponent<Outline>()->enabled();
}

TEST(Bag, OneSlotPerKindThatCanBeUsed) {
  ProgressionHarness p;
  for (const char* kind : {"CONTINUE", "DROP_UP", "BONUS_EXP"})
    EXPECT_NE(p.scene().FindByName(std::string("bagSlot_") + kind), nullptr) << kind;
  EXPECT_EQ(p.scene().FindByName("bagSlot_REMOVE_ADS"), nullptr) << "no-ads is a mark, not a slot";
}

TEST(Bag, EachSlotFollowsItsRuleInEachState) {
  struct Case {
    GameState state;
    const char* kind;
    int32_t held;
    bool usable;
  };
  const Case cases[] = {
      {GameState::DEAD, "CONTINUE", 1, true},   // the one state a continue is for
      {GameState::MENU, "CONTINUE", 1, false},  // held, but no death to continue from
      {GameState::WIN, "CONTINUE", 3, false},   {GameState::DEAD, "CONTINUE", 0, false},  // none held
      {GameState::MENU, "DROP_UP", 1, true},    {GameState::DEAD, "BONUS_EXP", 2, true},
      {GameState::PAUSED, "DROP_UP", 0, false},  // none held: faded
  };
  for (const Case& c : cases) {
    ProgressionHarness p;
    ItemInventory& slot = p.Slot(c.kind);
    slot.items.front()->itemQty = c.held;
    // Count and state are set before the bag opens, so the frame that follows draws the slot from
    // both.
    p.gm().currentState = c.state;
    p.OpenBag();
    p.Frames(1);
    const std::string what = std::string(c.kind) + " in state " + GameStateName(c.state);
    EXPECT_EQ(slot.Usable(), c.usable) << what;
    EXPECT_EQ(Clickable(slot), c.usable) << what;
    EXPECT_FLOAT_EQ(slot.icon->color.a, c.usable ? 1.f : ItemInventory::kFadedAlpha) << what;
    EXPECT_EQ(slot.qtyText->text, std::to_string(c.held)) << what;
  }
}

TEST(Bag, DuringPlayASlotKeepsTheLookItHad) {
  ProgressionHarness p;
  ItemInventory& slot = p.Slot("DROP_UP");
  slot.items.front()->itemQty = 2;
  p.OpenBag();
  p.Frames(1);
  p.gm().currentState = GameState::INGAME;
  // The count falls only after play has begun. The label therefore keeps its 2 while Usable
  // already sees 0.
  slot.items.front()->itemQty = 0;
  p.Frames(2);
  EXPECT_EQ(slot.qtyText->text, "2");
  EXPECT_TRUE(Clickable(slot));
  EXPECT_FALSE(slot.Usable()) << "yet a tap is checked against the rule of the moment";
}

TEST(Bag, AContinueIsSpentOnceAndClosesTheBag) {
  ProgressionHarness p;
  ItemInventory& slot = p.Slot("CONTINUE");
  // Two are held so that one is left after the first use: the second tap is then refused for the
  // state, not for want of an item.
  slot.items.front()->itemQty = 2;
  p.gm().currentState = GameState::DEAD;
  p.OpenBag();
  p.Frames(1);
  Button& control = *slot.GetComponent<Button>();
  ASSERT_TRUE(control.Click());
  EXPECT_EQ(slot.items.front()->itemQty, 1);
  EXPECT_EQ(p.gm().currentState, GameState::INGAME);
  EXPECT_FALSE(UIManager::instance->inventoryPanel->activeSelf());
  // A second tap in the same frame, before the slot's look catches up: refused.
  control.Click();
  slot.Use();
  EXPECT_EQ(slot.items.front()->itemQty, 1);
}

TEST(Bag, UsingABoostSpendsOne) {
  ProgressionHarness p;
  ItemInventory& slot = p.Slot("BONUS_EXP");
  slot.items.front()->itemQty = 1;
  p.OpenBag();
  p.Frames(1);
  ASSERT_TRUE(slot.GetComponent<Button>()->Click());
  EXPECT_EQ(slot.items.front()->itemQty, 0);
  EXPECT_TRUE(p.gm().doubleExpActive);
  p.Frames(1);
  EXPECT_FALSE(Clickable(slot));
}

TEST(Bag, ASlotWithNoItemsCountsNothing) {
  ProgressionHarness p;
  ItemInventory& slot = p.Slot("DROP_UP");
  slot.items.clear();
  p.OpenBag();
  p.Frames(1);
  EXPECT_EQ(slot.Total(), 0);
  EXPECT_FALSE(slot.Usable());
  slot.Use();
  EXPECT_EQ(slot.qtyText->text, "0");
}

TEST(Bag, CountsFromAProfileSumWithoutOverflow) {
  ProgressionHarness p;
  ItemInventory& slot = p.Slot("DROP_UP");
  Item extra{.ID = 40, .itemQty = std::numeric_limits<int32_t>::max(), .effect = ItemEffect::DROP_UP};
  slot.items.front()->itemQty = std::numeric_limits<int32_t>::max();
  slot.items.push_back(&extra);
  // The true sum of the two counts is 4294967294, which would wrap to -2 in 32 bits and make the
  // slot look empty. The total stops at the largest int32_t instead.
  EXPECT_EQ(slot.Total(), std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(slot.Usable());
  // The slot holds a pointer to a local item, which is destroyed before the harness, so it is
  // taken out again here.
  slot.items.pop_back();
}

TEST(NoAdsMark, ShownOnlyWhileHeld) {
  ProgressionHarness p;
  auto* mark = p.scene().FindByName("noAdsMark")->GetComponent<NoAds>();
  UIManager::instance->MainMenu->SetActive(true);
  p.Frames(1);
  EXPECT_FALSE(mark->noAdsButton->activeSelf());
  EXPECT_FALSE(mark->line->activeSelf());
  mark->noAdsItem->itemQty = 1;
  p.Frames(1);
  EXPECT_TRUE(mark->noAdsButton->activeSelf());
  EXPECT_TRUE(mark->line->activeSelf());
  // Even when shown, the mark is only a sign and cannot be pressed.
  EXPECT_FALSE(mark->noAdsButton->GetComponent<Button>()->interactable);
  EXPECT_FALSE(mark->noAdsButton->GetComponent<Outline>()->enabled());
}

}  // namespace
}  // namespace sl::testkit
