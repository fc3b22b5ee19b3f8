#pragma once
// progression/ShopManager.h: the shop controller; its object is made by scene/InterfaceBuilder.cpp
// and filled by scene/screens/ShopScreen.cpp (tiles, ShopUIManager beside it). Tiles register
// themselves before their first frame; a tile's click selects it and brings up the buy panel, the
// confirm control grants the item. Update puts a held no-ads item's tile out of stock.
// Keeps the first instance: a later copy destroys its own scene object at creation.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace sl {

class SceneObject;
class ShopUIManager;
class ItemHolder;
struct Item;

class ShopManager : public Component {
 public:
  static ShopManager* instance;
  ShopUIManager* shopUIManager = nullptr;
  /// The registered tiles, in the order they registered; never removed.
  std::vector<SceneObject*> itemsOnShop;
  /// The ID of the item whose tile is selected.
  int32_t selectedItem = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Registers `tile`, or, when it is registered already, grants one confirmation's worth of its
  /// item (never past the item's limit). A missing tile does nothing.
  void AddItem(SceneObject* tile);
  /// The first registered tile whose item has `id`; "Item not found" and null when none has.
  SceneObject* GetItemByID(int32_t id) const;
  /// A tile's click.
  void SelectItem(SceneObject* tile);
  /// The confirm control. Grants only while the buy panel is up and not already going away, so
  /// two quick confirms grant once.
  void BuyItem();
  /// The cancel control.
  void CancelBuy();
  /// Called by the screen manager when it leaves the shop.
  void FadeOutBottomItems();

  /// The most of `item` a player may hold: one no-ads mark; any count of the others.
  static int32_t ItemLimit(const Item& item);

 private:
  static ItemHolder* Tile(SceneObject* tile);
};

}  // namespace sl
