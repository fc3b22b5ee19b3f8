/*
 * Describes how one stage button is put together and hands that recipe to the stage select
 * manager. BuildStageButton assembles the object and stores pointers to its parts in the button's
 * StageButton component; StageButtonPrefab wraps the function in a single shared Prefab, and
 * BuildStageSelectList gives the manager its address. No button is created by that hand-over.
 */
#include "game/scene/StageSelectBuilder.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/SceneParts.h"
#include "game/stages/StageButton.h"
#include "game/stages/StageSelectManager.h"

namespace sl {
namespace {

using namespace widgets;

// One stage button, in canvas units: three to a row of the 980-unit list.
constexpr Vec2 kStageButtonSize{300, 180};
constexpr float kStarSize = 44;
// Measured from centre to centre: stars 44 wide at steps of 54 leave 10 units between neighbours.
constexpr float kStarGap = 54;
constexpr float kCheckSize = 46;
constexpr float kTitleFont = 48;

// The looks of the three statuses: a lighter top fading to a darker bottom.
CustomColors StageButtonLooks() {
  CustomColors c;
  c.normalGradient = {Color::Hex(0x4a90ff), Color::Hex(0x2456c9)};
  c.completedGradient = {Color::Hex(0x2b3352), Color::Hex(0x161b2e)};
  c.inactiveGradient = {Color::Hex(0x50566b), Color::Hex(0x2e3140)};
  c.completedColor = Color::Hex(0xffc94a);
  return c;
}

// Stars not yet earned on a button, before CheckStars colours them.
constexpr Color kUnearnedStar{1, 1, 1, 0.35f};

// Everything StageButton points to is created here on the same root or under it, so each button
// built refers to its own gradient, outline, name, check and stars.
void BuildStageButton(SceneObject& root) {
  auto& rect = root.AddComponent<UiRect>();
  rect.sizeDelta = kStageButtonSize;
  root.AddComponent<Image>().color = Color::White();  // the gradient gives the colour
  root.AddComponent<CutCorners>().SetAll(22);
  root.AddComponent<Button>();

  auto& stage = root.AddComponent<StageButton>();
  stage.buttonColor = StageButtonLooks();
  stage.buttonBGColor = &root.AddComponent<Gradient>();
  auto& outline = root.AddComponent<Outline>();
  // The outline shares completedColor with the looks, so changing it in StageButtonLooks changes
  // both.
  outline.effectColor = stage.buttonColor.completedColor;
  outline.effectDistance = {6, -6};
  // Starts switched off; the component keeps the pointer below so that it can be switched on
  // later.
  outline.SetEnabled(false);
  stage.outline = &outline;

  TextLabel& name = Text(root, "stageName", At(0.5f, 1, 0, -62, 280, 80), "", kTitleFont);
  name.richText = true;
  stage.stageName = &name;

  SceneObject& check = Node(root, "completeCheck", At(1, 1, -32, -32, kCheckSize, kCheckSize));
  stage.completeCheck = &check.AddComponent<Image>();
  // Cuts of 23 units meet in the middle of each 46-unit side, which turns the square into a
  // diamond.
  check.AddComponent<CutCorners>().SetAll(kCheckSize / 2);

  // (i - 1) * kStarGap gives x = -54, 0 and 54, so the row is centred on the button. The push
  // order makes stars[0] the leftmost.
  for (int i = 0; i < 3; ++i) {
    SceneObject& star =
        Node(root, "star_" + std::to_string(i), At(0.5f, 0, (i - 1) * kStarGap, 40, kStarSize, kStarSize));
    Image& image = star.AddComponent<Image>();
    star.AddComponent<CutCorners>().SetAll(kStarSize / 2);  // a diamond
    image.color = kUnearnedStar;
    stage.stars.push_back(&image);
  }
}

}  // namespace

// The function-local static is built on the first call and keeps one address from then on, which
// is why the manager can hold a plain pointer to it.
const Prefab& StageButtonPrefab() {
  static const Prefab prefab{"stageButton", BuildStageButton};
  return prefab;
}

void BuildStageSelectList(SceneParts& p) {
  StageSelectManager* manager = p.ui.stageSelectManager;
  if (!manager) return;
  manager->stageButtonPrefab = &StageButtonPrefab();
}

}  // namespace sl
