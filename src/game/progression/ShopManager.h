#pragma once
// The shop controller, as far as the screen manager calls it. Tiles, buying and the shop's own
// panel changes come with the shop work; until then FadeOutBottomItems has no row to fade.
#include "engine/scene/Component.h"

namespace sl {

class ShopManager : public Component {
 public:
  /// The one shop controller; a later copy destroys its own scene object at creation.
  static ShopManager* instance;

  void Awake() override;
  void OnDestroy() override;

  /// Fades out the shop's bottom item row (not built yet: the row does not exist).
  void FadeOutBottomItems();
};

}  // namespace sl
