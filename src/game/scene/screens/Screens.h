#pragma once
// The interface's screens: one file a screen in this folder, each building its panel and all that
// is on it. The interface builder runs the screen builders in the order of its table (creation
// order is drawing order); parts that need the rest of the scene (the catalogue, the stage run)
// are filled in later by the scene's builder list through the same screen's Fill function.
#include "engine/scene/Needs.h"
#include "game/scene/InterfaceBuilder.h"
#include "game/scene/screens/Slots.h"

namespace sl {

struct Prefab;
struct SceneParts;
class StageProgressManager;

namespace screens {

/// What a screen builder builds into.
struct ScreenContext {
  Scene& scene;
  SceneObject& canvas;
  UIManager& ui;
  InterfaceObjects& out;
};

void BuildLanguage(ScreenContext& c);
MainMenuSlots BuildMainMenu(ScreenContext& c);
void BuildStageSelect(ScreenContext& c);
HudSlots BuildHud(ScreenContext& c);
/// Inside the HUD: it goes away with the HUD when the skill list is opened from a paused game.
void BuildPause(ScreenContext& c);
void BuildGameOver(ScreenContext& c);
WinSlots BuildWin(ScreenContext& c);
ShopSlots BuildShop(ScreenContext& c);
SkillTreesSlots BuildSkillTrees(ScreenContext& c);
GetReadySlots BuildGetReady(ScreenContext& c);
PaintSlots BuildPaint(ScreenContext& c);
OptionsSlots BuildOptions(ScreenContext& c);
BagSlots BuildBag(ScreenContext& c);
TutorialSlots BuildTutorial(ScreenContext& c);
/// The endless run's end screen and its score line in the HUD.
void BuildEndless(ScreenContext& c);

// The later parts, run from the scene's builder list (GameScene.cpp) once what they need is built.
/// The combo counter's pulse and its colours by combo size.
void FillCombo(SceneParts& p);
/// The level lines of the HUD (with the level-up text and the base click) and of the main menu.
void FillHudLevel(SceneParts& p);
void FillMainMenuLevel(SceneParts& p);
/// The stage button template and the scrolled grid the stage select manager fills with copies.
void FillStageSelectList(SceneParts& p);
/// The stage button template (lives for the program, as a template must).
const Prefab& StageButtonPrefab();
/// The win screen's rows, stars and double-experience control, handed to the stage run.
void FillWin(SceneParts& p, StageProgressManager& run);
/// The get-ready missions' stars and their manager.
void FillGetReady(SceneParts& p);
/// The options' volume bars and vibration switch.
void FillSoundControls(SceneParts& p);
/// The paint swatches from content/paints.json, and the tank's painted parts.
void FillPaint(SceneParts& p);
/// The skill tree manager with the catalogue (content/skills.json) and both trees' buttons.
void FillSkillTrees(SceneParts& p);
/// The shop's item tiles from the catalogue and its bottom bar.
void FillShop(SceneParts& p);
/// The bag's slots, one per kind of usable item the catalogue has ("bagSlot_<kind>").
void FillBag(SceneParts& p);
/// The no-ads mark on the main menu, shown while the no-ads item is held.
void FillNoAdsMark(SceneParts& p);
/// "Delete save" in the options, behind a confirmation.
void FillDeleteSave(SceneParts& p);

}  // namespace screens
}  // namespace sl
