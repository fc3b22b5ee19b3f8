/*
 * Polls the stored preference on each refresh, so a change of language reaches every enabled
 * button by its next Update, without the buttons knowing of each other.
 */
#include "game/presentation/LanguageChoiceMark.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizationManager.h"

namespace sl {

bool LanguageChoiceMark::IsCurrent() {
  const std::string* stored = scene().prefs().FindString(LocalizationManager::kLanguagePref);
  // With nothing stored, only a button whose file equals kEnglish matches.
  return file == (stored ? *stored : std::string(LocalizationManager::kEnglish));
}

void LanguageChoiceMark::Refresh() {
  const bool current = IsCurrent();
  if (fill) fill->color = current ? currentFill : normalFill;
  if (caption) caption->color = current ? currentText : normalText;
  // Refresh runs every frame, so the comparison keeps SetActive to real changes.
  if (check && check->activeSelf() != current) check->SetActive(current);
}

void LanguageChoiceMark::CheckWiring(WiringProblems& p) const {
  p.Require(fill, "fill");
  p.Require(caption, "caption");
  p.Require(check, "check");
}

}  // namespace sl
