// The game manager's paint-scheme operations: the swatches of the paint panel call ChangeColor, and
// Start puts the stored scheme back on the tank with LoadColor.
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/presentation/ColorPicker.h"

namespace sl {
namespace {

/// The first slot takes the paint; the others (trim) stay as they were. A renderer without a
/// material list is left alone: there is no slot to paint.
void Paint(MeshRenderer* renderer, const MaterialPtr& mat) {
  if (!renderer || renderer->materials().empty()) return;
  std::vector<MaterialPtr> materials = renderer->materials();
  materials[0] = mat;
  renderer->SetMaterials(std::move(materials));
}

}  // namespace

void GameManager::ChangeColor(const MaterialPtr& mat, COLORTANK color) {
  if (!mat) {
    Log::Warning("Paint scheme without a material: the tank keeps its paint");
  } else {
    if (!playerTank) Log::Warning("No tank renderer to paint");
    Paint(playerTank, mat);
    for (MeshRenderer* part : paintedParts) Paint(part, mat);
  }
  playerData.currentColor = color;
  for (SceneObject* o : colors) {
    ColorPicker* picker = o ? o->GetComponent<ColorPicker>() : nullptr;
    if (!picker) continue;
    picker->ToggleSelectedIcon(false);
    if (picker->color == color) picker->ToggleSelectedIcon(true);
  }
}

void GameManager::LoadColor() {
  for (SceneObject* o : colors) {
    ColorPicker* picker = o ? o->GetComponent<ColorPicker>() : nullptr;
    if (picker && picker->color == playerData.currentColor) {
      ChangeColor(picker->material, picker->color);
      return;
    }
  }
}

}  // namespace sl
