/*
 * Reads the paint state from the game manager and the swatches without changing anything. With no
 * game manager "paint" is left out altogether, while a missing part inside it is reported as null.
 */
#include "game/presentation/PaintReport.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/presentation/ColorPicker.h"

namespace sl {
namespace {

nlohmann::json MaterialName(const MeshRenderer* r) {
  // Only the first material slot is reported; a missing renderer, an empty list and an empty slot
  // all give null.
  if (!r || r->materials().empty() || !r->materials()[0]) return nullptr;
  return r->materials()[0]->name;
}

}  // namespace

void ReportPaint(Scene& /*scene*/, nlohmann::json& out) {
  const GameManager* gm = GameManager::instance;
  if (!gm) return;
  nlohmann::json p = nlohmann::json::object();
  const COLORTANK current = gm->playerData.currentColor;
  std::string_view name = COLORTANKName(current);
  // A stored 7 is reported as "ARMY_BLUE", a stored 25 as the number 25.
  p["current"] =
      name.empty() ? nlohmann::json(static_cast<int32_t>(current)) : nlohmann::json(std::string(name));
  p["hull"] = MaterialName(gm->playerTank);
  p["turret"] = gm->paintedParts.empty() ? nlohmann::json(nullptr) : MaterialName(gm->paintedParts[0]);
  nlohmann::json marked = nlohmann::json::array();
  int swatches = 0;
  for (const SceneObject* o : gm->colors) {
    const ColorPicker* picker = o ? o->GetComponent<ColorPicker>() : nullptr;
    if (!picker) continue;
    ++swatches;
    // Asks for the mark's own flag, so a marked swatch counts even while its panel is hidden.
    if (picker->seletectedIcon && picker->seletectedIcon->activeSelf()) marked.push_back(o->name());
  }
  p["swatches"] = swatches;
  p["marked"] = std::move(marked);
  out["paint"] = std::move(p);
}

}  // namespace sl
