/*
 * Keeps the list of shop tiles and turns clicks on them into grants of items. SelectItem stores
 * the chosen ID and brings up the buy panel; BuyItem finds the tile again by that ID, hands it to
 * AddItem and then asks for a save. AddItem both registers and grants, depending on whether the
 * tile is already listed, so a tile must have registered before a purchase can reach it.
 */
#include "game/progression/ShopManager.h"

#include <algorithm>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/progression/Item.h"
#include "game/progression/ItemHolder.h"
#include "game/progression/ShopUIManager.h"

namespace sl {

ShopManager* ShopManager::instance = nullptr;

void ShopManager::Awake() { ClaimFirstInstance(instance, *this); }

void ShopManager::Start() {
  shopUIManager = GetComponent<ShopUIManager>();
  // ShowExpBar returns at once unless the buy panel is shown, so this call has an effect only when
  // the shop starts with that panel up.
  if (shopUIManager)
    shopUIManager->ShowExpBar();
  else
    Log::Error("ShopManager: no ShopUIManager on its object; the buy panel cannot be shown");
}

void ShopManager::OnDestroy() { ReleaseInstance(instance, *this); }

ItemHolder* ShopManager::Tile(SceneObject* tile) { return tile ? tile->GetComponent<ItemHolder>() : nullptr; }

int32_t ShopManager::ItemLimit(const Item& item) {
  return item.effect == ItemEffect::REMOVE_ADS ? 1 : std::numeric_limits<int32_t>::max();
}

void ShopManager::Update() {
  for (SceneObject* o : itemsOnShop) {
    ItemHolder* tile = Tile(o);
    // Checked every frame, so the tile closes however the count was raised, not just after
    // BuyItem. SelectItem then refuses the tile.
    if (tile && tile->itemData && tile->itemData->effect == ItemEffect::REMOVE_ADS &&
        tile->itemData->itemQty > 0)
      tile->outOfStock = true;
  }
}

void ShopManager::AddItem(SceneObject* tile) {
  // A grant for an id with no tile arrives here as null: nothing to register, nothing to grant.
  if (!tile) return;
  // The registering call must come once per tile: a second call finds the tile listed and grants
  // its item.
  if (std::find(itemsOnShop.begin(), itemsOnShop.end(), tile) == itemsOnShop.end()) {
    itemsOnShop.push_back(tile);
    return;
  }
  ItemHolder* holder = Tile(tile);
  if (!holder || !holder->itemData) return;
  const Item& item = *holder->itemData;
  // Computed in 64 bits so that the subtraction cannot overflow. With 2147483640 held the room is
  // 7, so a purchase of 10 adds 7; a no-ads item already held has room 0 and adds nothing.
  const int64_t room = static_cast<int64_t>(ItemLimit(item)) - item.itemQty;
  const int64_t grant = std::min<int64_t>(item.itemQtyOnBuy, room);
  if (grant <= 0) {
    Log::Warning("Item " + std::to_string(item.ID) + " is held to its limit: nothing is added");
    return;
  }
  holder->AddQty(static_cast<int32_t>(grant));
}

SceneObject* ShopManager::GetItemByID(int32_t id) const {
  for (SceneObject* o : itemsOnShop) {
    const ItemHolder* tile = Tile(o);
    if (tile && tile->itemData && tile->itemData->ID == id) return o;
  }
  Log::Warning("Item not found");
  return nullptr;
}

void ShopManager::SelectItem(SceneObject* tile) {
  ItemHolder* chosen = Tile(tile);
  if (!chosen || chosen->outOfStock || !chosen->itemData) return;
  // The old tile is unselected before the new one is selected, so clicking the same tile again
  // leaves it selected. When selectedItem matches no tile, the lookup logs its warning and there
  // is nothing to unselect.
  if (ItemHolder* previous = Tile(GetItemByID(selectedItem))) previous->UnselectItem();
  chosen->SelectItem();
  selectedItem = chosen->itemData->ID;
  if (shopUIManager) shopUIManager->ShowBuyInterface(chosen->itemData);
}

void ShopManager::BuyItem() {
  // The buy panel stays up for the 0.4 s of its change away: a second confirm then is not a
  // second purchase.
  if (!shopUIManager || !shopUIManager->BuyPanelReady()) return;
  // The panel goes away even when AddItem then finds the item at its limit and adds nothing.
  shopUIManager->ShowExpBar();
  AddItem(GetItemByID(selectedItem));
  if (GameManager::instance) GameManager::instance->SaveDataBehind();
}

void ShopManager::CancelBuy() {
  if (shopUIManager) shopUIManager->ShowExpBar();
}

void ShopManager::FadeOutBottomItems() {
  if (shopUIManager) shopUIManager->FadeOutBottomItemsHandler();
}

}  // namespace sl
