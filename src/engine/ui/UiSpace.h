#pragma once
// The space a widget's children are laid out in: the parent's layout rectangle in canvas units and
// the scale-and-offset that takes canvas units (with every parent's transform applied) to pixels.
#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"

namespace sl {

struct UiSpace {
  Rect layout;        // canvas units, before any transform of the chain
  Vec2 scale{1, 1};   // canvas units to screen pixels, times the transforms' scales
  Vec2 offset{0, 0};  // pixels

  constexpr Vec2 ToScreen(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  constexpr Rect ToScreen(Rect r) const {
    Vec2 a = ToScreen(r.min()), b = ToScreen(r.max());
    // A negative scale (a mirrored element) must still give a rectangle with a positive size.
    Vec2 lo{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    Vec2 hi{a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
    return Rect::MinMax(lo, hi);
  }
};

}  // namespace sl
