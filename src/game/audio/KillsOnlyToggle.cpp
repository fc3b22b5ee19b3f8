/*
 * Keeps the game manager's flag in step with its stored preference and draws the button from the
 * flag, not from the store. OnEnable loads the preference into the flag, Toggle flips the flag and
 * writes it back, and both finish with Refresh.
 */
#include "game/audio/KillsOnlyToggle.h"

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"

namespace sl {

bool KillsOnlyToggle::Stored(const Prefs& prefs) { return prefs.HasKey(kPref) && prefs.GetInt(kPref) == 1; }

void KillsOnlyToggle::OnEnable() {
  if (GameManager* m = Need(GameManager::instance, "KillsOnlyToggle", "a GameManager"))
    m->vibrationKillsOnly = Stored(scene().prefs());
  Refresh();
}

void KillsOnlyToggle::Toggle() {
  GameManager* m = Need(GameManager::instance, "KillsOnlyToggle", "a GameManager");
  if (!m) return;
  m->vibrationKillsOnly = !m->vibrationKillsOnly;
  scene().prefs().SetInt(kPref, m->vibrationKillsOnly ? 1 : 0);
  Refresh();
}

void KillsOnlyToggle::Refresh() {
  // Runs every frame, so the manager is read directly instead of through Need; without one the
  // setting shows as off and the button cannot be pressed.
  const GameManager* m = GameManager::instance;
  const bool on = m && m->vibrationKillsOnly;
  // Without vibration there is nothing to make lighter.
  if (button) button->interactable = m && m->vibration;
  if (fill) fill->color = on ? currentFill : normalFill;
  if (caption) caption->color = on ? currentText : normalText;
  // SetActive is called just on a change, not on every frame's refresh.
  if (check && check->activeSelf() != on) check->SetActive(on);
}

void KillsOnlyToggle::CheckWiring(WiringProblems& p) const {
  p.Require(button, "button");
  p.Require(fill, "fill");
  p.Require(caption, "caption");
  p.Require(check, "check");
}

}  // namespace sl
