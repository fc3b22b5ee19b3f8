#pragma once
// progression/ItemInventory.h: one bag slot per kind of item, named "bagSlot_<kind>"; built by
// scene/screens/BagScreen.cpp in the inventory panel. Update (outside play) shows the total held
// and lets the slot be used while it holds something; the continue slot only on the game-over
// screen. The use control goes through Use(), which checks the rule again at click time.
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

struct Item;
class TextLabel;
class Image;

class ItemInventory : public Component {
 public:
  /// Icon alpha of a slot that cannot be used.
  static constexpr float kFadedAlpha = 0.2f;

  /// The items counted by this slot; the first one decides the slot's kind.
  std::vector<Item*> items;
  TextLabel* qtyText = nullptr;
  Image* icon = nullptr;
  /// The icon's colour at creation.
  Color o_color = Color::White();
  /// The bound use operation (a game manager or flow controller operation).
  std::function<void()> onUse;

  void Awake() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Public and empty: nothing calls them.
  void ActiveItem() {}
  void DeactiveItem() {}

  /// The sum of the held quantities (kept inside int32).
  int32_t Total() const;
  /// Whether the slot may be used now: something is held, and a continue only after a death.
  bool Usable() const;
  /// The use control: runs `onUse` when Usable() still holds; a continue also closes the bag, so
  /// a second tap during its get-ready cannot spend a second one.
  void Use();

 private:
  const Item* Kind() const;
  void Refresh();
};

}  // namespace sl
