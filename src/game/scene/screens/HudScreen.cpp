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
#include "game/presentation/HudCounters.h"
#include "game/presentation/UIManager.h"
#include "game/progression/ComboHandler.h"
#include "game/scene/AnimationContent.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StageProgressManager.h"
#include "game/stages/StagesData.h"

namespace sl::screens {

// Builds the HUD's portrait layout and stores its parts where their users look for them: the UI
// manager, the stage progress manager and the combo handler, the last two of which must already
// exist in c.out. What needs the tank or the stages is left to FillHudLevel, which finds its
// places through the returned slots.
HudSlots BuildHud(ScreenContext& c) {
  SceneObject& hud = Panel(c.canvas, "HUD", Color::Clear());
  c.ui.HUD = &hud;
  HudSlots slots;

  SceneObject& left = Node(hud, "leftCorner", kHudLeftCorner);
  c.ui.leftCorner = &Animated(left);
  Button& pause =
      MakeButton(left, "hud_buttonPause", kHudPause, "", palette::kCard, Call<&GameManager::PauseGame>());
  Icon(pause.gameObject(), "hud_pauseIcon", At(0.5f, 0.5f, 0, 0, 68, 68), "pause", palette::kText);
  slots.pauseButton = &pause;
  c.out.stageProgressManager->progressBar =
      &Bar(left, "progressBar", kHudProgress, palette::kBarBack, palette::kBarFill);
  // Left empty here; FillHudLevel puts the level line into it.
  slots.levelArea = &Node(left, "hudLevelArea", kHudLevelStrip);

  SceneObject& right = Node(hud, "rightCorner", kHudRightCorner);
  c.ui.rightCorner = &Animated(right);
  slots.counters = &right;
  Localized(right, "hud_damageCaption", kHudDamageCaption, "DAMAGE", kHudCaptionFont, palette::kMuted);

  // The boost badges show only while a boost runs; the game manager shows them in play.
  SceneObject& doubleExp = Card(hud, "doubleExpText", HudBoostBadge(0), palette::kSecondary);
  Localized(doubleExp, "doubleExpLabel", Fill(), "DOUBLE_EXP", 34);
  c.ui.doubleExpText = &doubleExp;
  SceneObject& dropPlus = Card(hud, "dropPlusText", HudBoostBadge(1), palette::kPrimary);
  Localized(dropPlus, "dropPlusLabel", Fill(), "DROP_UP", 34, palette::TextOn(palette::kPrimary));
  c.ui.dropPlusText = &dropPlus;
  doubleExp.SetActive(false);
  dropPlus.SetActive(false);

  // The handler gets its panel and text now; FillCombo adds the animator and the colours
  // afterwards.
  SceneObject& combo = Node(hud, "comboPanel", kHudCombo);
  c.out.comboHandler->comboPanel = &combo;
  c.out.comboHandler->comboText = &Text(combo, "comboText", Fill(), "x0", 72, palette::kPrimary);

  // Room for the power-ups' bar and the jump control in the bottom corners.
  slots.powerArea = &Node(hud, "hudPowerArea", Fill());
  return slots;
}

// Completes the combo handler after BuildHud. It can run without a panel, in which case only the
// colours are set.
void FillCombo(SceneParts& p) {
  ComboHandler* combo = p.ui.comboHandler;
  if (!combo) return;
  // An animator the handler already has is kept along with its clips.
  if (combo->comboPanel && !combo->anim) {
    combo->anim = combo->comboPanel->GetComponent<Animator>();
    // Added only when the panel has none, so the panel does not end up with two animators; the
    // clips are set in either case.
    if (!combo->anim) combo->anim = &combo->comboPanel->AddComponent<Animator>();
    combo->anim->clips = &GameAnimationClips(p.scene.storage());  // the "Pulse" of a hit
  }
  // Five steps from pale cyan through green, yellow and orange to pink. They stand outside the
  // block above because they do not depend on the panel.
  combo->comboColors = {Color::Hex(0x9ff6ff), Color::Hex(0x5dff8a), Color::Hex(0xffd25a),
                        Color::Hex(0xff8a3c), Color::Hex(0xff3ca8)};
}

// Adds what shows the tank's level, the damage, the milestones and the best combo, then gives the
// strip its landscape places. Only the level area is checked, and without it nothing is done; the
// UI manager with its HUD, the tank, the stages and the counters slot must all be there by then.
void FillHudLevel(SceneParts& p) {
  SceneObject* area = p.ui.hud.levelArea;
  if (!area) return;
  LevelLine(*area, "hud_", kHudLevelBarWidth);
  // In the bottom-right corner, clear of the strip's texts and of the screens' titles.
  SceneObject& hud = *p.ui.uiManager->HUD;
  TextLabel& levelUp = Text(hud, "levelUpText", kHudLevelUp, "LEVEL UP!", 56, palette::kPrimary);
  // The tank is given the whole object, not the label, and it starts hidden.
  p.tank->levelUpText = &levelUp.gameObject();
  levelUp.gameObject().SetActive(false);

  // This is the right corner from BuildHud, so the texts below are placed relative to that corner.
  SceneObject& counters = *p.ui.hud.counters;
  p.stages->baseclickText = &Text(counters, "baseclickText", kHudDamage, "1", kHudFont);
  // The component sits on the HUD, while the texts it points to live under the right corner.
  auto& hudCounters = hud.AddComponent<HudCounters>();
  Icon(counters, "hud_milestoneIcon", kHudMilestoneIcon, "star", kEarned);
  hudCounters.milestoneText = &Text(counters, "hud_milestoneText", kHudMilestone, "0/0", kHudFont);
  hudCounters.normalColor = palette::kText;
  Localized(counters, "hud_bestComboCaption", kHudBestCaption, "BEST", kHudCaptionFont, palette::kMuted);
  hudCounters.bestComboText = &Text(counters, "hud_bestComboText", kHudBestCombo, "x0", kHudFont);

  // The strip's landscape row.
  auto move = [&](const char* name, const Place& portrait, const Place& landscape) {
    // Looks the object up by name in the whole scene, so the names below must match the ones used
    // at creation and be unique. The moves come last because some of these objects are only made
    // just above.
    Turns(hud, hud.scene().FindByName(name), portrait, landscape);
  };
  // Each portrait place is the constant the element was built with. A corner and its children are
  // both listed, as the children's wide places are relative to the corner's wide one. The combo
  // panel, the boost badges and the level-up text are not listed and get no second place here.
  move("leftCorner", kHudLeftCorner, kHudLeftCornerWide);
  move("hud_buttonPause", kHudPause, kHudPauseWide);
  // BuildHud passes the name "progressBar" to Bar, so this look-up relies on how Bar names the
  // bar's backing.
  move("progressBar_back", kHudProgress, kHudProgressWide);
  move("hudLevelArea", kHudLevelStrip, kHudLevelStripWide);
  move("rightCorner", kHudRightCorner, kHudRightCornerWide);
  move("hud_damageCaption", kHudDamageCaption, kHudDamageCaptionWide);
  move("baseclickText", kHudDamage, kHudDamageWide);
  move("hud_milestoneIcon", kHudMilestoneIcon, kHudMilestoneIconWide);
  move("hud_milestoneText", kHudMilestone, kHudMilestoneWide);
  move("hud_bestComboCaption", kHudBestCaption, kHudBestCaptionWide);
  move("hud_bestComboText", kHudBestCombo, kHudBestComboWide);
}

}  // namespace sl::screens
