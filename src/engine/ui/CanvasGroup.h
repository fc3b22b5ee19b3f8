#pragma once
// Alpha and input switches for a whole subtree: alphas multiply down the tree; a group that does
// not block raycasts, or that is not interactable, applies that to everything below it.
#include "engine/ui/UiBehaviour.h"

namespace sl {

class CanvasGroup : public UiBehaviour {
 public:
  CanvasGroup() : UiBehaviour(UiPart::CanvasGroup) {}

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Start afresh here: groups above this one do not apply to this subtree.
  bool ignoreParentGroups = false;
};

}  // namespace sl
