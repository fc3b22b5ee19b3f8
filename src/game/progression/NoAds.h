#pragma once
// progression/NoAds.h: the no-ads mark, shown while the no-ads item is held; built by
// scene/screens/MainMenuScreen.cpp. Update follows the held quantity.
#include "engine/scene/Component.h"

namespace sl {

struct Item;
class SceneObject;

class NoAds : public Component {
 public:
  Item* noAdsItem = nullptr;
  /// The mark, a button that is never clickable.
  SceneObject* noAdsButton = nullptr;
  /// Drawn with the mark.
  SceneObject* line = nullptr;

  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;
};

}  // namespace sl
