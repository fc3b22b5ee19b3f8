#include "game/progression/ComboHandler.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/storage/Prefs.h"

namespace sl {

ComboHandler* ComboHandler::instance = nullptr;

void ComboHandler::Awake() {
  ClaimInstance(instance, *this);
  if (!scene().prefs().HasKey(kComboPref)) scene().prefs().SetInt(kComboPref, combo);
  if (comboPanel) comboPanel->SetActive(false);
}

void ComboHandler::OnDestroy() { ReleaseInstance(instance, *this); }

void ComboHandler::CancelCombo() {
  if (comboPanel) comboPanel->SetActive(false);
  combo = 0;
}

int32_t ComboHandler::GetMaxCombo() {
  Prefs& prefs = scene().prefs();
  if (prefs.HasKey(kComboPref)) return prefs.GetInt(kComboPref);
  prefs.SetInt(kComboPref, combo);
  return combo;
}

}  // namespace sl
