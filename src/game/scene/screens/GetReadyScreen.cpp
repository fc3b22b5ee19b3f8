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
// The colour of a mission not yet completed; FillGetReady passes it on as incompleteColor.
constexpr Color kMissionOpen = Color::Hex(0x9aa2c4);
// The portrait places are named because each is used twice, to build the element and as the
// portrait side of its Turns call; the two must agree.
const Place kTitle = At(0.5f, 1, 0, -420, 960, 180);
const Place kLabel = At(0.5f, 1, 0, -580, 900, 110);
const Place kMissions = At(0.5f, 0.5f, 0, -40, 900, 520);
const Place kTap = At(0.5f, 0, 0, 260, 900, 100);
}  // namespace

// The first of two steps: it builds the overlay and returns the missions card and its three texts,
// which FillGetReady needs later. c.out.stageProgressManager must already be set, since the title
// is stored in it.
GetReadySlots BuildGetReady(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "getReadyPanel", palette::kOverlay);
  c.ui.getReadyPanel = &panel;
  GetReadySlots slots;
  SceneObject& intro = Node(panel, "getReadyIntro", Fill());
  c.ui.getReadyIntro = &Animated(intro);
  TextLabel& title = Text(intro, "titleTextEnterStage", kTitle, "", 110, palette::kPrimary);
  c.out.stageProgressManager->titleTextEnterStage = &title;
  LocalizedText& label = Localized(intro, "getReady_label", kLabel, "GET_READY", 64);
  label.exclamation = true;
  SceneObject& missions = Card(intro, "getReady_missions", kMissions, palette::kCard);
  slots.missions = &missions;
  const char* names[3] = {"completedText", "noHitText", "enemiesDefeatedText"};
  // Rows lie 160 apart from the card's top, at y = -100, -260 and -420; with a height of 90 the
  // last one ends at -465, inside the 520-high card.
  for (size_t i = 0; i < 3; ++i)
    slots.missionTexts[i] =
        &Text(missions, names[i], At(0.5f, 1, 60, -100 - 160.f * static_cast<float>(i), 700, 90), "", 44);
  LocalizedText& tap = Localized(intro, "getReady_tap", kTap, "TAP_TO_START", 56, palette::kMuted);
  // In landscape, sized by the screen's height as the HUD under it: the same column, closer, the
  // title under the HUD's strip.
  Turns(panel, &title.gameObject(), kTitle, At(0.5f, 1, 0, -160, 960, 150));
  Turns(panel, &label.gameObject(), kLabel, At(0.5f, 1, 0, -290, 900, 90));
  // Missions hang from the centre in portrait but from the top here, so that the column keeps its
  // spacing at any height: the label ends at -335 and the card, centred at -620, begins at -360.
  Turns(panel, &missions, kMissions, At(0.5f, 1, 0, -620, 900, 520));
  Turns(panel, &tap.gameObject(), kTap, At(0.5f, 0, 0, 55, 900, 80));
  return slots;
}

// The second step, run on the slots BuildGetReady returned: it adds the component that holds the
// missions' texts, stars and colours. slots.missions must exist.
void FillGetReady(SceneParts& p) {
  const GetReadySlots& slots = p.ui.getReady;
  auto& m = slots.missions->AddComponent<GetReadyMilestones>();
  // Holds the addresses of the component's fields so that the loop can fill them. The order must
  // match `names` in BuildGetReady, or a text ends up in the wrong field.
  TextLabel** texts[3] = {&m.completedText, &m.noHitText, &m.enemiesDefeatedText};
  for (size_t i = 0; i < 3; ++i) {
    *texts[i] = slots.missionTexts[i];
    // Uses the same row formula as the mission texts, so change both together. The star spans x =
    // -412 to -348 and the text begins at -290, so they do not touch.
    SceneObject& star = Node(*slots.missions, "getReady_star_" + std::to_string(i),
                             At(0.5f, 1, -380, -100 - 160.f * static_cast<float>(i), 64, 64));
    m.stars[i] = &star.AddComponent<Image>();
    star.AddComponent<CutCorners>().SetAll(32);
  }
  // The star images get no colour of their own here; the component receives the two to choose
  // from.
  m.completeColor = kEarned;
  m.incompleteColor = kMissionOpen;
}

}  // namespace sl::screens
