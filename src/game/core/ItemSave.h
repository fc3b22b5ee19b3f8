#pragma once
// One stored item quantity of the profile: the item's id and how many the player holds.
#include <cstdint>

namespace sl {

struct ItemSave {
  int32_t itemID = 0;
  int32_t itemQty = 0;

  bool operator==(const ItemSave&) const = default;
};

}  // namespace sl
