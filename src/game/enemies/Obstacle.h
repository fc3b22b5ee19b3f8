#pragma once
// One cell of a pack layout: whether it holds a block and what that block is like. A plain record
// stored inside its layout; loaded from content/layouts.json.
#include <cstdint>

namespace sl {

struct Obstacle {
  /// The cell holds a block.
  bool active = false;
  /// The block's base life; also handed to the block as its level (2 selects the basic-plus look).
  int32_t life = 0;
  /// The block moves sideways.
  bool move = false;
  /// The block fires at the player.
  bool shot = false;
};

}  // namespace sl
