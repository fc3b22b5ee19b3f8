#include "game/scene/StageRunBuilder.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/SceneParts.h"
#include "game/stages/BGScroll.h"
#include "game/stages/GetReadyMilestones.h"
#include "game/stages/StageProgressManager.h"

namespace sl {
namespace {

using namespace widgets;

constexpr Color kEarned = Color::Hex(0xffc94a);
constexpr Color kMissionOpen = Color::Hex(0x8088a8);

// The stage-complete card: three rows of caption and value under the stage title, the stars below.
constexpr float kRowTop = -270;
constexpr float kRowStep = 62;
constexpr float kRowFont = 44;
constexpr float kWinStarSize = 104;
constexpr float kWinStarGap = 150;
// The double-experience button sits between the card and the bottom buttons.
constexpr float kDoubleExpY = -135;

/// The first object named `name` in `root`'s subtree, or null (logged: the interface changed).
SceneObject* Need(SceneObject* root, const std::string& name) {
  SceneObject* found = root ? root->FindInChildren(name) : nullptr;
  if (!found) Log::Error("Stage run builder: no \"" + name + "\" in the interface");
  return found;
}

void BuildRain(SceneParts& p, StageProgressManager& run) {
  SceneObject& rain = p.scene.CreateObject("Rain");
  rain.transform().SetPosition({0, 18, 40});
  auto& fx = rain.AddComponent<ParticleEffect>();
  fx.looping = true;
  fx.playOnAwake = true;
  fx.emissionRate = 160;
  fx.startLifetime = {1.2f, 1.6f};
  fx.startSpeed = {0, 0};
  fx.startSize = {0.06f, 0.1f};
  fx.startColor = Color(0.7f, 0.8f, 1, 0.6f);
  fx.shape = ParticleEffect::Shape::Sphere;
  fx.shapeRadius = 16;
  fx.gravityModifier = 1.6f;
  fx.worldSpace = true;
  fx.maxParticles = 300;
  rain.SetActive(false);  // shown on the stages that have it
  run.rain = &rain;
}

void BuildWinContents(SceneParts& p, StageProgressManager& run) {
  SceneObject* panel = p.ui.uiManager->WinPanel;
  SceneObject* info = Need(panel, "infoWin");
  if (SceneObject* title = Need(panel, "win_stageTitle")) {
    run.titleText = title->GetComponent<TextLabel>();
    run.titleText->autoSize = true;
    run.titleText->maxFontSize = run.titleText->fontSize;
  }
  if (info) {
    struct Row {
      const char* name;
      const char* key;
      SceneObject** caption;
      TextLabel** value;
    };
    const Row rows[] = {
        {"win_enemies", "ENEMIES_DEFEATED", &run.enemiesDefeatedTextLabel, &run.enemiesDefeatedText},
        {"win_damage", "DAMAGE_TAKEN", &run.damageTakeTextLabel, &run.damageTakenText},
        {"win_bonus", "BONUS_EXP", &run.bonusExpLabel, &run.bonusExp},
    };
    float y = kRowTop;
    for (const Row& r : rows) {
      *r.caption = &Localized(*info, std::string(r.name) + "Label", At(0.5f, 1, -120, y, 520, 56), r.key,
                              kRowFont, palette::kMuted)
                        .gameObject();
      *r.value = &Text(*info, std::string(r.name) + "Text", At(0.5f, 1, 290, y, 200, 56), "0", kRowFont);
      y -= kRowStep;
    }
  }
  if (SceneObject* starRow = Need(panel, "win_stars")) {
    for (int i = 0; i < 3; ++i) {
      SceneObject& star = Node(*starRow, "win_star_" + std::to_string(i),
                               At(0.5f, 0.5f, (i - 1) * kWinStarGap, 0, kWinStarSize, kWinStarSize));
      star.AddComponent<Image>();
      star.AddComponent<CutCorners>().SetAll(kWinStarSize / 2);  // a diamond
      run.stars.push_back(star.GetComponent<Image>());
    }
  }
  if (panel) {
    // BuildServices binds it to the rewarded video; a scene without videos pays at once.
    Button& doubleExp =
        MakeButton(*panel, "win_buttonDoubleExp", At(0.5f, 0.5f, 0, kDoubleExpY, 560, 90), "DOUBLE_EXP",
                   palette::kSecondary, Call<&StageProgressManager::DoubleExp>());
    run.doubleExpButton = &doubleExp.gameObject();
  }
  run.completedColor = kEarned;
  run.bottomButtons = Need(panel, "buttonsWin");
  run.upgradeButton = Need(panel, "win_buttonSkills");
  run.nextButton = Need(panel, "win_buttonNext");
  // Next goes through the stage run's own operation.
  if (Button* next = run.nextButton ? run.nextButton->GetComponent<Button>() : nullptr) {
    next->onClick.RemoveAllListeners();
    next->onClick.AddListener(Call<&StageProgressManager::NextStage>());
  }
  if (SceneObject* pause = Need(p.ui.uiManager->HUD, "hud_buttonPause"))
    run.pauseButton = pause->GetComponent<Button>();
}

void BuildMissions(SceneParts& p) {
  SceneObject* missions = Need(p.ui.uiManager->getReadyPanel, "getReady_missions");
  if (!missions) return;
  auto& m = missions->AddComponent<GetReadyMilestones>();
  const char* names[3] = {"completedText", "noHitText", "enemiesDefeatedText"};
  TextLabel** texts[3] = {&m.completedText, &m.noHitText, &m.enemiesDefeatedText};
  for (int i = 0; i < 3; ++i) {
    SceneObject* text = Need(missions, names[i]);
    if (!text) continue;
    *texts[i] = text->GetComponent<TextLabel>();
    SceneObject& star = Node(*missions, std::string("getReady_star_") + std::to_string(i),
                             At(0.5f, 1, -380, -100 - 160.f * i, 64, 64));
    m.stars[static_cast<size_t>(i)] = &star.AddComponent<Image>();
    star.AddComponent<CutCorners>().SetAll(32);
  }
  m.completeColor = kEarned;
  m.incompleteColor = kMissionOpen;
}

}  // namespace

void BuildStageRunSet(SceneParts& p) {
  for (SceneObject* layer : p.set.bgLayers)
    if (layer) layer->AddComponent<BGScroll>();
  if (p.set.track) p.set.track->AddComponent<BGScroll>();

  StageProgressManager* run = p.ui.stageProgressManager;
  if (!run) return;
  if (p.set.background) run->bg = &p.set.background->gameObject();
  BuildRain(p, *run);
  BuildWinContents(p, *run);
  BuildMissions(p);
  if (SoundManager* sound = p.ui.soundManager) sound->victory = MakeClip("victory", 2.0f);
}

}  // namespace sl
