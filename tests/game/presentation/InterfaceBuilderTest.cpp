// The built interface: named objects, labels with known keys, and a walk through the screens by
// pressing buttons by name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScreensScene.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedText.h"
#include "game/presentation/AnimatedUI.h"

namespace sl {
namespace {

using testkit::ScreensHarness;

// Checks the wiring between the built scene and the manager's pointers: a field must be set, and
// for panels and boost or video objects it must also point at the object that carries the expected
// name, so two swapped fields fail even though neither is null.
TEST(InterfaceBuilder, EveryScreenManagerFieldIsFilled) {
  ScreensHarness h;
  UIManager& ui = h.ui();
  std::vector<std::pair<const char*, SceneObject*>> objects = {{"doubleExpText", ui.doubleExpText},
                                                               {"dropPlusText", ui.dropPlusText},
                                                               {"videoContinueIcon", ui.videoContinueIcon},
                                                               {"videoText", ui.videoText}};
  // Panels come from the manager's own table, so a panel added to kPanels is checked here without
  // touching this test. The four objects above are listed by hand.
  for (const UIManager::PanelEntry& panel : UIManager::kPanels)
    objects.emplace_back(panel.name, ui.*panel.field);
  for (const auto& [name, object] : objects) {
    // A null has to end the test here, since the next line reads the object's name.
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->name(), name);
  }
  // These three are checked only for being set, not for their names.
  EXPECT_NE(ui.videoFillBar, nullptr);
  EXPECT_NE(ui.videoContinueButton, nullptr);
  EXPECT_NE(ui.comboText, nullptr);

  // Every element the screens fade out carries the fade triggers.
  std::vector<SceneObject*> animated = {ui.title,
                                        ui.buttonPlay,
                                        ui.buttonUpgrade,
                                        ui.bottomItems,
                                        ui.ss_title,
                                        ui.ss_buttonBack,
                                        ui.ss_stageSelectedDisplay,
                                        ui.ss_stageList,
                                        ui.leftCorner,
                                        ui.rightCorner,
                                        ui.gameOverStuff,
                                        ui.titleWin,
                                        ui.infoWin,
                                        ui.buttonsWin,
                                        ui.mainSkillTreeTitle,
                                        ui.mainSkillTreeExplanation,
                                        ui.mainSkillTreeBackButton,
                                        ui.mainSkillTreeList,
                                        ui.shop_title,
                                        ui.shop_buttonBack,
                                        ui.shop_explanation,
                                        ui.shop_itemsList,
                                        ui.getReadyIntro};
  // The two skill trees keep their parts in arrays under the same index, so this adds 2 x 4 = 8
  // objects to the 23 above, 31 in all.
  for (size_t i = 0; i < 2; ++i)
    for (SceneObject* o :
         {ui.skillTreeTitle[i], ui.skillTreeExplanation[i], ui.skillTreeBackButton[i], ui.skillTreeList[i]})
      animated.push_back(o);
  for (SceneObject* o : animated) {
    ASSERT_NE(o, nullptr);
    EXPECT_NE(o->GetComponent<AnimatedUI>(), nullptr) << o->name();
  }
}

TEST(InterfaceBuilder, EveryLabelKeyIsInTheLanguageTable) {
  ScreensHarness h;
  h.Frames(1);
  std::vector<LocalizedText*> labels;
  // Inactive objects are included because most screens are hidden at this point; without them only
  // the labels on show would be checked.
  h.objects().canvas->GetComponentsInChildren(labels, /*includeInactive=*/true);
  // Guards against an empty or short list, with which the loop below would pass having checked
  // next to nothing.
  ASSERT_GT(labels.size(), 40u);
  std::set<std::string> missing;
  // A key counts as missing when the lookup returns exactly this sentence, so a change to that
  // wording in the manager has to be made here too. The set lists a key shared by several labels
  // once.
  for (LocalizedText* label : labels)
    if (LocalizationManager::instance->GetLocalizedValue(label->key) == "Localized Text not found")
      missing.insert(label->key);
  // The message is evaluated only when the check fails, that is when the set has an element, so
  // begin() is never dereferenced on an empty set.
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}

// A label that appends "!" or "?" in Spanish needs the opening mark in its text, or it reads
// "Prepárate!" instead of "¡Prepárate!".
TEST(InterfaceBuilder, SpanishExclamationsAndQuestionsOpenWithTheirInvertedMark) {
  ScreensHarness h;
  h.Frames(1);
  // The test reads the Spanish table through the manager instead of the text drawn on the labels,
  // so no frame has to pass after the switch.
  LocalizationManager::instance->SetLanguage(LocalizationManager::kSpanish);
  std::vector<LocalizedText*> labels;
  h.objects().canvas->GetComponentsInChildren(labels, /*includeInactive=*/true);
  int checked = 0;
  for (LocalizedText* label : labels) {
    if (!label->exclamation && !label->question) continue;
    // A lookup without a value becomes an empty text, which then fails the check for the mark.
    const std::string text = LocalizationManager::instance->GetLocalizedValue(label->key).value_or("");
    if (label->exclamation) {
      // Searching backwards from position 0 can match only at the very start: "¡Prepárate" gives
      // 0, "Prepárate" gives npos.
      EXPECT_EQ(text.rfind("¡", 0), 0u) << label->key << ": " << text;
    }
    if (label->question) {
      // The opening question mark may stand anywhere, since a Spanish question can begin in the
      // middle of a sentence.
      EXPECT_NE(text.find("¿"), std::string::npos) << label->key << ": " << text;
    }
    ++checked;
  }
  EXPECT_GT(checked, 0) << "the interface has labels with an appended mark";
}

// One continuous run: each press relies on the screen the previous step left open, so the screens
// needed next are asserted and the test stops at the first one that fails to appear.
TEST(InterfaceBuilder, AWalkThroughTheScreensByButtons) {
  ScreensHarness h;
  h.scene().prefs().SetInt(FlowManager::kPrefTutorial, 1);
  h.Seconds(0.5f);
  ASSERT_TRUE(h.Shown(h.ui().MainMenu));

  h.Press("buttonPlay");
  h.Seconds(0.5f);
  ASSERT_TRUE(h.Shown(h.ui().StageSelect));

  h.Press("ss_buttonPlay");
  // Has to come before the wait below, as it looks at the moment when the old screen is still
  // fading.
  EXPECT_FALSE(h.Shown(h.ui().getReadyPanel)) << "not over the stage select while it fades out";
  h.Seconds(0.5f);
  ASSERT_TRUE(h.Shown(h.ui().HUD));
  EXPECT_TRUE(h.Shown(h.ui().getReadyPanel));

  h.Tap();
  h.Seconds(0.6f);
  EXPECT_FALSE(h.Shown(h.ui().getReadyPanel));
  EXPECT_EQ(h.gm().currentState, GameState::INGAME);

  h.Press("hud_buttonPause");
  EXPECT_EQ(h.gm().currentState, GameState::PAUSED);
  EXPECT_TRUE(h.Shown(h.ui().pausePanel));

  h.Press("pause_buttonUpgrade");
  // The upgrade screens count as MENU even when opened from a paused stage; the way back further
  // down must restore PAUSED.
  EXPECT_EQ(h.gm().currentState, GameState::MENU);
  h.Seconds(0.5f);
  ASSERT_TRUE(h.Shown(h.ui().AllSkillTreesPanel));

  h.Press("buttonAttackTree");
  h.Seconds(0.5f);
  ASSERT_TRUE(h.Shown(h.ui().attackSkillTreePanel));
  h.Press("attack_skillTreeBackButton");
  h.Seconds(0.5f);
  ASSERT_TRUE(h.Shown(h.ui().AllSkillTreesPanel));

  // Opened from the pause card, the tree's back button returns to the stage, with HUD and pause
  // card showing, and not to the main menu.
  h.Press("mainSkillTreeBackButton");
  h.Seconds(0.5f);
  EXPECT_TRUE(h.Shown(h.ui().HUD));
  EXPECT_TRUE(h.Shown(h.ui().pausePanel));
  EXPECT_EQ(h.gm().currentState, GameState::PAUSED);

  h.Press("pause_buttonGiveUp");
  h.Seconds(0.5f);
  EXPECT_TRUE(h.Shown(h.ui().MainMenu));
  EXPECT_FALSE(h.Shown(h.ui().HUD));
  EXPECT_EQ(h.gm().currentState, GameState::MENU);
  // Giving up from pause must also put the clock back to normal speed, or the menu would inherit
  // the time scale of the abandoned stage.
  EXPECT_EQ(h.scene().time().timeScale(), 1);
}

TEST(InterfaceBuilder, TheTutorialButtonHidesThePanelAndLetsTimeRun) {
  ScreensHarness h;
  h.Seconds(0.5f);
  // The tutorial's state is set up by hand, panel shown and time stopped, so the button is tested
  // without playing up to it.
  h.objects().tutorial.panel->SetActive(true);
  h.scene().time().SetTimeScale(0);
  h.Press("tutorial_buttonOk");
  EXPECT_FALSE(h.Shown(h.objects().tutorial.panel));
  EXPECT_EQ(h.scene().time().timeScale(), 1);
}

TEST(InterfaceBuilder, LanguageButtonsOfTheOptionsPanelSwitchTheLabels) {
  ScreensHarness h;
  h.Seconds(0.5f);
  h.Press("buttonOptions");
  h.Press("options_buttonSpanish");
  // The labels are read one frame after the press, once they have had a chance to take the new
  // language.
  h.Frames(1);
  EXPECT_EQ(h.Find("buttonPlay_label").GetComponent<TextLabel>()->text, "Jugar");
  // The preference holds the file name of the language table, not a language name.
  EXPECT_EQ(h.scene().prefs().GetString("language"), "span_localization.json");
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

TEST(InterfaceBuilder, BoostBadgesStartHiddenUntilABoostRunsInPlay) {
  testkit::ScreensHarness h;
  h.Seconds(testkit::kAfterChange);
  ASSERT_NE(h.ui().doubleExpText, nullptr);
  EXPECT_FALSE(h.ui().doubleExpText->activeSelf());
  EXPECT_FALSE(h.ui().dropPlusText->activeSelf());
  // Play is entered by setting the state directly, which is enough for the badges and skips the
  // walk through the menus.
  h.gm().currentState = GameState::INGAME;
  h.gm().UseDoubleExp();
  h.Frames(1);
  EXPECT_TRUE(h.ui().doubleExpText->activeSelf());
  // Only one boost was started, so this shows that each badge follows its own boost.
  EXPECT_FALSE(h.ui().dropPlusText->activeSelf());
}

}  // namespace
}  // namespace sl
