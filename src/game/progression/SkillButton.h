#pragma once
// progression/SkillButton.h: one skill on the skill screen; built by scene/screens/SkillTreesScreen.cpp,
// one per catalogue entry, inside its tree's panel. Start hooks the click to the purchase; Update
// (only while the tree's panel is shown) follows the language, and from the ownership record shows
// the levels bought, the purchase mark, and makes the followers available once the skill is
// complete. A button without a skill, and empty entries of `to`, are skipped everywhere.
#include <vector>

#include "engine/scene/Component.h"
#include "game/progression/SkillType.h"

namespace sl {

struct Skill;
class TextLabel;
class SceneObject;
class Button;

class SkillButton : public Component {
 public:
  const Skill* skill = nullptr;
  /// All levels of the skill are bought.
  bool purchased = false;
  /// The skill may be bought now.
  bool available = false;
  /// The buttons that follow this one in its tree.
  std::vector<SkillButton*> to;
  SkillType type = SkillType::ATTACK;
  TextLabel* skillNameText = nullptr;
  TextLabel* descriptionText = nullptr;
  /// Levels bought, a slash, levels offered.
  TextLabel* qtyText = nullptr;
  /// The purchase mark, shown once the skill is complete.
  SceneObject* purchasedHolder = nullptr;
  /// The cost display; no rule switches it.
  SceneObject* costHolder = nullptr;
  /// Optional connector graphic, hidden at Init.
  SceneObject* line = nullptr;
  /// The clickable control on this object; found at Init.
  Button* button = nullptr;
  /// A first skill of its tree: available from the start.
  bool treeFirst = false;

  /// Remembers the scene's flags, which the profile reset restores (RestoreInitialState).
  void Awake() override;
  void Start() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// Fills the button from its skill: "0/N", the object's name, the texts; hides the purchase mark
  /// and the line, and makes the control follow `available`.
  void Init();
  /// The click: buys one level through the skill tree manager.
  void PurchaseOnClick();
  /// Clears `purchased` and `available`.
  void ResetSkillButton();
  /// Back to the flags the scene gave the button (tree-first buttons: available, not purchased).
  void RestoreInitialState();

 private:
  void ShowTexts();
  void HookClick();
  bool initialPurchased_ = false;
  bool initialAvailable_ = false;
  bool remembered_ = false;
  bool hooked_ = false;
};

}  // namespace sl
