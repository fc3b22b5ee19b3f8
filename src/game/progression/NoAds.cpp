/*
 * Copies one fact, whether the item's quantity is above zero, onto the mark and its line every
 * frame; a missing item counts as not held.
 */
#include "game/progression/NoAds.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "game/progression/Item.h"

namespace sl {

void NoAds::CheckWiring(WiringProblems& p) const {
  p.Require(noAdsItem, "noAdsItem");
  p.Require(noAdsButton, "noAdsButton");
  p.Require(line, "line");
}

void NoAds::Update() {
  const bool held = noAdsItem && noAdsItem->itemQty > 0;
  SetShown(noAdsButton, held);
  SetShown(line, held);
  // The button and outline are switched off only while the mark shows, and again each frame.
  if (!held || !noAdsButton) return;
  if (Outline* o = noAdsButton->GetComponent<Outline>()) o->SetEnabled(false);
  if (Button* b = noAdsButton->GetComponent<Button>()) b->interactable = false;
}

}  // namespace sl
