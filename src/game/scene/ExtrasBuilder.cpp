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
  // The component sits on the canvas object, not on the panel, so it stays active while the panel
  // is hidden.
  auto& overlay = canvasObject.AddComponent<VideoOverlay>();
  overlay.panel = &panel;
  overlay.countdownText = &Text(panel, "video_countdown", At(0.5f, 0.5f, 0, -300, 900, 100), "", 56);
  overlay.progressBar =
      &Bar(panel, "video_progress", At(0.5f, 0.5f, 0, -400, 900, 30), palette::kBarBack, palette::kBarFill);
  overlay.progressBar->fillAmount = 0;
  // The handler refers to the overlay component itself, which shares the canvas object with this
  // button's parent and so outlives this function.
  MakeButton(panel, "video_buttonClose", At(1, 1, -170, -90, 280, 120), "CLOSE", palette::kCard,
             [&overlay] { overlay.Close(); });
  panel.SetActive(false);
}

}  // namespace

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
