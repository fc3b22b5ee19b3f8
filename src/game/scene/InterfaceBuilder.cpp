#include "game/scene/InterfaceBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "game/audio/SoundManager.h"
#include "game/endless/EndlessRun.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/StartupManager.h"
#include "game/presentation/KeyControls.h"
#include "game/presentation/OrientedLayout.h"
#include "game/presentation/UIManager.h"
#include "game/progression/ComboHandler.h"
#include "game/progression/ShopManager.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StageSelectManager.h"

namespace sl {

namespace {

/// One screen of the interface: its builder, and where what it hands on is kept.
struct ScreenEntry {
  const char* name;
  void (*build)(screens::ScreenContext& c);
};

/// Adapts a screen builder that hands on slots: they go to `Slot` of the interface objects.
template <auto Build, auto Slot>
void Keep(screens::ScreenContext& c) {
  c.out.*Slot = Build(c);
}

/// Creation order is drawing order: later screens lie on top of earlier ones.
constexpr ScreenEntry kScreens[] = {
    {"language", screens::BuildLanguage},
    {"main menu", Keep<screens::BuildMainMenu, &InterfaceObjects::menu>},
    {"stage select", screens::BuildStageSelect},
    {"HUD", Keep<screens::BuildHud, &InterfaceObjects::hud>},
    {"pause", screens::BuildPause},
    {"game over", screens::BuildGameOver},
    {"win", Keep<screens::BuildWin, &InterfaceObjects::win>},
    {"shop", Keep<screens::BuildShop, &InterfaceObjects::shop>},
    {"skill trees", Keep<screens::BuildSkillTrees, &InterfaceObjects::skillTrees>},
    {"get ready", Keep<screens::BuildGetReady, &InterfaceObjects::getReady>},
    {"paint", Keep<screens::BuildPaint, &InterfaceObjects::paint>},
    {"options", Keep<screens::BuildOptions, &InterfaceObjects::options>},
    {"bag", Keep<screens::BuildBag, &InterfaceObjects::bag>},
    {"tutorial", Keep<screens::BuildTutorial, &InterfaceObjects::tutorial>},
    {"endless", screens::BuildEndless},
};

/// Room kept above and below a centred layout, in canvas units.
constexpr float kCentredMargin = 50;

/// How far above or below the centre the layout under `o` reaches when everything in it sits at
/// the centre (a card on an overlay); -1 when something is anchored to an edge and needs the whole
/// reference height. Stretched children follow the panel and are looked into.
float CentredReach(const SceneObject& o) {
  float reach = 0;
  for (const SceneObject* child : o.children()) {
    const auto* rect = child->GetComponent<UiRect>();
    if (!rect) continue;
    if (rect->anchorMin == Vec2{0, 0} && rect->anchorMax == Vec2{1, 1}) {
      const float inner = CentredReach(*child);
      if (inner < 0) return -1;
      reach = std::max(reach, inner);
      continue;
    }
    if (rect->anchorMin != Vec2{0.5f, 0.5f} || rect->anchorMax != Vec2{0.5f, 0.5f}) return -1;
    const float centre = rect->anchoredPosition.y + (0.5f - rect->pivot.y) * rect->sizeDelta.y;
    reach = std::max(reach, std::abs(centre) + rect->sizeDelta.y * 0.5f);
  }
  return reach;
}

}  // namespace

InterfaceObjects BuildInterface(Scene& scene, SceneObject& gameManagerObject) {
  InterfaceObjects out;

  // Managers first, so that their objects come before the canvas in creation order.
  out.localizationManager = &scene.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
  out.soundManager = &scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  out.comboHandler = &scene.CreateObject("ComboHandler").AddComponent<ComboHandler>();
  out.shopManager = &scene.CreateObject("ShopManager").AddComponent<ShopManager>();
  out.stageProgressManager = &scene.CreateObject("StageProgressManager").AddComponent<StageProgressManager>();
  scene.CreateObject("EndlessRun").AddComponent<EndlessRun>();
  out.stageSelectManager = &gameManagerObject.AddComponent<StageSelectManager>();
  SceneObject& uiObject = scene.CreateObject("UIManager");
  out.uiManager = &uiObject.AddComponent<UIManager>();
  out.startupManager = &scene.CreateObject("StartupManager").AddComponent<StartupManager>();

  SceneObject& canvas = scene.CreateObject("Canvas");
  auto& root = canvas.AddComponent<Canvas>();
  root.referenceResolution = Vec2(1080, 1920);
  // Inside a margin that keeps controls off the status bar and the screen's rounded edges.
  root.safeInsets = kSafeInsets;
  out.canvas = &canvas;
  // Turns the primary pointer into button presses and clicks.
  scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
  // The keyboard's stand-ins for touch and for the controls, for the window and scripts alike.
  out.keyControls = &scene.CreateObject("KeyControls").AddComponent<KeyControls>();

  screens::ScreenContext c{scene, canvas, *out.uiManager, out};
  for (const ScreenEntry& screen : kScreens) screen.build(c);
  widgets::OneCaptionSizePerRow(canvas);
  // The HUD, the main menu and the get-ready overlay have a landscape layout (an OrientedLayout), so in
  // landscape they are sized by the screen's height as a portrait phone's interface is by its
  // width; the other full-screen panels lay out the whole portrait reference and go on fitting it
  // whole.
  root.scaleMode = CanvasScaleMode::ShorterSide;
  std::vector<SceneObject*> panels(canvas.children().begin(), canvas.children().end());
  if (out.uiManager->pausePanel) panels.push_back(out.uiManager->pausePanel);
  for (SceneObject* panel : panels) {
    if (panel->GetComponent<OrientedLayout>() || panel == out.uiManager->HUD) continue;  // they turn
    auto& whole = panel->AddComponent<Canvas>();
    whole.referenceResolution = root.referenceResolution;
    // A card centred on an overlay needs only its own height: in landscape, where the height
    // limits, it is drawn that much larger. Portrait is limited by the width either way.
    if (const float reach = CentredReach(*panel); reach > 0)
      whole.referenceResolution.y = std::min(root.referenceResolution.y, 2 * (reach + kCentredMargin));
    whole.scaleMode = CanvasScaleMode::Expand;
    whole.safeInsets = kSafeInsets;
  }
  return out;
}

}  // namespace sl
