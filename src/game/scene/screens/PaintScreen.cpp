// The paint overlay: a grid of swatches, one per scheme in content/paints.json, the chosen one
// marked.
#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/presentation/ColorPicker.h"
#include "game/presentation/PaintCatalogue.h"
#include "game/presentation/UIManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"

namespace sl::screens {

namespace {

// The card hangs from the top of the screen and ends above the menu's tank (about three quarters
// down on every shape), so each swatch tried shows on the tank itself; the backdrop fades to a
// light dim over the tank.
namespace paint_layout {
constexpr float kCardTop = 200, kCardHeight = 1060;
// In landscape the tank stands low in the middle: the card stands beside it, against the left edge,
// as tall as the screen allows and just wide enough for its grid.
const Place kWideCard = At(0, 0.5f, 470, 0, 880, 1040);
constexpr Vec2 kCell{140, 140};
constexpr Vec2 kSpacing{18, 18};
constexpr int kColumns = 5;
constexpr float kMarkWidth = 104, kMarkHeight = 14, kMarkInset = 14;
constexpr Color kDimTop{1, 1, 1, 1}, kDimBottom{1, 1, 1, 0.3f};
}  // namespace paint_layout

}  // namespace

PaintSlots BuildPaint(ScreenContext& c) {
  SceneObject& colors = Panel(c.canvas, "colorMiniPanel", palette::kOverlay);
  c.ui.colorMiniPanel = &colors;
  if (SceneObject* back = c.scene.FindByName("colorMiniPanel_background")) {
    auto& dim = back->AddComponent<Gradient>();
    dim.color1 = paint_layout::kDimTop;
    dim.color2 = paint_layout::kDimBottom;
  }
  SceneObject& card = OverlayCard(colors, "color", "PAINT_TITLE", paint_layout::kCardHeight,
                                  Call<&UIManager::ToggleColorMiniPanel>());
  card.GetComponent<UiRect>()->SetFixed({0.5f, 1}, {940, paint_layout::kCardHeight},
                                        {0, -paint_layout::kCardTop});
  const Place hung{
      {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -paint_layout::kCardTop}, {940, paint_layout::kCardHeight}};
  Turns(colors, &card, hung, paint_layout::kWideCard);
  return {&Node(card, "colorList", At(0.5f, 0.5f, 0, 20, 800, 640))};
}

namespace {

Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

/// A hint of the pattern on a swatch: the renderer's textures cannot be shown by an interface image,
/// so camouflage gets two darker patches, the band one darker strip and the stripes three.
void PatternHint(SceneObject& swatch, const std::string& name, const PaintScheme& s) {
  const Color dark = Shade(s.color, 0.6f);
  const float u = paint_layout::kCell.x / 150;  // the hints were drawn on a 150-unit swatch
  if (s.texture == "camouflage") {
    Card(swatch, name + "_patchA", At(0.3f, 0.65f, 0, 0, 60 * u, 44 * u), dark);
    Card(swatch, name + "_patchB", At(0.68f, 0.35f, 0, 0, 70 * u, 50 * u), Shade(s.color, 0.75f));
  } else if (s.texture == "diagonalBand") {
    Node(swatch, name + "_band", At(0.5f, 0.5f, 0, 0, 150 * u, 40 * u)).AddComponent<Image>().color = dark;
  } else if (s.texture == "diagonalStripes") {
    for (int i = 0; i < 3; ++i)
      Node(swatch, name + "_stripe" + std::to_string(i),
           At(0.5f, 0.5f, 0, 40 * u * static_cast<float>(i - 1), 150 * u, 16 * u))
          .AddComponent<Image>()
          .color = dark;
  }
}

}  // namespace

void FillPaint(SceneParts& p) {
  GameManager* gm = p.gameManager;
  if (!gm) {
    Log::Error("Paint schemes need the game manager: no swatches built");
    return;
  }
  // The turret wears the hull's paint: both take the chosen scheme together.
  if (p.set.turret) gm->paintedParts.push_back(p.set.turret);

  SceneObject* list = p.ui.paint.list;
  auto& grid = list->AddComponent<GridLayoutGroup>();
  grid.cellSize = paint_layout::kCell;
  grid.spacing = paint_layout::kSpacing;
  grid.columns = paint_layout::kColumns;
  grid.childAlignment = TextAlignment::MiddleCenter;

  PaintCatalogue catalogue = PaintCatalogue::Load(p.scene.storage());
  for (const PaintScheme& s : catalogue.schemes()) {
    const std::string name = "paint_" + std::string(COLORTANKName(s.scheme));
    Button& button = MakeButton(*list, name, At(0, 1, 0, 0, paint_layout::kCell.x, paint_layout::kCell.y), "",
                                s.color, nullptr);
    SceneObject& swatch = button.gameObject();
    PatternHint(swatch, name, s);
    SceneObject& mark =
        Card(swatch, name + "_mark",
             At(0.5f, 0, 0, paint_layout::kMarkInset, paint_layout::kMarkWidth, paint_layout::kMarkHeight),
             palette::kPrimary);
    auto& picker = swatch.AddComponent<ColorPicker>();
    picker.material = PaintCatalogue::MakeMaterial(s);
    picker.color = s.scheme;
    picker.seletectedIcon = &mark;
    gm->colors.push_back(&swatch);
  }
}

}  // namespace sl::screens
