#include "game/scene/FeedbackBuilder.h"

#include <string>

#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/DamageNumbers.h"
#include "game/presentation/HitFeedback.h"
#include "game/presentation/ShieldCounter.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilderWidgets.h"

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
  Image& vignette = Icon(canvasObject, "feedback_vignette", Fill(), "vignette", Color::Hex(0xff1030));
  Image& flash = Node(canvasObject, "feedback_flash", Fill()).AddComponent<Image>();
  flash.color = Color::White();
  feedback.vignette = &vignette;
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
  SceneObject& counter = Node(*hud, "hud_shieldHits", At(0.5f, 0, 0, 70, 220, 100));
  shield.counter = &counter;
  shield.icon =
      &Icon(counter, "hud_shieldIcon", At(0, 0.5f, 45, 0, 80, 80), "shield", ShieldCounter::kUpColor);
  shield.count =
      &Text(counter, "hud_shieldCount", At(0, 0.5f, 150, 0, 120, 90), "0", 64, ShieldCounter::kUpColor);
  counter.SetActive(false);
}

}  // namespace sl
