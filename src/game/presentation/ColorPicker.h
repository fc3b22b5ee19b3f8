#pragma once
// presentation/ColorPicker.h: one swatch of the paint panel. Knows its scheme and the material that
// paints it; a press repaints the tank through GameManager::ChangeColor. Built by
// scene/screens/PaintScreen.cpp on a button named "paint_<scheme>". Hooks: Awake hides the mark, Start adds
// the press handler, Update marks the swatch while its scheme is the profile's current one (it never
// unmarks itself: ChangeColor does).
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/presentation/COLORTANK.h"

namespace sl {

class SceneObject;

class ColorPicker : public Component {
 public:
  MaterialPtr material;                   // editor
  COLORTANK color = COLORTANK::BLUE;      // editor
  SceneObject* seletectedIcon = nullptr;  // editor: the selection mark

  void Awake() override;
  void Start() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  void ToggleSelectedIcon(bool toggle);
};

}  // namespace sl
