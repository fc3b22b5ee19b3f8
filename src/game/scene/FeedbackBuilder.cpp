#include "game/scene/FeedbackBuilder.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/HitFeedback.h"
#include "game/presentation/ShieldCounter.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/screens/Layout.h"

namespace sl {

using namespace widgets;

void BuildFeedback(SceneParts& p) {
  if (!p.ui.canvas) return;
  // Built last, so drawn over every panel.
  auto& feedback = p.scene.CreateObject("HitFeedback").AddComponent<HitFeedback>();
  feedback.tank = p.tank;
  Image& vignette = Icon(*p.ui.canvas, "feedback_vignette", Fill(), "vignette", Color::Hex(0xff1030));
  Image& flash = Node(*p.ui.canvas, "feedback_flash", Fill()).AddComponent<Image>();
  flash.color = Color::White();
  feedback.vignette = &vignette;
  feedback.flash = &flash;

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
