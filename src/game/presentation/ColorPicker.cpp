/*
 * Ties one paint swatch to the shared GameManager: a press hands over the material and scheme,
 * then saves, while a poll each frame compares the profile's scheme with this one.
 */
#include "game/presentation/ColorPicker.h"

#include "engine/scene/Needs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace sl {

void ColorPicker::Awake() { ToggleSelectedIcon(false); }

void ColorPicker::Start() {
  // Without a Button no handler is added, so the swatch can still be marked but not pressed.
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener([this] {
      // Looked up at each press; a null result means nothing is painted or saved.
      if (GameManager* m = Need(GameManager::instance, "ColorPicker", "a GameManager")) {
        m->ChangeColor(material, color);
        m->SaveDataBehind();
      }
    });
}

void ColorPicker::Update() {
  if (GameManager* m = Need(GameManager::instance, "ColorPicker", "a GameManager");
      m && m->playerData.currentColor == color)
    ToggleSelectedIcon(true);
}

void ColorPicker::ToggleSelectedIcon(bool toggle) { SetShown(seletectedIcon, toggle); }

void ColorPicker::CheckWiring(WiringProblems& problems) const {
  problems.Require(material.get(), "material");
  problems.Require(seletectedIcon, "seletectedIcon");
  if (!GetComponent<Button>()) problems.Add("needs a Button on its object");
}

}  // namespace sl
