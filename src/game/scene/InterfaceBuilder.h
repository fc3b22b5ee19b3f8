#pragma once
// Builds the whole interface of the game: the objects of the screen manager, the localisation
// manager, start-up, the sound manager, the combo counter, the shop controller and the stage run,
// then a portrait canvas (reference size 1080x1920) with every screen, in the order of the table of
// screens (InterfaceBuilder.cpp; one builder a screen in screens/). Buttons call the managers
// through their instances at click time (Call in engine/scene/Needs.h), so the order in which the
// scene builder creates the managers does not matter.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/scene/screens/Slots.h"

namespace sl {

class SceneObject;
class UIManager;
class LocalizationManager;
class StartupManager;
class SoundManager;
class ComboHandler;
class ShopManager;
class StageProgressManager;
class StageSelectManager;
class KeyControls;

/// The room the interface keeps clear at the screen's edges (fractions of its shorter side): more
/// at the top, where phones put the status bar and the camera.
inline constexpr SafeInsets kSafeInsets{0.02f, 0.02f, 0.02f, 0.05f};

/// The objects that the scene builder and later work attach their own elements to.
struct InterfaceObjects {
  SceneObject* canvas = nullptr;
  UIManager* uiManager = nullptr;
  LocalizationManager* localizationManager = nullptr;
  StartupManager* startupManager = nullptr;
  SoundManager* soundManager = nullptr;
  ComboHandler* comboHandler = nullptr;
  ShopManager* shopManager = nullptr;
  StageProgressManager* stageProgressManager = nullptr;
  /// Added to the game manager's object (it lives there with the game manager).
  StageSelectManager* stageSelectManager = nullptr;
  KeyControls* keyControls = nullptr;

  // The panels are the screen manager's fields (UIManager::kPanels); what the screens hand on
  // to later builders, by screen.
  screens::MainMenuSlots menu;
  screens::HudSlots hud;
  screens::GetReadySlots getReady;
  screens::WinSlots win;
  screens::SkillTreesSlots skillTrees;
  screens::ShopSlots shop;
  screens::BagSlots bag;
  screens::PaintSlots paint;
  screens::OptionsSlots options;
  screens::TutorialSlots tutorial;
};

/// Builds the interface; call inside a scene load (Scene::BeginLoad/EndLoad) so that the managers
/// wake with their fields filled. `gameManagerObject` receives the stage select manager.
InterfaceObjects BuildInterface(Scene& scene, SceneObject& gameManagerObject);

}  // namespace sl
