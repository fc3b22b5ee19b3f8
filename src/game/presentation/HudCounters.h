#pragma once
// The HUD's counters beside the level line: blocks destroyed against the stage's milestone (gold
// once reached) and the best combo. Texts are rebuilt only when their number changes.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace sl {

class TextLabel;

class HudCounters : public Component {
 public:
  static constexpr Color kReachedColor = Color::Hex(0xffc94a);

  TextLabel* milestoneText = nullptr;  // editor: "destroyed/milestone"
  TextLabel* bestComboText = nullptr;  // editor: "xN", beside its caption
  Color normalColor = Color::White();  // editor: the milestone's colour before it is reached

  void Update() override;

 private:
  int32_t shownDestroyed_ = -1;
  int32_t shownMilestone_ = -1;
  int32_t shownBest_ = -1;
};

}  // namespace sl
