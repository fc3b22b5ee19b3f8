/*
 * Adds up the quantities of a slot's items, shows the total and decides whether the slot can be
 * used. Outside play, Update calls Refresh, which redraws the look from the current total. Use
 * does not rely on that look: it asks Usable and then runs the bound operation. The quantities are
 * read here but not changed, so spending an item is left to onUse.
 */
#include "game/progression/ItemInventory.h"

#include <limits>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/presentation/UIManager.h"
#include "game/progression/Item.h"

namespace sl {

void ItemInventory::CheckWiring(WiringProblems& p) const {
  p.Require(qtyText, "qtyText");
  p.Require(icon, "icon");
  p.Require(GetComponent<Button>(), "Button");
  if (items.empty()) p.Add("items: the slot counts no item");
}

void ItemInventory::Awake() {
  // Refresh rebuilds the icon colour from this copy and varies just the alpha, so the copy must be
  // taken before the first fade.
  if (icon) o_color = icon->color;
}

const Item* ItemInventory::Kind() const { return items.empty() ? nullptr : items.front(); }

int32_t ItemInventory::Total() const {
  // Limits are applied to the finished 64-bit sum, so the order of the items does not matter.
  int64_t sum = 0;
  for (const Item* item : items)
    if (item) sum += item->itemQty;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

bool ItemInventory::Usable() const {
  const GameManager* gm = GameManager::instance;
  const Item* kind = Kind();
  if (!gm || !kind || Total() <= 0) return false;
  if (kind->effect == ItemEffect::CONTINUE) return gm->currentState == GameState::DEAD;
  return gm->currentState != GameState::INGAME;
}

void ItemInventory::Update() {
  const GameManager* gm = GameManager::instance;
  if (!gm || gm->currentState == GameState::INGAME) return;
  // A no-ads slot is never refreshed, so its text and look stay as they were built.
  if (const Item* kind = Kind(); kind && kind->effect == ItemEffect::REMOVE_ADS) return;
  Refresh();
}

void ItemInventory::Refresh() {
  const int32_t total = Total();
  bool usable = total > 0;
  const Item* kind = Kind();
  // The game manager is used without a null check here; Update has already made sure it exists.
  if (kind && kind->effect == ItemEffect::CONTINUE && GameManager::instance->currentState != GameState::DEAD)
    usable = false;
  if (icon) icon->color = Color(o_color.r, o_color.g, o_color.b, usable ? 1.f : kFadedAlpha);
  if (Button* b = GetComponent<Button>()) b->SetEnabled(usable);
  if (Outline* o = GetComponent<Outline>()) o->SetEnabled(usable);
  if (qtyText) qtyText->text = std::to_string(total);
}

void ItemInventory::Use() {
  // The look is a frame old; the rule is what counts at the moment of the tap.
  if (!Usable()) return;
  const Item* kind = Kind();
  // The bag closes before onUse runs. It is tested for being open first because the call is a
  // toggle.
  if (kind->effect == ItemEffect::CONTINUE) {
    UIManager* ui = UIManager::instance;
    if (ui && ui->inventoryPanel && ui->inventoryPanel->activeInHierarchy()) ui->ToggleInventoryPanel();
  }
  if (onUse) onUse();
}

}  // namespace sl
