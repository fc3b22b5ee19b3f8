#pragma once
// An item definition of the catalogue (GameManager::items), loaded from content/items.json by
// ItemCatalogue. It also carries the quantity the player holds: the one live copy, stored into the
// profile at each save and copied back at each load.
#include <cstdint>
#include <string>

#include "game/progression/ItemEffect.h"

namespace sl {

struct Item {
  /// Unique id; the key under which the profile stores the held quantity.
  int32_t ID = 0;
  /// The picture: the name of an SVG in content/svg, without ".svg".
  std::string itemImage;
  std::string itemName;
  std::string itemDescription;
  /// Quantity held; the catalogue's value is the quantity of a first start.
  int32_t itemQty = 0;
  /// How many one shop confirmation adds.
  int32_t itemQtyOnBuy = 1;
  ItemEffect effect = ItemEffect::CONTINUE;
  std::string itemNamePT_BR;
  std::string itemDescriptionPT_BR;
  std::string itemNameESP;
  std::string itemDescriptionESP;
};

}  // namespace sl
