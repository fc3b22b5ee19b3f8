#pragma once
// An item data asset of the catalogue (GameManager::items). Only the members the game core reads and
// changes are here so far; the items issue adds the shop and inventory members (name, icon, price...).
#include <cstdint>

#include "game/progression/ItemEffect.h"

namespace sl {

struct Item {
  int32_t ID = 0;
  ItemEffect effect = ItemEffect::CONTINUE;
  /// Quantity held; the one live copy, stored into the profile at each save.
  int32_t itemQty = 0;
};

}  // namespace sl
