#pragma once
// presentation/OrientedLayout.h: moves interface elements between a portrait and a landscape place
// as the screen turns (a window resized, a phone rotated). Built by scene/screens/HudScreen.cpp:
// the HUD's top strip is two rows in portrait and one in landscape, where the interface is larger
// and the strip must stay as thin. Applies when enabled and in each frame's Update, before the
// frame is laid out and drawn; a frame without a turn costs one comparison.
#include <cstddef>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class UiRect;

class OrientedLayout : public Component {
 public:
  /// A rectangle's place in its parent, as UiRect holds it.
  struct Placement {
    Vec2 anchorMin, anchorMax, pivot, position, size;
  };
  struct Entry {
    UiRect* rect = nullptr;
    Placement portrait, landscape;
  };
  std::vector<Entry> entries;  // editor

  void OnEnable() override { Apply(); }
  void CheckWiring(WiringProblems& problems) const override;
  void Update() override { Apply(); }
  /// Puts every entry in the place for the screen's shape now (landscape: wider than tall).
  void Apply();

 private:
  int applied_ = -1;  // 0 portrait, 1 landscape, -1 not yet
  size_t appliedEntries_ = 0;
};

}  // namespace sl
