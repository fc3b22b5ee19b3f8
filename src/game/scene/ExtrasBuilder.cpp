#include "game/scene/ExtrasBuilder.h"

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/core/GameManager.h"
#include "game/presentation/ColorPicker.h"
#include "game/presentation/PaintCatalogue.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/SceneParts.h"
#include "game/services/AdRewardManager.h"
#include "game/services/Analytics.h"
#include "game/services/VideoOverlay.h"
#include "game/stages/StageProgressManager.h"

namespace sl {
namespace {

using namespace widgets;

namespace paint_layout {
constexpr Vec2 kCell{150, 150};
constexpr Vec2 kSpacing{20, 20};
constexpr int kColumns = 5;
constexpr float kMarkWidth = 110, kMarkHeight = 14, kMarkInset = 16;
}  // namespace paint_layout

Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

/// A hint of the pattern on a swatch: the renderer's textures cannot be shown by an interface image,
/// so camouflage gets two darker patches, the band one darker strip and the stripes three.
void PatternHint(SceneObject& swatch, const std::string& name, const PaintScheme& s) {
  const Color dark = Shade(s.color, 0.6f);
  if (s.texture == "camouflage") {
    Card(swatch, name + "_patchA", At(0.3f, 0.65f, 0, 0, 60, 44), dark);
    Card(swatch, name + "_patchB", At(0.68f, 0.35f, 0, 0, 70, 50), Shade(s.color, 0.75f));
  } else if (s.texture == "diagonalBand") {
    Node(swatch, name + "_band", At(0.5f, 0.5f, 0, 0, 150, 40)).AddComponent<Image>().color = dark;
  } else if (s.texture == "diagonalStripes") {
    for (int i = 0; i < 3; ++i)
      Node(swatch, name + "_stripe" + std::to_string(i),
           At(0.5f, 0.5f, 0, 40.0f * static_cast<float>(i - 1), 150, 16))
          .AddComponent<Image>()
          .color = dark;
  }
}

namespace video_layout {
constexpr int kSortingOrder = 100;  // above every other canvas
constexpr Color kBackground = Color::Hex(0x05060a);
constexpr Color kScreen = Color::Hex(0x1a1f33);
}  // namespace video_layout

/// The window's rewarded video: its own canvas above the game's, a dark full-screen panel with a
/// "screen", a title, the countdown with its bar, and the close control ("video_buttonClose").
void BuildVideoOverlay(Scene& scene) {
  SceneObject& canvasObject = scene.CreateObject("VideoOverlayCanvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.referenceResolution = Vec2(1080, 1920);
  canvas.scaleMode = CanvasScaleMode::Expand;
  canvas.safeInsets = kSafeInsets;
  canvas.sortingOrder = video_layout::kSortingOrder;

  SceneObject& panel = Panel(canvasObject, "videoOverlay", video_layout::kBackground);
  SceneObject& screen = Card(panel, "video_screen", At(0.5f, 0.5f, 0, 120, 1000, 620), video_layout::kScreen);
  Icon(screen, "video_playIcon", At(0.5f, 0.5f, 0, 0, 220, 220), "play", palette::kMuted);
  Localized(panel, "video_title", At(0.5f, 0.5f, 0, 560, 960, 120), "VIDEO_TITLE", 64);
  auto& overlay = canvasObject.AddComponent<VideoOverlay>();
  overlay.panel = &panel;
  overlay.countdownText = &Text(panel, "video_countdown", At(0.5f, 0.5f, 0, -300, 900, 100), "", 56);
  overlay.progressBar =
      &Bar(panel, "video_progress", At(0.5f, 0.5f, 0, -400, 900, 30), palette::kBarBack, palette::kBarFill);
  overlay.progressBar->fillAmount = 0;
  MakeButton(panel, "video_buttonClose", At(1, 1, -170, -90, 280, 120), "CLOSE", palette::kCard,
             [&overlay] { overlay.Close(); });
  panel.SetActive(false);
}

}  // namespace

void BuildPaint(SceneParts& p) {
  GameManager* gm = p.gameManager;
  if (!gm) {
    Log::Error("Paint schemes need the game manager: no swatches built");
    return;
  }
  // The turret wears the hull's paint: both take the chosen scheme together.
  if (SceneObject* turret = p.set.model ? p.scene.FindByName("Turret") : nullptr)
    if (auto* r = turret->GetComponent<MeshRenderer>()) gm->paintedParts.push_back(r);

  SceneObject* list = p.scene.FindByName("colorList");
  if (!list) {
    Log::Error("Paint schemes need the paint panel's \"colorList\": no swatches built");
    return;
  }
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

void BuildServices(SceneParts& p) {
  p.scene.CreateObject("AdRewardManager").AddComponent<AdRewardManager>();
  p.scene.CreateObject("Analytics").AddComponent<Analytics>();
  // The game-over offer shows the continue video; its reward continues through the flow.
  if (UIManager* ui = p.ui.uiManager; ui && ui->videoContinueButton)
    ui->videoContinueButton->onClick.AddListener(Call<&AdRewardManager::ShowVideo2>());
  else
    Log::Error("Rewarded videos need the game-over screen's videoContinueButton");
  // The win screen's double experience is paid by slot 1's reward, not by the press itself.
  StageProgressManager* run = p.ui.stageProgressManager;
  Button* doubleExp = run && run->doubleExpButton ? run->doubleExpButton->GetComponent<Button>() : nullptr;
  if (doubleExp) {
    doubleExp->onClick.RemoveAllListeners();
    doubleExp->onClick.AddListener(Call<&AdRewardManager::ShowVideo>());
  } else {
    Log::Error("Rewarded videos need the win screen's doubleExpButton");
  }
  BuildVideoOverlay(p.scene);
}

}  // namespace sl
