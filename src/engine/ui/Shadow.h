#pragma once
// A copy of the element's graphic drawn behind it in `effectColor`, moved by `effectDistance`
// (canvas units, y up: the default falls to the lower right).
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/ui/UiBehaviour.h"

namespace sl {

class Shadow : public UiBehaviour {
 public:
  Shadow() : UiBehaviour(UiPart::Shadow) {}

  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  /// Multiply the effect's alpha by the graphic's alpha.
  bool useGraphicAlpha = true;

 protected:
  explicit Shadow(UiPart part) : UiBehaviour(part) {}
};

}  // namespace sl
