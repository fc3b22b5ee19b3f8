/*
 * Gathers the hit overlays, the shield counter and the damage numbers into one "feedback" object,
 * reading them without changing them.
 */
#include "game/presentation/FeedbackReport.h"

#include "engine/automation/StateJson.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/DamageNumbers.h"
#include "game/presentation/HitFeedback.h"
#include "game/presentation/ShieldCounter.h"

namespace sl {

using json = nlohmann::json;

void ReportFeedback(Scene& scene, json& out) {
  const HitFeedback* f = HitFeedback::instance;
  // Without a HitFeedback the key is left out altogether, even when a shield counter or damage
  // numbers exist.
  if (!f) return;
  // Stays null when the scene has no ShieldCounter, which differs from a counter that exists but
  // reports "shown" as false.
  json counter = nullptr;
  if (const auto* c = scene.FindObjectOfType<ShieldCounter>())
    counter = {{"shown", c->counter && c->counter->activeInHierarchy()},
               {"text", c->count ? json(c->count->text) : json(nullptr)}};
  // Empty both when there is no DamageNumbers and when none of its numbers is showing.
  json numbers = json::array();
  if (const DamageNumbers* d = DamageNumbers::instance)
    d->ForEachShown([&numbers](const WorldText& t, float age) {
      numbers.push_back({{"text", t.text}, {"alpha", StateNumber(t.color.a)}, {"age", StateNumber(age)}});
    });
  out["feedback"] = {{"vignette", StateNumber(f->vignetteAlpha())},
                     {"damageNumbers", std::move(numbers)},
                     {"flash", StateNumber(f->flashAlpha())},
                     {"hits", f->hits()},
                     {"shieldCounter", counter}};
}

}  // namespace sl
