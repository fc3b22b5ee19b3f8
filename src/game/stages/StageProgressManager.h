#pragma once
// The stage run, as far as the game spine touches it: the clock fields that the clean-up resets,
// the get-ready title and the get-ready set-up. The clock, the missions and the stage completion
// come with the stage run work; until then SetGetReady prepares nothing.
#include <cstdint>

#include "engine/scene/Component.h"

namespace sl {

class Image;
class TextLabel;

class StageProgressManager : public Component {
 public:
  /// The one stage run; a later copy destroys its own scene object at creation.
  static StageProgressManager* instance;

  /// Whole seconds of the stage elapsed.
  int32_t currentTimeProgress = 0;
  /// HUD bar: elapsed seconds / duration.
  Image* progressBar = nullptr;
  /// The clock is running.
  bool beginToCount = false;
  /// Hits the player took in the run (the no-damage star).
  int32_t myDamage = 0;
  /// The get-ready screen's title.
  TextLabel* titleTextEnterStage = nullptr;

  void Awake() override;
  void OnDestroy() override;

  /// Prepares an attempt when the get-ready screen is shown (not built yet: does nothing).
  void SetGetReady();
};

}  // namespace sl
