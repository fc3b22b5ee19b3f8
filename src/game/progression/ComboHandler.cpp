#include "game/progression/ComboHandler.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Random.h"

namespace sl {

ComboHandler* ComboHandler::instance = nullptr;

void ComboHandler::Awake() {
  ClaimInstance(instance, *this);
  UpdateComboText();
  if (comboPanel) {
    comboPanel->SetActive(false);
    startPos = comboPanel->transform().localPosition();
  }
}

void ComboHandler::OnDestroy() { ReleaseInstance(instance, *this); }

void ComboHandler::CheckWiring(WiringProblems& problems) const {
  problems.Require(comboPanel, "comboPanel");
  problems.Require(comboText, "comboText");
}

void ComboHandler::Update() {
  if (comboPanel && comboPanel->activeSelf()) SetComboColor();
}

void ComboHandler::AddHit() {
  // A combo runs while its panel is shown by its own flag: with the HUD hidden (after a death) the
  // bullets still in flight count on instead of restarting it.
  if (comboPanel && !comboPanel->activeSelf()) {
    combo = 0;
    comboPanel->SetActive(true);
    // The routine's first step runs at once: it must not see the timer of the combo that timed out.
    comboTimer = 0;
    if (timerRoutine_) StopRoutine(timerRoutine_);
    timerRoutine_ = StartRoutine(ComboTimer());
  }
  if (comboPanel)
    comboPanel->transform().SetLocalPosition(startPos + scene().random().InsideUnitSphere() * 0.25f);
  comboTimer = 0;
  ++combo;
  UpdateComboText();
}

void ComboHandler::CancelCombo() {
  SetShown(comboPanel, false);
  combo = 0;
  if (timerRoutine_) {
    StopRoutine(timerRoutine_);
    timerRoutine_ = {};
  }
}

int32_t ComboHandler::GetMaxCombo() {
  Prefs& prefs = scene().prefs();
  if (prefs.HasKey(kComboPref)) return prefs.GetInt(kComboPref);
  prefs.SetInt(kComboPref, combo);
  return combo;
}

int ComboHandler::ColorIndex(int32_t count) {
  if (count < 25) return 0;
  if (count < 50) return 1;
  if (count < 75) return 2;
  if (count < 115) return 3;
  return 4;
}

void ComboHandler::UpdateComboText() {
  if (comboText) {
    char text[16];
    // The longest int32_t value needs 13 characters with the "x" and the terminator, so the text
    // always fits.
    const int n = std::snprintf(text, sizeof text, "x%d", static_cast<int>(combo));
    comboText->text.assign(text, n > 0 ? static_cast<size_t>(n) : 0);
  }
  StartRoutine(Pulse());
  Prefs& prefs = scene().prefs();
  if (!prefs.HasKey(kComboPref) || prefs.GetInt(kComboPref) < combo) prefs.SetInt(kComboPref, combo);
}

void ComboHandler::SetComboColor() {
  // While a pulse runs the colour is left alone, or the white flash would be overwritten on the
  // next frame. With three colours, a count of 80 gives index 3, held to 2.
  if (pulsing || !comboText || comboColors.empty()) return;
  // A shorter list of colours holds the last one for the higher ranges.
  const size_t index = std::min(static_cast<size_t>(ColorIndex(combo)), comboColors.size() - 1);
  comboText->color = comboColors[index];
}

Routine ComboHandler::ComboTimer() {
  while (comboTimer < kComboSeconds) {
    comboTimer += time().deltaTime();
    co_await NextFrame();
  }
  // The handle is emptied first so that CancelCombo does not try to stop the routine it is being
  // called from.
  timerRoutine_ = {};
  CancelCombo();
}

Routine ComboHandler::Pulse() {
  // Hits during a pulse do not restart it; with the default times one pulse lasts 0.1 + 0.2 = 0.3
  // s.
  if (pulsing || !comboText) co_return;
  pulsing = true;
  if (anim) anim->SetTrigger(kPulseTrigger);
  comboText->fontSize = kPulseFontSize;
  const Color before = comboText->color;
  comboText->color = Color::White();
  co_await Seconds(flash);
  comboText->color = before;
  co_await Seconds(interval);
  comboText->fontSize = kRestFontSize;
  pulsing = false;
}

}  // namespace sl
