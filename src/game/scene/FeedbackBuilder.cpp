#include "game/scene/FeedbackBuilder.h"

#include <string>

#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/DamageNumbers.h"
#include "game/presentation/HitFeedback.h"
#include "game/presentation/ShieldCounter.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/screens/Layout.h"

namespace sl {

using namespace widgets;

namespace {
// Over the interface, under the video overlay that stands for a whole-screen advertisement.
constexpr int kFeedbackSortingOrder = 50;
}  // namespace

void BuildFeedback(SceneParts& p) {
  if (!p.ui.canvas) return;
  // A canvas of their own with no safe insets, so the vignette's edges are the screen's, drawn over
  // the interface.
  SceneObject& canvasObject = p.scene.CreateObject("FeedbackCanvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.referenceResolution = Vec2(1080, 1920);
  canvas.scaleMode = CanvasScaleMode::Expand;
  canvas.sortingOrder = kFeedbackSortingOrder;
  auto& feedback = canvasObject.AddComponent<HitFeedback>();
  feedback.tank = p.tank;
  // Four bands along the edges rather than one sheet over the screen: the middle, which the
  // vignette leaves clear, then costs nothing to draw.
  SceneObject& vignette = Node(canvasObject, "feedback_vignette", Fill());
  struct Band {
    const char* name;
    Vec2 min, max;  // anchors
    GradientDirection direction;
    bool edgeFirst;  // color1 (top, left) is the edge's
  };
  const Band bands[] = {
      {"feedback_vignetteTop", {0, 0.92f}, {1, 1}, GradientDirection::Vertical, true},
      {"feedback_vignetteBottom", {0, 0}, {1, 0.08f}, GradientDirection::Vertical, false},
      {"feedback_vignetteLeft", {0, 0}, {0.13f, 1}, GradientDirection::Horizontal, true},
      {"feedback_vignetteRight", {0.87f, 0}, {1, 1}, GradientDirection::Horizontal, false},
  };
  for (const Band& band : bands) {
    SceneObject& o = Node(vignette, band.name, Fill());
    UiRect& rect = *o.GetComponent<UiRect>();
    rect.anchorMin = band.min;
    rect.anchorMax = band.max;
    Image& image = o.AddComponent<Image>();
    image.color = Color::Hex(0xff1030);
    image.raycastTarget = false;
    auto& g = o.AddComponent<Gradient>();
    g.direction = band.direction;
    g.color1 = band.edgeFirst ? Color::White() : Color::Clear();
    g.color2 = band.edgeFirst ? Color::Clear() : Color::White();
  }
  Image& flash = Node(canvasObject, "feedback_flash", Fill()).AddComponent<Image>();
  flash.color = Color::White();
  feedback.vignette = &vignette.AddComponent<CanvasGroup>();
  feedback.flash = &flash;

  auto& numbers = p.scene.CreateObject("DamageNumbers").AddComponent<DamageNumbers>();
  for (size_t i = 0; i < DamageNumbers::kCount; ++i) {
    SceneObject& o = p.scene.CreateObject("DamageNumber_" + std::to_string(i), &numbers.gameObject());
    auto& text = o.AddComponent<WorldText>();
    text.fontSize = 1.1f;
    text.bold = true;
    text.shadow = true;
    text.minScreenHeight = 0.034f;  // a little larger than the blocks' numbers
    text.color = Color::Hex(0xffd84a);
    text.text.reserve(16);
    numbers.texts[i] = &text;
  }

  SceneObject* hud = p.ui.uiManager ? p.ui.uiManager->HUD : nullptr;
  if (!hud) return;
  auto& shield = hud->AddComponent<ShieldCounter>();
  shield.tank = p.tank;
  SceneObject& counter = Node(*hud, "hud_shieldHits", screens::kHudShield);
  shield.counter = &counter;
  shield.icon =
      &Icon(counter, "hud_shieldIcon", At(0, 0.5f, 45, 0, 80, 80), "shield", ShieldCounter::kUpColor);
  shield.count =
      &Text(counter, "hud_shieldCount", At(0, 0.5f, 150, 0, 120, 90), "0", 64, ShieldCounter::kUpColor);
  counter.SetActive(false);
}

}  // namespace sl
