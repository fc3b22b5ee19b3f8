/*
 * Gives each listed rect one of two stored placements by screen shape, doing nothing while shape
 * and entry count are unchanged.
 */
#include "game/presentation/OrientedLayout.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/UiRect.h"

namespace sl {

void OrientedLayout::CheckWiring(WiringProblems& problems) const {
  for (const Entry& e : entries) problems.Require(e.rect, "entries.rect");
}

void OrientedLayout::Apply() {
  const Input& in = scene().input();
  // A square screen counts as portrait: 1000 by 1000 gives 0, 1001 by 1000 gives 1.
  const int landscape = in.screenWidth() > in.screenHeight() ? 1 : 0;
  // Entries added after a turn was applied (a later builder's) are placed too.
  if (landscape == applied_ && entries.size() == appliedEntries_) return;
  applied_ = landscape;
  // Only the count is remembered, so an entry edited in place waits for the next turn or count
  // change.
  appliedEntries_ = entries.size();
  for (const Entry& e : entries) {
    if (!e.rect) continue;
    const Placement& p = landscape ? e.landscape : e.portrait;
    e.rect->anchorMin = p.anchorMin;
    e.rect->anchorMax = p.anchorMax;
    e.rect->pivot = p.pivot;
    e.rect->anchoredPosition = p.position;
    e.rect->sizeDelta = p.size;
  }
}

}  // namespace sl
