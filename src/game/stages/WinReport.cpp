/*
 * Reads the stage-complete screen's live labels and stars into the "win" object, with hidden
 * labels as null and hidden stars as neither shown nor earned.
 */
#include "game/stages/WinReport.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/stages/StageProgressManager.h"

namespace sl {
namespace {

using json = nlohmann::json;

json Shown(const TextLabel* label) {
  return label && label->gameObject().activeInHierarchy() ? json(label->text) : json(nullptr);
}

}  // namespace

void ReportWin(Scene& /*scene*/, json& out) {
  const StageProgressManager* run = StageProgressManager::instance;
  // Without a run manager the "win" key is left out altogether, whereas a hidden screen still
  // gives the object.
  if (!run) return;
  json stars = json::array();
  for (const Image* star : run->stars) {
    const bool shown = star && star->gameObject().activeInHierarchy();
    // A shown star is earned when its colour equals completedColor. A null entry still adds a
    // record, false for both, so list positions match run->stars.
    stars.push_back({{"shown", shown}, {"earned", shown && star->color == run->completedColor}});
  }
  out["win"] = {{"title", Shown(run->titleText)},
                {"enemiesDefeated", Shown(run->enemiesDefeatedText)},
                {"damageTaken", Shown(run->damageTakenText)},
                {"bonusExp", Shown(run->bonusExp)},
                {"stars", std::move(stars)},
                {"starsCounter", run->stars_counter},
                {"doubleExpButton", Shown(run->doubleExpButton)},
                {"bottomButtons", Shown(run->bottomButtons)},
                {"nextButton", Shown(run->nextButton)},
                {"presentationDone", run->presentationDone()}};
}

}  // namespace sl
