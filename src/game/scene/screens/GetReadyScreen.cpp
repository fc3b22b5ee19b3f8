// The get-ready overlay before a stage: its title, the three missions with their stars, and the
// tap to start.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/GetReadyMilestones.h"
#include "game/stages/StageProgressManager.h"

namespace sl::screens {

namespace {
constexpr Color kMissionOpen = Color::Hex(0x9aa2c4);
}  // namespace

GetReadySlots BuildGetReady(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "getReadyPanel", palette::kOverlay);
  c.ui.getReadyPanel = &panel;
  GetReadySlots slots;
  SceneObject& intro = Node(panel, "getReadyIntro", Fill());
  c.ui.getReadyIntro = &Animated(intro);
  c.out.stageProgressManager->titleTextEnterStage =
      &Text(intro, "titleTextEnterStage", At(0.5f, 1, 0, -420, 960, 180), "", 110, palette::kPrimary);
  Localized(intro, "getReady_label", At(0.5f, 1, 0, -580, 900, 110), "GET_READY", 64).exclamation = true;
  SceneObject& missions = Card(intro, "getReady_missions", At(0.5f, 0.5f, 0, -40, 900, 520), palette::kCard);
  slots.missions = &missions;
  const char* names[3] = {"completedText", "noHitText", "enemiesDefeatedText"};
  for (size_t i = 0; i < 3; ++i)
    slots.missionTexts[i] =
        &Text(missions, names[i], At(0.5f, 1, 60, -100 - 160.f * static_cast<float>(i), 700, 90), "", 44);
  Localized(intro, "getReady_tap", At(0.5f, 0, 0, 260, 900, 100), "TAP_TO_START", 56, palette::kMuted);
  return slots;
}

void FillGetReady(SceneParts& p) {
  const GetReadySlots& slots = p.ui.getReady;
  auto& m = slots.missions->AddComponent<GetReadyMilestones>();
  TextLabel** texts[3] = {&m.completedText, &m.noHitText, &m.enemiesDefeatedText};
  for (size_t i = 0; i < 3; ++i) {
    *texts[i] = slots.missionTexts[i];
    SceneObject& star = Node(*slots.missions, "getReady_star_" + std::to_string(i),
                             At(0.5f, 1, -380, -100 - 160.f * static_cast<float>(i), 64, 64));
    m.stars[i] = &star.AddComponent<Image>();
    star.AddComponent<CutCorners>().SetAll(32);
  }
  m.completeColor = kEarned;
  m.incompleteColor = kMissionOpen;
}

}  // namespace sl::screens
