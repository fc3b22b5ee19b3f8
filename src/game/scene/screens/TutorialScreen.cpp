// The tutorial card, shown over the first stage while play is frozen.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/FlowManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

TutorialSlots BuildTutorial(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "tutorialPanel", palette::kOverlay);
  SceneObject& card = Card(panel, "tutorial_card", At(0.5f, 0.5f, 0, 0, 940, 1300), palette::kCard);
  Localized(card, "tutorial_title", At(0.5f, 1, 0, -110, 800, 120), "TUTORIAL_TITLE", 72, palette::kPrimary);
  Localized(card, "tutorial_move", At(0.5f, 1, 0, -330, 820, 200), "TUTORIAL_MOVE", 44);
  Localized(card, "tutorial_roll", At(0.5f, 1, 0, -560, 820, 220), "TUTORIAL_ROLL", 44);
  Localized(card, "tutorial_fire", At(0.5f, 1, 0, -790, 820, 200), "TUTORIAL_FIRE", 44);
  // Play is frozen while the panel shows; its one control hides it and lets time run again.
  SceneObject* tutorial = &panel;
  MakeButton(card, "tutorial_buttonOk", At(0.5f, 0, 0, 120, 520, 150), "GOT_IT", palette::kPrimary,
             [tutorial, resume = Call<&FlowManager::ResetTimeScale>()] {
               tutorial->SetActive(false);
               resume();
             });
  return {&panel};
}

}  // namespace sl::screens
