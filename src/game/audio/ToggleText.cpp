/*
 * Keeps the vibration setting equal in three places: `on`, the game manager's flag and the stored
 * preference. OnEnable loads the preference into the other two, and Toggle flips `on` and writes
 * it to both. ShowWords looks up the two words and notes which load of the language table they
 * came from, so Update repeats the lookup only when that number changes.
 */
#include "game/audio/ToggleText.h"

#include <utility>

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizeInternalText.h"

namespace sl {
namespace {
// Gives 0 without a localisation manager, so Update then sees no change from the initial 0.
uint64_t LoadGeneration() {
  return LocalizationManager::instance ? LocalizationManager::instance->loadGeneration() : 0;
}
}  // namespace

void ToggleText::OnEnable() {
  Prefs& prefs = scene().prefs();
  if (!prefs.HasKey(SoundManager::kVibrationPref)) {
    on = false;
    prefs.SetInt(SoundManager::kVibrationPref, 0);
  } else {
    // Only 1 counts as on; a stored 2 reads as off.
    on = prefs.GetInt(SoundManager::kVibrationPref) == 1;
  }
  if (GameManager* m = Need(GameManager::instance, "ToggleText", "a GameManager")) m->vibration = on;
  // The caption may sit on the button itself or on a child of it.
  label_ = gameObject().GetComponentInChildren<TextLabel>(true);
  ShowWords();
}

void ToggleText::Update() {
  // A language picked on the options panel reloads the table while the switch is shown.
  if (LoadGeneration() != wordsGeneration_) ShowWords();
}

void ToggleText::ShowWords() {
  currentValue = LocalizeInternalText::GetLocalizedText(on ? "ON" : "OFF");
  otherValue = LocalizeInternalText::GetLocalizedText(on ? "OFF" : "ON");
  wordsGeneration_ = LoadGeneration();
  if (label_) label_->text = currentValue;
}

void ToggleText::Toggle() {
  // No lookup is needed, as otherValue already holds the word for the opposite state; the swap and
  // the flip of `on` must therefore stay together.
  std::swap(currentValue, otherValue);
  if (label_) label_->text = currentValue;
  on = !on;
  if (GameManager* m = Need(GameManager::instance, "ToggleText", "a GameManager")) m->vibration = on;
  scene().prefs().SetInt(SoundManager::kVibrationPref, on ? 1 : 0);
}

}  // namespace sl
