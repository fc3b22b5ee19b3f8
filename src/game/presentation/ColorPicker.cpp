#include "game/presentation/ColorPicker.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace sl {

void ColorPicker::Awake() { ToggleSelectedIcon(false); }

void ColorPicker::Start() {
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener([this] {
      if (GameManager* gm = GameManager::instance) {
        gm->ChangeColor(material, color);
        gm->SaveDataBehind();
      }
    });
}

void ColorPicker::Update() {
  if (GameManager::instance && GameManager::instance->playerData.currentColor == color)
    ToggleSelectedIcon(true);
}

void ColorPicker::ToggleSelectedIcon(bool toggle) { SetShown(seletectedIcon, toggle); }

void ColorPicker::CheckWiring(WiringProblems& problems) const {
  problems.Require(material.get(), "material");
  problems.Require(seletectedIcon, "seletectedIcon");
  if (!GetComponent<Button>()) problems.Add("needs a Button on its object");
}

}  // namespace sl
