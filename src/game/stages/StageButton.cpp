/*
 * Turns a stage's record into the look of its list button: Init writes the title and hands over to
 * Stylize, which picks colours by status and then sets the marks. Nothing here watches the record,
 * so code that changes it has to call Stylize for the change to show. The click action is attached
 * separately and is not touched by restyling.
 */
#include "game/stages/StageButton.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextLabel.h"
#include "engine/util/Log.h"
#include "game/localisation/LocalizeInternalText.h"

namespace sl {

void StageButton::Awake() { FindButton(); }

// Looked up on first use as well: a copy made inside a scene load is styled before it wakes.
Button* StageButton::FindButton() {
  // A search that finds nothing leaves button_ null, so the next call searches again.
  if (!button_) button_ = gameObject().GetComponentInChildren<Button>(true);
  return button_;
}

void StageButton::CheckWiring(WiringProblems& p) const {
  p.Require(completeCheck, "completeCheck");
  p.Require(stageName, "stageName");
  p.Require(buttonBGColor, "buttonBGColor");
  p.Require(outline, "outline");
  p.Require(gameObject().GetComponentInChildren<Button>(true), "button");
  for (const Image* star : stars) p.Require(star, "stars");
}

void StageButton::Init() {
  // Ids count from 0 and titles from 1, so id 4 is shown as 5.
  if (stageName)
    stageName->text =
        LocalizeInternalText::GetLocalizedText("STAGE") + " <b>" + std::to_string(data.id + 1) + "</b>";
  Stylize();
}

void StageButton::Stylize() {
  const CustomColors& looks = buttonColor;
  const BackgroundGradient* gradient = nullptr;
  Color titleColor = Color::White();
  bool shown = true;
  switch (data.status) {
    case StageStatus::LOCKED:
      gradient = &looks.inactiveGradient;
      shown = false;
      break;
    case StageStatus::AVAILABLE:
      gradient = &looks.normalGradient;
      break;
    case StageStatus::COMPLETE:
      gradient = &looks.completedGradient;
      titleColor = looks.completedColor;
      break;
  }
  // The gradient also serves as the sign of a known status: it stays null only when no case
  // matched, and the button then keeps its earlier look apart from the outline.
  if (!gradient) {
    Log::Error("Button " + std::to_string(data.id) + " with wrong status");
  } else {
    // A locked stage's button is hidden altogether, yet still gets its gradient and is made not
    // interactable.
    gameObject().SetActive(shown);
    if (buttonBGColor) gradient->ApplyTo(*buttonBGColor);
    if (stageName) stageName->color = titleColor;
    if (Button* b = FindButton()) b->interactable = data.status != StageStatus::LOCKED;
    if (completeCheck) completeCheck->color = titleColor;
    ShowMarks(data.status == StageStatus::COMPLETE);
    // Called for complete stages only, because CheckStars logs an error when no flag is set.
    if (data.status == StageStatus::COMPLETE) CheckStars();
  }
  if (outline) outline->SetEnabled(data.selected);
}

// The check and the stars mean something only on a complete stage; elsewhere they keep their
// colours but are not shown.
void StageButton::ShowMarks(bool complete) {
  if (completeCheck) completeCheck->gameObject().SetActive(complete);
  for (Image* star : stars)
    if (star) star->gameObject().SetActive(complete);
}

void StageButton::CheckStars() {
  // A star stands for a count, not for a particular mission: complete and destroyMeter without
  // noDamage give 2, so the first two stars are coloured. The get-ready card differs, pairing each
  // star with its own mission.
  const int count = int(data.destroyMeter) + int(data.noDamage) + int(data.complete);
  if (count == 0) {
    Log::Error("Check stars without level being complete on stage " + std::to_string(data.id));
    return;
  }
  for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i)
    if (stars[i]) stars[i]->color = buttonColor.completedColor;
}

void StageButton::AttachClick(std::function<void()> onClick) {
  Button* b = FindButton();
  // An id of 0 means nothing is attached. When no button is found it stays 0, so a later call can
  // still attach the action.
  if (clickId_ != 0 || !b) return;
  clickId_ = b->onClick.AddListener(std::move(onClick));
}

}  // namespace sl
