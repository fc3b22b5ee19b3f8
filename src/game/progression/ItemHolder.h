#pragma once
// progression/ItemHolder.h: one shop tile per item; built by scene/screens/ShopScreen.cpp inside
// the shop's list, named "shopItem_<ID>". Start fills it in the stored language, registers it with
// the shop and hooks its click to the selection; Update greys it out once it is out of stock.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

struct Item;
class Image;
class TextLabel;

class ItemHolder : public Component {
 public:
  /// Tile scale while selected.
  static constexpr float kSelectedScale = 1.05f;

  Item* itemData = nullptr;
  /// Shows itemImage (an image with cut corners).
  Image* picture = nullptr;
  TextLabel* title = nullptr;
  TextLabel* description = nullptr;
  /// The out-of-stock label, hidden until the tile is out of stock.
  TextLabel* outText = nullptr;
  /// The held quantity.
  TextLabel* qty = nullptr;
  Color selectedColor = Color::Hex(0xff8a1f);
  Color unselectedColor = Color::Hex(0x000000, 0);
  /// The tile can no longer be chosen; only ever set (by the shop, for a held no-ads item).
  bool outOfStock = false;

  void Start() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Adds `amount` to the held quantity (never past the largest count) and shows "Bag: n".
  void AddQty(int32_t amount);
  /// Takes `amount` away likewise.
  void RemoveQty(int32_t amount);
  void SelectItem();
  void UnselectItem();

 private:
  void Init();
  void ShowBag();
  bool outShown_ = false;
};

}  // namespace sl
