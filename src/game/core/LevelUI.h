#pragma once
// HUD labels of level, unspent skill points and the experience bar; refreshes itself every frame in
// every game state from GameManager::instance.
#include <cstdint>

#include "engine/scene/Component.h"

namespace sl {

class TextLabel;
class Image;

class LevelUI : public Component {
 public:
  TextLabel* levelText = nullptr;  // editor
  TextLabel* spText = nullptr;     // editor
  Image* levelBar = nullptr;       // editor

  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

 private:
  // Last values written, so that steady frames do not rebuild the texts.
  int32_t shownLevel_ = -1;
  int32_t shownSP_ = -1;
};

}  // namespace sl
