#include "game/presentation/HudCounters.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/ComboHandler.h"
#include "game/stages/StageObject.h"
#include "game/stages/StageProgressManager.h"

namespace sl {

void HudCounters::Update() {
  if (const StageProgressManager* run = StageProgressManager::instance; run && milestoneText) {
    const int32_t milestone = run->currentStage ? run->currentStage->enemiesMilestone : 0;
    if (run->myDestruction != shownDestroyed_ || milestone != shownMilestone_) {
      shownDestroyed_ = run->myDestruction;
      shownMilestone_ = milestone;
      // A run without a milestone (the endless mode) counts its blocks alone, not against "/0".
      milestoneText->text = std::to_string(shownDestroyed_) +
                            (shownMilestone_ > 0 ? "/" + std::to_string(shownMilestone_) : std::string());
      milestoneText->color = milestone > 0 && shownDestroyed_ >= milestone ? kReachedColor : normalColor;
    }
  }
  if (bestComboText) {
    // Read only: asking the combo handler would store the preference when it is absent.
    const Prefs& prefs = scene().prefs();
    const int32_t best = prefs.HasKey(ComboHandler::kComboPref) ? prefs.GetInt(ComboHandler::kComboPref) : 0;
    if (best != shownBest_) {
      shownBest_ = best;
      bestComboText->text = "x" + std::to_string(best);
    }
  }
}

}  // namespace sl
