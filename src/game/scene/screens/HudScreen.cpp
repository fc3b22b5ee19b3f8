// The in-game HUD: pause and the stage's progress on the left, the boost badges on the right, the
// level line, the combo counter with its pulse and colours, and the layer for the power-ups.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/UIManager.h"
#include "game/progression/ComboHandler.h"
#include "game/scene/AnimationContent.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StagesData.h"

namespace sl::screens {

HudSlots BuildHud(ScreenContext& c) {
  SceneObject& hud = Panel(c.canvas, "HUD", Color::Clear());
  c.ui.HUD = &hud;
  HudSlots slots;

  SceneObject& left = Node(hud, "leftCorner", kHudLeftCorner);
  c.ui.leftCorner = &Animated(left);
  Button& pause = MakeButton(left, "hud_buttonPause", At(0, 0.5f, 80, 0, 130, 130), "", palette::kCard,
                             Call<&GameManager::PauseGame>());
  Icon(pause.gameObject(), "hud_pauseIcon", At(0.5f, 0.5f, 0, 0, 84, 84), "pause", palette::kText);
  slots.pauseButton = &pause;
  c.out.stageProgressManager->progressBar =
      &Bar(left, "progressBar", At(0, 0.5f, 450, 0, 520, 44), palette::kBarBack, palette::kBarFill);

  SceneObject& right = Node(hud, "rightCorner", kHudRightCorner);
  c.ui.rightCorner = &Animated(right);
  SceneObject& doubleExp = Card(right, "doubleExpText", At(0.5f, 1, 0, -50, 320, 90), palette::kSecondary);
  Localized(doubleExp, "doubleExpLabel", Fill(), "DOUBLE_EXP", 36);
  c.ui.doubleExpText = &doubleExp;
  SceneObject& dropPlus = Card(right, "dropPlusText", At(0.5f, 1, 0, -160, 320, 90), palette::kPrimary);
  Localized(dropPlus, "dropPlusLabel", Fill(), "DROP_UP", 36, palette::TextOn(palette::kPrimary));
  c.ui.dropPlusText = &dropPlus;
  // The boost badges show only while a boost runs; the game manager shows them in play.
  doubleExp.SetActive(false);
  dropPlus.SetActive(false);

  slots.levelArea = &Node(hud, "hudLevelArea", kHudLevelStrip);

  SceneObject& combo = Node(hud, "comboPanel", At(0.5f, 0.5f, 0, 320, 320, 150));
  c.out.comboHandler->comboPanel = &combo;
  c.out.comboHandler->comboText = &Text(combo, "comboText", Fill(), "x0", 84, palette::kPrimary);

  // Room for the power-ups' bar and the jump control, under the pause panel.
  slots.powerArea = &Node(hud, "hudPowerArea", Fill());
  return slots;
}

void FillCombo(SceneParts& p) {
  ComboHandler* combo = p.ui.comboHandler;
  if (!combo) return;
  if (combo->comboPanel && !combo->anim) {
    combo->anim = combo->comboPanel->GetComponent<Animator>();
    if (!combo->anim) combo->anim = &combo->comboPanel->AddComponent<Animator>();
    combo->anim->clips = &GameAnimationClips(p.scene.storage());  // the "Pulse" of a hit
  }
  combo->comboColors = {Color::Hex(0x9ff6ff), Color::Hex(0x5dff8a), Color::Hex(0xffd25a),
                        Color::Hex(0xff8a3c), Color::Hex(0xff3ca8)};
}

void FillHudLevel(SceneParts& p) {
  SceneObject* area = p.ui.hud.levelArea;
  if (!area) return;
  LevelLine(*area, "hud_", 480);
  TextLabel& levelUp =
      Text(*area, "levelUpText", At(0.5f, 0, 0, -90, 600, 100), "LEVEL UP!", 64, palette::kPrimary);
  p.tank->levelUpText = &levelUp.gameObject();
  levelUp.gameObject().SetActive(false);
  p.stages->baseclickText = &Text(*area, "baseclickText", At(1, 0, -90, -90, 160, 70), "1", 40);
}

}  // namespace sl::screens
