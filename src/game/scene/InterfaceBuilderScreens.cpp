// The panels reached from play and the menu's side screens: game over, win, shop, skill trees,
// get-ready, the three overlays and the tutorial.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/LanguageChoiceMark.h"
#include "game/scene/InterfaceBuilderParts.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/ScreenLayout.h"
#include "game/stages/StageProgressManager.h"

namespace sl::interface_parts {

using namespace widgets;

// The overlay itself goes into GameOverPanel, while a child that fills it, gameOverStuff, carries
// the contents and the animation, so the dimming layer is not part of the animated element. The
// pointers stored in c.ui refer to objects that live in the scene; the fields only borrow them.
void BuildGameOver(Context& c) {
  SceneObject& panel = Panel(c.canvas, "GameOverPanel", palette::kOverlay);
  c.ui.GameOverPanel = &panel;
  SceneObject& stuff = Node(panel, "gameOverStuff", Fill());
  c.ui.gameOverStuff = &Animated(stuff);

  // Offsets run from the anchor to the centre of the rect: anchored to the top with y = -380 and a
  // height of 200, the title covers 280 to 480 units below the panel's top edge.
  Localized(stuff, "go_title", At(0.5f, 1, 0, -380, 960, 200), "GAME_OVER", 120, palette::kDanger);

  // The continue-by-video offer: a caption, the button with its icon, and the bar that empties.
  auto& videoText = Localized(stuff, "videoText", At(0.5f, 0.5f, 0, 330, 900, 100), "WATCH_TO_CONTINUE", 46);
  c.ui.videoText = &videoText.gameObject();
  // The button shows the rewarded video; the video service hooks its click when it is built.
  Button& video = MakeButton(stuff, "videoContinueButton", At(0.5f, 0.5f, 0, 170, 620, 180), "CONTINUE",
                             palette::kPrimary, nullptr);
  // The button was made with a null callback, so MakeButton attached no listener to it; this field
  // hands the button on so that one can be added later.
  c.ui.videoContinueButton = &video;
  // Centred 80 units in from the button's left edge and 100 wide, the icon card covers 30 to 130
  // of the button's 620 units.
  SceneObject& icon =
      Card(video.gameObject(), "videoContinueIcon", At(0, 0.5f, 80, 0, 100, 100), palette::kInk);
  Icon(icon, "videoContinueIconGlyph", At(0.5f, 0.5f, 0, 0, 64, 64), "play", palette::kPrimary);
  c.ui.videoContinueIcon = &icon;
  // Bar returns the image that fills, not the frame around it, so the offer is shown running down
  // by lowering fillAmount on this pointer. It starts at 1, a full bar.
  c.ui.videoFillBar =
      &Bar(stuff, "videoFillBar", At(0.5f, 0.5f, 0, 40, 620, 36), palette::kBarBack, palette::kPrimary);

  // This column steps by 180 units with buttons 150 high, leaving gaps of 30. The callback here is
  // the same one that the inventory card's close button uses in BuildOverlays.
  MakeButton(stuff, "go_buttonInventory", At(0.5f, 0.5f, 0, -170, 620, 150), "BAG", palette::kSecondary,
             Call<&UIManager::ToggleInventoryPanel>());
  MakeButton(stuff, "go_buttonRestart", At(0.5f, 0.5f, 0, -350, 620, 150), "RESTART", palette::kSecondary,
             Call<&FlowManager::Reload>());
  MakeButton(stuff, "go_buttonMenu", At(0.5f, 0.5f, 0, -530, 620, 150), "MENU", palette::kCard,
             Call<&FlowManager::GiveUp>());
}

void BuildWin(Context& c) {
  // The title, the results card and the button block are each made Animated and stored in their
  // own field, so they can be triggered one by one instead of as a whole panel.
  SceneObject& panel = Panel(c.canvas, "WinPanel", palette::kOverlay);
  c.ui.WinPanel = &panel;

  auto& title =
      Localized(panel, "titleWin", At(0.5f, 1, 0, -330, 960, 200), "WELL_DONE", 110, palette::kPrimary);
  title.exclamation = true;
  c.ui.titleWin = &Animated(title.gameObject());

  SceneObject& info = Card(panel, "infoWin", At(0.5f, 0.5f, 0, 240, 900, 620), palette::kCard);
  c.ui.infoWin = &Animated(info);
  Localized(info, "win_resultsTitle", At(0.5f, 1, 0, -80, 800, 100), "STAGE_RESULTS", 56, palette::kMuted);
  // The stage title starts empty and the stars node has no widget. Neither is stored in a field
  // here, so their names are what identifies them in the scene.
  Text(info, "win_stageTitle", At(0.5f, 1, 0, -190, 800, 100), "", 64);
  Node(info, "win_stars", At(0.5f, 0, 0, 140, 700, 180));

  // The four buttons hang from the top of this 720-unit block: the first spans 5 to 175 and the
  // last 545 to 695, so a fifth needs a taller block. The block itself reaches from 60 to 780
  // units above the panel's bottom edge.
  SceneObject& buttons = Node(panel, "buttonsWin", At(0.5f, 0, 0, 420, 900, 720));
  c.ui.buttonsWin = &Animated(buttons);
  MakeButton(buttons, "win_buttonNext", At(0.5f, 1, 0, -90, 680, 170), "NEXT_STAGE", palette::kPrimary,
             Call<&FlowManager::StartGame>());
  Button& skills = MakeButton(buttons, "win_buttonSkills", At(0.5f, 1, 0, -280, 680, 150), "SKILLS",
                              palette::kSecondary, Call<&FlowManager::UpgradeTurret>());
  // spDisplayText collects the number label of each skill-point badge; BuildSkillTrees appends to
  // the same list. A badge that is not pushed here would keep its initial "0" when the list is
  // updated.
  c.ui.spDisplayText.push_back(&SkillPointBadge(skills.gameObject(), "win_buttonSkills_sp"));
  MakeButton(buttons, "win_buttonStages", At(0.5f, 1, 0, -450, 680, 150), "STAGES", palette::kSecondary,
             Call<&FlowManager::GoToStageSelect>());
  MakeButton(buttons, "win_buttonMenu", At(0.5f, 1, 0, -620, 680, 150), "MENU", palette::kCard,
             Call<&FlowManager::BackToMenu>());
}

void BuildShop(Context& c) {
  SceneObject& panel = Panel(c.canvas, "ShopPanel", palette::kBackdrop);
  c.ui.ShopPanel = &panel;
  auto& title = Localized(panel, "shop_title", ScreenTitle(), "SHOP_TITLE", 80);
  c.ui.shop_title = &Animated(title.gameObject());
  Button& back = MakeButton(panel, "shop_buttonBack", ScreenBackButton(), "BACK", palette::kCard,
                            Call<&FlowManager::BackToMenu>());
  c.ui.shop_buttonBack = &Animated(back.gameObject());
  auto& explanation = Localized(panel, "shop_explanation", At(0.5f, 1, 0, -380, 900, 120), "SHOP_EXPLANATION",
                                42, palette::kMuted);
  c.ui.shop_explanation = &Animated(explanation.gameObject());
  // On a panel 1920 units high the card spans 520 to 1520 from the top. The explanation ends at
  // 440 and the bottom row starts at 1590, so growing the card by more than about 70 units at
  // either end makes it touch a neighbour.
  SceneObject& items = Card(panel, "shop_itemsList", At(0.5f, 0.5f, 0, -60, 980, 1000), palette::kCard);
  c.ui.shop_itemsList = &Animated(items);
  // Both nodes are empty containers that only fix where the shop's entries go; the first stretches
  // over the whole card and follows its size.
  Node(items, "shop_itemsContent", Fill());
  Node(panel, "shop_bottomItems", At(0.5f, 0, 0, 200, 980, 260));
}

namespace {
/// One skill tree panel (0 attack, 1 defence): title, explanation, back to the list, the list.
void BuildTree(Context& c, int index) {
  // The index both picks the texts and selects the slot in the skillTree arrays of the screen
  // manager, so it must be 0 or 1. Any other value would be built as defence and write to a
  // different slot. The prefix keeps the object names of the two panels apart, for example
  // attack_skillTreeList and defense_skillTreeList.
  const bool attack = index == 0;
  const std::string prefix = attack ? "attack" : "defense";
  SceneObject& panel = Panel(c.canvas, prefix + "SkillTreePanel", palette::kBackdrop);
  (attack ? c.ui.attackSkillTreePanel : c.ui.defenseSkillTreePanel) = &panel;
  const auto i = static_cast<size_t>(index);

  auto& title = Localized(panel, prefix + "_skillTreeTitle", ScreenTitle(),
                          attack ? "ATTACK_TREE_TITLE" : "DEFENSE_TREE_TITLE", 76);
  c.ui.skillTreeTitle[i] = &Animated(title.gameObject());
  auto& explanation =
      Localized(panel, prefix + "_skillTreeExplanation", At(0.5f, 1, 0, -380, 900, 130),
                attack ? "ATTACK_TREE_EXPLANATION" : "DEFENSE_TREE_EXPLANATION", 40, palette::kMuted);
  c.ui.skillTreeExplanation[i] = &Animated(explanation.gameObject());
  // Back from a single tree leads to the list of trees; only the list's own back button, made in
  // BuildSkillTrees, leaves the skill screens through FlowManager.
  Button& back = MakeButton(panel, prefix + "_skillTreeBackButton", ScreenBackButton(), "BACK",
                            palette::kCard, Call<&UIManager::SkillTreeListUISetup>());
  c.ui.skillTreeBackButton[i] = &Animated(back.gameObject());
  SceneObject& list =
      Card(panel, prefix + "_skillTreeList", At(0.5f, 0.5f, 0, -120, 980, 1180), palette::kCard);
  c.ui.skillTreeList[i] = &Animated(list);
  Node(list, prefix + "SkillButtons", Fill());
  // Anchored to the top right corner, this 300x110 box keeps 40 units from the right edge and 35
  // from the top. The badge then sits on the box's own corner.
  SceneObject& points = Node(panel, prefix + "_skillPoints", At(1, 1, -190, -90, 300, 110));
  Localized(points, prefix + "_skillPointsLabel", Fill(), "SKILL_POINTS", 32, palette::kMuted);
  c.ui.spDisplayText.push_back(&SkillPointBadge(points, prefix + "_skillPoints_sp"));
}
}  // namespace

void BuildSkillTrees(Context& c) {
  // The list panel is created before the two tree panels, which makes them later siblings under
  // the canvas. Across the three panels, three badge labels join spDisplayText: the list's, then
  // attack, then defence.
  SceneObject& panel = Panel(c.canvas, "AllSkillTreesPanel", palette::kBackdrop);
  c.ui.AllSkillTreesPanel = &panel;
  auto& title = Localized(panel, "mainSkillTreeTitle", ScreenTitle(), "SKILL_TREES_TITLE", 80);
  c.ui.mainSkillTreeTitle = &Animated(title.gameObject());
  auto& explanation = Localized(panel, "mainSkillTreeExplanation", At(0.5f, 1, 0, -400, 900, 160),
                                "SKILL_TREES_EXPLANATION", 40, palette::kMuted);
  c.ui.mainSkillTreeExplanation = &Animated(explanation.gameObject());
  Button& back = MakeButton(panel, "mainSkillTreeBackButton", ScreenBackButton(), "BACK", palette::kCard,
                            Call<&FlowManager::ReturnToGameAfterSkillTree>());
  c.ui.mainSkillTreeBackButton = &Animated(back.gameObject());

  SceneObject& list = Node(panel, "mainSkillTreeList", At(0.5f, 0.5f, 0, -100, 900, 700));
  c.ui.mainSkillTreeList = &Animated(list);
  // The arguments 0 and 1 given to SkillTreeUISetup must match the indices passed to BuildTree
  // below, since those decide which array slot holds which tree. Swapping one pair alone would
  // make a button open the other tree's elements.
  MakeButton(list, "buttonAttackTree", At(0.5f, 1, 0, -150, 760, 260), "ATTACK", palette::kDanger,
             Call<&UIManager::SkillTreeUISetup>(0));
  MakeButton(list, "buttonDefenseTree", At(0.5f, 0, 0, 150, 760, 260), "DEFENSE", palette::kSecondary,
             Call<&UIManager::SkillTreeUISetup>(1));
  SceneObject& points = Node(panel, "mainSkillTreePoints", At(1, 1, -190, -90, 300, 110));
  Localized(points, "mainSkillTreePointsLabel", Fill(), "SKILL_POINTS", 32, palette::kMuted);
  c.ui.spDisplayText.push_back(&SkillPointBadge(points, "mainSkillTreePoints_sp"));

  BuildTree(c, 0);
  BuildTree(c, 1);
}

void BuildGetReady(Context& c) {
  SceneObject& panel = Panel(c.canvas, "getReadyPanel", palette::kOverlay);
  c.ui.getReadyPanel = &panel;
  SceneObject& intro = Node(panel, "getReadyIntro", Fill());
  c.ui.getReadyIntro = &Animated(intro);
  // This label belongs to the stage progress manager, not to the screen manager.
  // c.out.stageProgressManager is dereferenced without a check, so it has to be set before this
  // function runs.
  c.out.stageProgressManager->titleTextEnterStage =
      &Text(intro, "titleTextEnterStage", At(0.5f, 1, 0, -420, 960, 180), "", 110, palette::kPrimary);
  Localized(intro, "getReady_label", At(0.5f, 1, 0, -580, 900, 110), "GET_READY", 64).exclamation = true;
  SceneObject& missions = Card(intro, "getReady_missions", At(0.5f, 0.5f, 0, -40, 900, 520), palette::kCard);
  // The mission rows start empty and are shifted 60 units to the right: in the 900-unit card a
  // 700-unit row covers 160 to 860, which keeps a wider margin on the left than on the right. They
  // step down by 160 units.
  Text(missions, "completedText", At(0.5f, 1, 60, -100, 700, 90), "", 44);
  Text(missions, "noHitText", At(0.5f, 1, 60, -260, 700, 90), "", 44);
  Text(missions, "enemiesDefeatedText", At(0.5f, 1, 60, -420, 700, 90), "", 44);
  Localized(intro, "getReady_tap", At(0.5f, 0, 0, 260, 900, 100), "TAP_TO_START", 56, palette::kMuted);
}

namespace {
/// A centred card on a dimmed overlay with a title and a close button; returns the card.
SceneObject& OverlayCard(SceneObject& panel, const std::string& prefix, const char* titleKey, float height,
                         std::function<void()> close) {
  // The title takes the top 160 units of the card and the close button the bottom 180, so a card
  // of a given height leaves height - 340 for its contents: 760 for the paint card's 1100. Callers
  // must place their own elements inside that span.
  SceneObject& card = Card(panel, prefix + "_card", At(0.5f, 0.5f, 0, 0, 940, height), palette::kCard);
  Localized(card, prefix + "_title", At(0.5f, 1, 0, -100, 800, 120), titleKey, 68);
  // The callback is taken by value and moved into the button, so the card keeps nothing that
  // refers to the caller's variables.
  MakeButton(card, prefix + "_buttonClose", At(0.5f, 0, 0, 110, 520, 140), "CLOSE", palette::kSecondary,
             std::move(close));
  return card;
}
}  // namespace

void BuildOverlays(Context& c) {
  SceneObject& colors = Panel(c.canvas, "colorMiniPanel", palette::kOverlay);
  c.ui.colorMiniPanel = &colors;
  SceneObject& colorCard =
      OverlayCard(colors, "color", "PAINT_TITLE", 1100, Call<&UIManager::ToggleColorMiniPanel>());
  // The list spans 180 to 880 units below the card's top, between the title's end at 160 and the
  // close button's start at 920.
  Node(colorCard, "colorList", At(0.5f, 0.5f, 0, 20, 860, 700));

  SceneObject& options = Panel(c.canvas, "optionsPanel", palette::kOverlay);
  c.ui.optionsPanel = &options;
  SceneObject& optionsCard =
      OverlayCard(options, "options", "OPTIONS_TITLE", 1500, Call<&UIManager::ToggleOptionsPanel>());
  // Each setting is a caption with its control 90 units below it, and a new pair begins every 210
  // units; the language row comes last and ends at 1050, well above the close button at 1320.
  Localized(optionsCard, "options_sfxLabel", At(0.5f, 1, 0, -240, 800, 80), "SOUND_EFFECTS", 44);
  Node(optionsCard, "sfxTuneBar", At(0.5f, 1, 0, -330, 800, 90));
  Localized(optionsCard, "options_musicLabel", At(0.5f, 1, 0, -450, 800, 80), "MUSIC", 44);
  Node(optionsCard, "musicTuneBar", At(0.5f, 1, 0, -540, 800, 90));
  Localized(optionsCard, "options_vibrationLabel", At(0.5f, 1, 0, -660, 800, 80), "VIBRATION", 44);
  Node(optionsCard, "vibrationSwitch", At(0.5f, 1, 0, -750, 400, 100));
  Localized(optionsCard, "options_languageLabel", At(0.5f, 1, 0, -880, 800, 80), "LANGUAGE", 44);
  const std::array<std::pair<const char*, const char*>, 3> languages{{
      {"options_buttonEnglish", LocalizationManager::kEnglish},
      {"options_buttonPortuguese", LocalizationManager::kPortuguese},
      {"options_buttonSpanish", LocalizationManager::kSpanish},
  }};
  // Matched to the languages array by position, so both must be reordered or extended together;
  // otherwise a button would show one language and set another.
  const char* captions[] = {"LANG_ENGLISH", "LANG_PORTUGUESE", "LANG_SPANISH"};
  // Three real buttons in a row, one caption size, the current language marked with the selected
  // fill and a check.
  float x = -290;
  // With buttons 270 wide and a step of 290, the centres fall at -290, 0 and 290. The row is 850
  // units wide in a 940-unit card, so a fourth button of this size does not fit.
  std::vector<Button*> row;
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string file = languages[i].second;
    const std::string name = languages[i].first;
    Button& b = MakeButton(optionsCard, name, At(0.5f, 1, x, -990, 270, 120), captions[i],
                           palette::kSecondary, Call<&LocalizationManager::SetLanguage>(file));
    // The mark gets the same file value as the click callback, so the language a button sets and
    // the one it is marked for cannot drift apart.
    auto& mark = b.gameObject().AddComponent<LanguageChoiceMark>();
    mark.file = file;
    mark.fill = b.GetComponent<Image>();
    // Depends on MakeButton naming its caption after the button with "_label" added, and on the
    // key not being empty. The result is dereferenced at once, so a changed suffix there breaks
    // this lookup.
    mark.caption = b.gameObject().FindChild(name + "_label")->GetComponent<TextLabel>();
    mark.normalFill = palette::kSecondary;
    mark.currentFill = palette::kSelected;
    // The text colour has to change with the fill: white reads better on the blue (about 4.7:1
    // against 4.0:1), but on the teal of the current language the dark ink wins clearly.
    mark.normalText = palette::TextOn(palette::kSecondary);
    mark.currentText = palette::TextOn(palette::kSelected);
    // Centred 6 units inside the top right corner and 52 wide, the check sticks out 20 units past
    // the button, exactly the gap to the next one.
    SceneObject& check = Card(b.gameObject(), name + "_current", At(1, 1, -6, -6, 52, 52), palette::kInk);
    Icon(check, name + "_currentIcon", At(0.5f, 0.5f, 0, 0, 36, 36), "check", palette::kSelected);
    mark.check = &check;
    row.push_back(&b);
    x += 290;
  }
  // Runs once all three captions exist. The indices are fixed, so the row must hold at least three
  // buttons, and a further one would be left out. The size of 40 is slightly below the 43.2 that a
  // 120-unit button starts from.
  OneCaptionSize({row[0], row[1], row[2]}, 40);

  SceneObject& inventory = Panel(c.canvas, "inventoryPanel", palette::kOverlay);
  c.ui.inventoryPanel = &inventory;
  SceneObject& inventoryCard =
      OverlayCard(inventory, "inventory", "INVENTORY_TITLE", 1200, Call<&UIManager::ToggleInventoryPanel>());
  Localized(inventoryCard, "inventory_explanation", At(0.5f, 1, 0, -210, 800, 80), "INVENTORY_EXPLANATION",
            40, palette::kMuted);
  // The list begins 250 units below the card's top, exactly where the explanation ends, so a
  // taller explanation would overlap it.
  Node(inventoryCard, "inventoryList", At(0.5f, 0.5f, 0, 0, 860, 700));
}

void BuildTutorial(Context& c) {
  SceneObject& panel = Panel(c.canvas, "tutorialPanel", palette::kOverlay);
  c.out.tutorialPanel = &panel;
  SceneObject& card = Card(panel, "tutorial_card", At(0.5f, 0.5f, 0, 0, 940, 1300), palette::kCard);
  Localized(card, "tutorial_title", At(0.5f, 1, 0, -110, 800, 120), "TUTORIAL_TITLE", 72, palette::kPrimary);
  Localized(card, "tutorial_move", At(0.5f, 1, 0, -330, 820, 200), "TUTORIAL_MOVE", 44);
  Localized(card, "tutorial_roll", At(0.5f, 1, 0, -560, 820, 220), "TUTORIAL_ROLL", 44);
  Localized(card, "tutorial_fire", At(0.5f, 1, 0, -790, 820, 200), "TUTORIAL_FIRE", 44);
  // Play is frozen while the panel shows; its one control hides it and lets time run again.
  SceneObject* tutorial = &panel;
  MakeButton(card, "tutorial_buttonOk", At(0.5f, 0, 0, 120, 520, 150), "GOT_IT", palette::kPrimary,
             [tutorial, resume = Call<&FlowManager::ResetTimeScale>()] {
               tutorial->SetActive(false);
               resume();
             });
}

}  // namespace sl::interface_parts
