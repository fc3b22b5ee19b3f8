/*
 * Drives one button of the skill tree by comparing, each frame, the level owned in
 * SkillTreeManager with the skill's number of levels. A click only passes the skill to
 * PurchaseSkill; a later Update picks up the result through FindOwned. Once the last level is
 * owned, the button closes itself and makes the buttons in `to` available, so progress moves along
 * the tree link by link.
 */
#include "game/progression/SkillButton.h"

#include <string>

#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizationManager.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillTreeManager.h"

namespace sl {

void SkillButton::Awake() {
  // RestoreInitialState calls this too. Without the guard, a second run would store flags already
  // changed by purchases as the initial ones.
  if (remembered_) return;
  initialPurchased_ = purchased;
  initialAvailable_ = available;
  remembered_ = true;
}

void SkillButton::Start() { HookClick(); }

// Once, from whichever comes first: the first frame, or the manager's Init (the click must work
// from the moment the control is clickable).
void SkillButton::HookClick() {
  // Start and Init both come here; two listeners would turn one click into two purchases. hooked_
  // is set only once a Button is found, so an earlier miss can be made good by the later call.
  if (hooked_) return;
  if (Button* b = GetComponent<Button>()) {
    b->onClick.AddListener([this] { PurchaseOnClick(); });
    hooked_ = true;
  }
}

void SkillButton::CheckWiring(WiringProblems& p) const {
  p.Require(skill, "skill");
  p.Require(skillNameText, "skillNameText");
  p.Require(descriptionText, "descriptionText");
  p.Require(qtyText, "qtyText");
  p.Require(purchasedHolder, "purchasedHolder");
  p.Require(GetComponent<Button>(), "Button");
  p.Require(GetComponent<Animator>(), "Animator");
}

void SkillButton::Init() {
  // While this is null, Update refreshes the texts and goes no further.
  button = GetComponent<Button>();
  HookClick();
  if (!skill) return;
  // Starts at zero; Update writes the owned level once the button is available and the skill has a
  // record.
  if (qtyText) qtyText->text = "0/" + std::to_string(skill->qty);
  gameObject().SetName(skill->skillName + " Button");
  if (skillNameText) skillNameText->text = skill->skillName;
  if (descriptionText) descriptionText->text = skill->skillDescription;
  SetShown(line, false);
  // The purchase mark follows the record again from here (the profile reset clears it).
  SetShown(purchasedHolder, purchased);
  if (button) button->interactable = available && !purchased;
}

// Needs a non-null skill, which Update checks first. A language that is unset, or is neither of
// the two tested, falls through to skillName and skillDescription.
void SkillButton::ShowTexts() {
  const std::string language = scene().prefs().GetString(LocalizationManager::kLanguagePref);
  const bool pt = language == LocalizationManager::kPortuguese;
  const bool es = language == LocalizationManager::kSpanish;
  if (skillNameText)
    skillNameText->text = pt ? skill->skillNamePT_BR : es ? skill->skillNameESP : skill->skillName;
  if (descriptionText)
    descriptionText->text = pt   ? skill->skillDescriptionPT_BR
                            : es ? skill->skillDescriptionESP
                                 : skill->skillDescription;
}

void SkillButton::Update() {
  if (!skill) return;
  ShowTexts();
  if (!button) return;
  // Stops both locked and completed buttons, since completing a skill also clears `available`.
  if (!available) {
    button->interactable = false;
    return;
  }
  const SkillTreeManager* manager = SkillTreeManager::instance;
  if (!manager) return;
  const OwnedSkill* owned = manager->FindOwned(skill->skillID);
  if (!owned) {
    purchased = false;
    button->interactable = true;
    return;
  }
  if (qtyText) qtyText->text = std::to_string(owned->qty) + "/" + std::to_string(skill->qty);
  // With 3 levels and 1 owned the text reads "1/3" and the button stays clickable; at 3 owned the
  // code falls through to the completion below.
  if (owned->qty < skill->qty) {
    purchased = false;
    button->interactable = true;
    return;
  }
  purchased = true;
  // Makes the next Update stop at the first test, so the completion steps run once rather than
  // every frame. From the initial flags, a chain of fully owned skills reopens the same way, each
  // button releasing the next.
  available = false;
  button->interactable = false;
  SetShown(purchasedHolder, true);
  for (SkillButton* next : to)
    if (next && !next->purchased) next->available = true;
}

void SkillButton::PurchaseOnClick() {
  if (!skill) return;
  if (SkillTreeManager* m = Need(SkillTreeManager::instance, "SkillButton", "a SkillTreeManager"))
    m->PurchaseSkill(*skill, GetComponent<Animator>());
}

void SkillButton::ResetSkillButton() {
  // With both flags off the button stays locked until a completed predecessor or
  // RestoreInitialState makes it available. The remembered initial flags are not touched.
  purchased = false;
  available = false;
}

void SkillButton::RestoreInitialState() {
  Awake();  // a button that was never shown has not remembered its flags yet
  purchased = initialPurchased_;
  available = initialAvailable_;
}

}  // namespace sl
