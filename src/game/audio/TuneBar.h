#pragma once
// audio/TuneBar.h: one volume bar of the options panel: ten segments lit from the lowest up to the
// level, a minus and a plus button. It reads its level from the preference store once, before its
// first frame, and writes every change back at once (the sources read it every frame). Built by
// scene/screens/OptionsScreen.cpp.
#include <vector>

#include "engine/scene/Component.h"

namespace sl {

class Button;
class Gradient;

enum class TypeTune { SFX = 0, MUSIC = 1 };

class TuneBar : public Component {
 public:
  /// The segments, one per level, from the lowest.
  std::vector<Gradient*> tuneBar;
  /// The looks copied onto a segment to show it lit or unlit.
  Gradient* activeColor = nullptr;
  Gradient* inactiveColor = nullptr;
  Button* plus = nullptr;
  Button* minus = nullptr;
  int value = 5;
  TypeTune type = TypeTune::SFX;

  void Start() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// The plus button: one level up (to 10), stored and clicked; always redraws.
  void IncreaseValue();
  /// The minus button: one level down (to 0), stored and clicked; always redraws.
  void DecreaseValue();
  /// Unlit segments everywhere, then lit ones for the levels up to `value` (never past the bar).
  void UpdateTuneBar();
  /// Minus is enabled above 0, plus below 10.
  void CheckForButtons();

  /// "SFX_Volume" or "Music_Volume".
  const char* prefKey() const;
  /// Segments shown lit by the last redraw.
  int litSegments() const { return lit_; }

 private:
  void Store();
  int lit_ = 0;
};

}  // namespace sl
