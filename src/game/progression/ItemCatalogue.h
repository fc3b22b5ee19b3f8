#pragma once
// The item catalogue: the item definitions of content/items.json, owned here so that the game
// manager's `items` can point at them for the whole run. Built by scene/GameScene.cpp on the game
// manager's object, before the game manager wakes (its profile load fills the quantities in).
//
// File: {"items": [{"ID": 0, "effect": "CONTINUE", "itemImage": "item_continue",
//   "itemName": "...", "itemDescription": "...", "itemNamePT_BR": "...", "itemDescriptionPT_BR": "...",
//   "itemNameESP": "...", "itemDescriptionESP": "...", "itemQty": 1, "itemQtyOnBuy": 1}, ...]}
// "itemQty" is the quantity of a first start (optional, 0); "itemQtyOnBuy" is optional (1).
// An entry with a fault (a field missing or of the wrong type, an unknown effect, an icon that
// names no SVG in content/svg, a repeated ID, a quantity out of range) is logged with the file, the
// entry and the field, and left out; the other entries load.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/progression/Item.h"

namespace sl {

class Storage;

class ItemCatalogue : public Component {
 public:
  static constexpr const char* kFileName = "items.json";

  /// Reads and validates the catalogue from the content folder of `storage`, replacing any
  /// earlier one; returns how many items loaded.
  size_t Load(const Storage& storage);
  /// The definitions in file order; the pointers stay valid while this component lives.
  std::vector<Item*> Items() const;

  /// Reads `text` as the catalogue file (for tests and tools); the errors are logged.
  static std::vector<std::unique_ptr<Item>> Parse(const Storage& storage, std::string_view text);

 private:
  std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace sl
