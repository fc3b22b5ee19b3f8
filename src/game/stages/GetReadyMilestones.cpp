/*
 * Fills the missions card from two sources joined by the selected stage's id: the progress record
 * says what was achieved, and the stage's content gives the number of enemies to destroy. Both are
 * looked up again each time the component is enabled, so a new selection or a newly earned mission
 * shows at the next opening.
 */
#include "game/stages/GetReadyMilestones.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/localisation/LocalizeInternalText.h"
#include "game/stages/StageObject.h"
#include "game/stages/StageSelectManager.h"
#include "game/stages/StagesData.h"

namespace sl {

void GetReadyMilestones::OnEnable() { Refresh(); }

void GetReadyMilestones::CheckWiring(WiringProblems& p) const {
  p.Require(completedText, "completedText");
  p.Require(noHitText, "noHitText");
  p.Require(enemiesDefeatedText, "enemiesDefeatedText");
  for (const Image* star : stars) p.Require(star, "stars");
}

void GetReadyMilestones::Refresh() {
  stageSelectManager = scene().FindObjectOfType<StageSelectManager>();
  // Without a game manager the card falls back to id 0, the stage titled 1.
  const int selected = GameManager::instance ? GameManager::instance->selectedStageID : 0;
  data = stageSelectManager ? stageSelectManager->GetStageButtonData(selected) : nullptr;
  const StageObject* stage = StagesData::instance ? StagesData::instance->StageAt(selected) : nullptr;
  if (!data || !stage) return;  // the lookup has logged its error

  if (completedText) completedText->text = LocalizeInternalText::GetLocalizedText("MISSION_COMPLETE");
  if (noHitText) noHitText->text = LocalizeInternalText::GetLocalizedText("MISSION_NO_HIT");
  // The number comes first whatever the language, so the translated text has to read well after
  // it, as in "40" followed by the phrase.
  if (enemiesDefeatedText)
    enemiesDefeatedText->text = std::to_string(stage->enemiesMilestone) + " " +
                                LocalizeInternalText::GetLocalizedText("MISSION_ENEMIES");

  // The order here must match texts and stars, which are paired by index: with only noDamage
  // missing, the first and third missions take completeColor and the middle one incompleteColor.
  const bool achieved[3] = {data->complete, data->noDamage, data->destroyMeter};
  TextLabel* texts[3] = {completedText, noHitText, enemiesDefeatedText};
  for (int i = 0; i < 3; ++i) {
    const Color c = achieved[i] ? completeColor : incompleteColor;
    if (texts[i]) texts[i]->color = c;
    if (stars[i]) stars[i]->color = c;
  }
}

}  // namespace sl
