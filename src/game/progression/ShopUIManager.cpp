/*
 * Swaps the shop's two bottom panels: the visible one starts its fade, and ChangePanelCo waits
 * before turning it off and the other on. currentItem is stored before that wait and read after
 * it, so a choice made in between is the one the panel shows. changesAway_ counts the swaps
 * leaving the buy panel, and ShopManager consults it through BuyPanelReady before granting.
 */
#include "game/progression/ShopUIManager.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/localisation/LocalizeInternalText.h"
#include "game/presentation/AnimatedUI.h"
#include "game/presentation/CoroutineUtil.h"
#include "game/progression/Item.h"

namespace sl {

void ShopUIManager::CheckWiring(WiringProblems& p) const {
  p.Require(expBar, "expBar");
  p.Require(buyInterface, "buyInterface");
  p.Require(itemNameDisplay, "itemNameDisplay");
  p.Require(itemQtyDisplay, "itemQtyDisplay");
  p.Require(yesText, "yesText");
}

void ShopUIManager::FadeOut(SceneObject* o) {
  if (!o) return;
  // A panel without an AnimatedUI just skips the fade; the swap still follows after the same wait.
  if (auto* anim = o->GetComponent<AnimatedUI>()) anim->FadeOutAnimation();
}

bool ShopUIManager::BuyPanelReady() const { return Shown(buyInterface) && changesAway_ == 0; }

void ShopUIManager::ShowExpBar() {
  if (!Shown(buyInterface)) return;
  FadeOut(buyInterface);
  StartRoutine(ChangePanelCo(buyInterface, expBar, false));
}

void ShopUIManager::ShowBuyInterface(const Item* item) {
  currentItem = item;
  if (Shown(expBar)) {
    FadeOut(expBar);
    StartRoutine(ChangePanelCo(expBar, buyInterface, true));
    return;
  }
  FillBuyPanel();
  Log::Info("Here");
}

void ShopUIManager::FillBuyPanel() {
  if (!currentItem) return;
  // The English name whatever the language, as the shop has always shown it.
  if (itemNameDisplay) itemNameDisplay->text = currentItem->itemName;
  if (itemQtyDisplay) itemQtyDisplay->text = "x" + std::to_string(currentItem->itemQtyOnBuy);
  if (yesText) yesText->text = LocalizeInternalText::GetLocalizedText("YES");
}

Routine ShopUIManager::ChangePanelCo(SceneObject* panel1, SceneObject* panel2, bool isBuy) {
  const bool away = panel1 == buyInterface;
  // A count rather than a flag, because changes away can overlap: the panel is ready again only
  // when the last of them has finished.
  if (away) ++changesAway_;
  co_await Run(CoroutineUtil::WaitForRealSeconds(kChangeSeconds));
  // OnDisable sets the count to 0, so a routine resuming after that must not take it to -1:
  // BuyPanelReady tests for exactly 0.
  if (away && changesAway_ > 0) --changesAway_;
  if (panel1) panel1->SetActive(false);
  if (panel2) panel2->SetActive(true);
  if (!isBuy) co_return;
  if (currentItem)
    FillBuyPanel();
  else
    Log::Error("currentItem == null");
}

void ShopUIManager::FadeOutBottomItemsHandler() {
  // Whichever is shown fades: leaving the shop with the buy panel up fades the buy panel.
  if (Shown(expBar)) FadeOut(expBar);
  if (Shown(buyInterface)) FadeOut(buyInterface);
}

}  // namespace sl
