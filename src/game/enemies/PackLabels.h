#pragma once
// Keeps a pack's numbers readable: a block's number is hidden while a nearer block of the pack
// stands in front of it on the screen (its number's middle below that block's top edge), so the
// numbers of two rows never sit on top of each other. Runs after the blocks have moved.
#include "engine/scene/Component.h"

namespace sl {

class PackObject;

class PackLabels : public Component {
 public:
  PackObject* pack = nullptr;  // editor

  void LateUpdate() override;
};

}  // namespace sl
