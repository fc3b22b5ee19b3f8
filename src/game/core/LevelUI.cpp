#include "game/core/LevelUI.h"

#include <string>

#include "engine/scene/Needs.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUPTracker.h"

namespace sl {

void LevelUI::CheckWiring(WiringProblems& problems) const {
  problems.Require(levelText, "levelText");
  problems.Require(spText, "spText");
  problems.Require(levelBar, "levelBar");
}

void LevelUI::Update() {
  GameManager* gm = Need(GameManager::instance, "LevelUI", "a GameManager");
  if (!gm) return;
  const PlayerSaveData& data = gm->playerData;
  // Texts are rebuilt only when their number changes, so steady frames do not allocate.
  if (levelText && data.p_level != shownLevel_) {
    levelText->text = "LV. " + std::to_string(data.p_level);
    shownLevel_ = data.p_level;
  }
  if (spText && data.p_currentSP != shownSP_) {
    spText->text = "SP: " + std::to_string(data.p_currentSP);
    shownSP_ = data.p_currentSP;
  }
  if (levelBar) {
    const int32_t required = gm->levelTracker ? gm->levelTracker->GetXPRequired(data.p_level) : 0;
    // At the highest level there is nothing left to fill: the bar shows full.
    levelBar->fillAmount =
        required == 0 ? 1.f : static_cast<float>(data.p_currentXP) / static_cast<float>(required);
  }
}

}  // namespace sl
