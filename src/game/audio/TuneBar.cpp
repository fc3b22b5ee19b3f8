/*
 * Keeps one volume level in step with its stored preference, its lit segments and its two buttons.
 * Start loads and draws the level; a press changes value, Store writes it and plays a click, and
 * then the segments and the buttons are refreshed from value. No volume is set here: the level
 * reaches the sources through the store.
 */
#include "game/audio/TuneBar.h"

#include <algorithm>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "game/audio/SoundManager.h"

namespace sl {

const char* TuneBar::prefKey() const {
  return type == TypeTune::MUSIC ? SoundManager::kMusicVolumePref : SoundManager::kSfxVolumePref;
}

void TuneBar::Start() {
  value = SoundManager::ReadLevel(scene().prefs(), prefKey());
  UpdateTuneBar();
}

void TuneBar::CheckWiring(WiringProblems& problems) const {
  problems.Require(activeColor, "activeColor");
  problems.Require(inactiveColor, "inactiveColor");
  problems.Require(plus, "plus");
  problems.Require(minus, "minus");
  if (tuneBar.size() != static_cast<size_t>(SoundManager::kMaxVolumeLevel))
    problems.Add("tuneBar: " + std::to_string(tuneBar.size()) + " segments for 10 levels");
}

void TuneBar::Store() {
  scene().prefs().SetInt(prefKey(), value);
  // PlaySFX leaves the source's volume alone, so the click can still sound at the old level until
  // SoundManager::Update reads the new one.
  if (SoundManager* sound = SoundManager::instance) sound->PlaySFX(sound->options_plus_minus);
}

void TuneBar::IncreaseValue() {
  if (value <= SoundManager::kMaxVolumeLevel - 1) {
    ++value;
    Store();
  }
  UpdateTuneBar();
  CheckForButtons();
}

void TuneBar::DecreaseValue() {
  if (value > 0) {
    --value;
    Store();
  }
  UpdateTuneBar();
  CheckForButtons();
}

void TuneBar::UpdateTuneBar() {
  // Segments go dark first because the second loop only lights: stepping from 6 to 5 must clear
  // the sixth.
  for (Gradient* g : tuneBar)
    if (g && inactiveColor) g->CopyFrom(*inactiveColor);
  // The clamp keeps the index inside the list: with 8 segments and a value of 10, 8 are lit.
  lit_ = std::clamp(value, 0, static_cast<int>(tuneBar.size()));
  for (int i = 0; i < lit_; ++i)
    if (Gradient* g = tuneBar[static_cast<size_t>(i)]; g && activeColor) g->CopyFrom(*activeColor);
}

void TuneBar::CheckForButtons() {
  if (minus) minus->interactable = value != 0;
  if (plus) plus->interactable = value < SoundManager::kMaxVolumeLevel;
}

}  // namespace sl
