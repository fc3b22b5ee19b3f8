#pragma once
// Builds the whole interface of the game: a portrait canvas (reference size 1080x1920) with every
// panel, its elements and its buttons wired to their operations, plus the objects of the screen
// manager, the localisation manager, start-up, the sound manager, the combo counter, the shop
// controller and the stage run. Buttons call the managers through their instances at click time,
// so the order in which the scene builder creates the managers does not matter.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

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

  // The panels are the screen manager's fields (UIManager::kPanels); the tutorial overlay is not one.
  /// For GameManager.tutorialPanel; its "tutorial_buttonOk" hides it and resets the time scale.
  SceneObject* tutorialPanel = nullptr;
  /// Free space on the main menu for the player's level and experience bar.
  SceneObject* menuLevelArea = nullptr;
  /// Free space on the HUD for the in-game level display and the level-up text.
  SceneObject* hudLevelArea = nullptr;
  /// The HUD's layer for the power bar and the jump control (fills the HUD, below the pause panel).
  SceneObject* hudPowerArea = nullptr;
};

/// Builds the interface; call inside a scene load (Scene::BeginLoad/EndLoad) so that the managers
/// wake with their fields filled. `gameManagerObject` receives the stage select manager.
InterfaceObjects BuildInterface(Scene& scene, SceneObject& gameManagerObject);

}  // namespace sl
