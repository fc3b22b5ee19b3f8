#pragma once
// What each screen's builder hands on: the objects that later builders attach their parts to,
// typed and named once here instead of looked up again by name.
#include <array>

namespace sl {

class SceneObject;
class TextLabel;
class Button;

namespace screens {

struct MainMenuSlots {
  /// Free space for the player's level line.
  SceneObject* levelArea = nullptr;
};

struct HudSlots {
  /// Free space for the in-game level line and the level-up text.
  SceneObject* levelArea = nullptr;
  /// The layer for the power bar and the jump control (fills the HUD, below the pause panel).
  SceneObject* powerArea = nullptr;
  /// The strip's right group: the damage per shot, the milestone and the best combo.
  SceneObject* counters = nullptr;
  Button* pauseButton = nullptr;
};

struct GetReadySlots {
  /// The card of the three missions and their texts, in the order completed, no hit, enemies.
  SceneObject* missions = nullptr;
  std::array<TextLabel*, 3> missionTexts{};
};

struct WinSlots {
  /// The results card, its stage title and the row the stars go in.
  SceneObject* info = nullptr;
  TextLabel* stageTitle = nullptr;
  SceneObject* stars = nullptr;
  SceneObject* buttons = nullptr;
  SceneObject* next = nullptr;
  SceneObject* skills = nullptr;
};

struct SkillTreesSlots {
  /// Where each tree's gauge and skill buttons go: 0 attack, 1 defence.
  std::array<SceneObject*, 2> buttons{};
};

struct ShopSlots {
  /// The scrolled list card and the content that holds the item tiles.
  SceneObject* items = nullptr;
  SceneObject* itemsContent = nullptr;
  /// The bar under the list: the experience line or the buy controls.
  SceneObject* bottom = nullptr;
};

struct BagSlots {
  SceneObject* list = nullptr;
};

struct PaintSlots {
  SceneObject* list = nullptr;
};

struct OptionsSlots {
  SceneObject* card = nullptr;
  SceneObject* sfxBar = nullptr;
  SceneObject* musicBar = nullptr;
  SceneObject* vibration = nullptr;
  SceneObject* vibrationKills = nullptr;
};

struct TutorialSlots {
  /// For GameManager.tutorialPanel; its "tutorial_buttonOk" hides it and resets the time scale.
  SceneObject* panel = nullptr;
};

}  // namespace screens
}  // namespace sl
