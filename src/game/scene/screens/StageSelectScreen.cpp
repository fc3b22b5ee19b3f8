// Stage select: the header, the scrolled grid of stage buttons with their template, the selected
// stage's name with the best combo, and play.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/core/FlowManager.h"
#include "game/presentation/UIManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/StageButton.h"
#include "game/stages/StageSelectManager.h"

namespace sl::screens {

void BuildStageSelect(ScreenContext& c) {
  SceneObject& panel = Panel(c.canvas, "StageSelect", palette::kBackdrop);
  c.ui.StageSelect = &panel;

  const ScreenHeader header =
      Header(panel, HeaderNames::Prefixed("ss_"), "SELECT_STAGE", Call<&FlowManager::BackToMenu>());
  c.ui.ss_title = header.title;
  c.ui.ss_buttonBack = header.back;

  const Place listPlace = At(0.5f, 0.5f, 0, 130, 980, 1080);
  SceneObject& list = Card(panel, "ss_stageList", listPlace, palette::kCard);
  c.ui.ss_stageList = &Animated(list);
  c.out.stageSelectManager->spacer = &Node(list, "spacer", Fill());

  const Place displayPlace = At(0.5f, 0, 0, 270, 980, 400);
  SceneObject& display = Node(panel, "ss_stageSelectedDisplay", displayPlace);
  c.ui.ss_stageSelectedDisplay = &Animated(display);
  c.out.stageSelectManager->selectedStageDisplay =
      &Text(display, "selectedStageDisplay", At(0.5f, 1, 0, -50, 900, 100), "", 64);
  c.ui.comboText =
      &Text(display, "comboText", At(0.5f, 1, 0, -140, 900, 70), "Max Combo: 0", 44, palette::kMuted);
  MakeButton(display, "ss_buttonPlay", At(0.5f, 0, 0, 110, 620, 170), "PLAY", palette::kPrimary,
             Call<&FlowManager::StartGame>());

  // In landscape, sized by the screen's height: the title on top, the list on the left and the
  // chosen stage with play beside it on the right.
  Turns(panel, header.title, kScreenTitle, At(0.5f, 1, 0, -110, 1200, 150));
  Turns(panel, &list, listPlace, At(0.5f, 0.5f, -470, -90, 980, 840));
  Turns(panel, &display, displayPlace, At(0.5f, 0.5f, 500, -90, 900, 400));
}

namespace {

// One stage button, in canvas units: three to a row of the 980-unit list.
constexpr Vec2 kStageButtonSize{300, 180};
constexpr float kStarSize = 44;
constexpr float kStarGap = 54;
constexpr float kCheckSize = 44;
constexpr float kTitleFont = 48;
// The grid of buttons inside the list's viewport.
constexpr Vec2 kStageButtonSpacing{20, 24};
constexpr int kStageColumns = 3;
constexpr Padding kStageListPadding{20, 20, 24, 24};
// Room kept around the selected button when it is scrolled into view.
constexpr float kSelectedMargin = 24;

// The looks of the three statuses: a lighter top fading to a darker bottom.
CustomColors StageButtonLooks() {
  CustomColors c;
  c.normalGradient = {Color::Hex(0x3f82f0), Color::Hex(0x2456c9)};
  // Done, not disabled: a deep green under the gold title and check.
  c.completedGradient = {Color::Hex(0x1d5c41), Color::Hex(0x123d2b)};
  c.inactiveGradient = {Color::Hex(0x50566b), Color::Hex(0x2e3140)};
  c.completedColor = Color::Hex(0xffc94a);
  return c;
}

// Stars not yet earned on a button, before CheckStars colours them.
constexpr Color kUnearnedStar{1, 1, 1, 0.35f};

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
  outline.effectColor = stage.buttonColor.completedColor;
  outline.effectDistance = {6, -6};
  outline.SetEnabled(false);
  stage.outline = &outline;

  TextLabel& name = Text(root, "stageName", At(0.5f, 1, 0, -62, 280, 80), "", kTitleFont);
  name.richText = true;
  stage.stageName = &name;

  // A check mark in the bottom corner, clear of the number and beside the stars.
  stage.completeCheck = &Icon(root, "completeCheck", At(1, 0, -36, 40, kCheckSize, kCheckSize), "check",
                              stage.buttonColor.completedColor);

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

const Prefab& StageButtonPrefab() {
  static const Prefab prefab{"stageButton", BuildStageButton};
  return prefab;
}

// The interface leaves a container for the list; it becomes the viewport of a vertical scroll view
// whose content, a grid that grows with the buttons shown, is where the buttons are created.
void FillStageSelectList(SceneParts& p) {
  StageSelectManager* manager = p.ui.stageSelectManager;
  if (!manager || !manager->spacer) return;
  SceneObject& viewport = *manager->spacer;
  viewport.AddComponent<Image>().color = Color::Clear();  // catches drags between the buttons
  ScrollView& scroll = viewport.AddComponent<ScrollView>();

  SceneObject& content = viewport.scene().CreateObject("stageListContent", &viewport);
  auto& rect = content.AddComponent<UiRect>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.cellSize = kStageButtonSize;
  grid.spacing = kStageButtonSpacing;
  grid.columns = kStageColumns;
  grid.padding = kStageListPadding;
  grid.childAlignment = TextAlignment::UpperCenter;
  grid.fitHeight = true;
  scroll.content = &rect;

  manager->spacer = &content;
  manager->scrollView = &scroll;
  manager->selectedMargin = kSelectedMargin;
  manager->stageButtonPrefab = &StageButtonPrefab();
}

}  // namespace sl::screens
