/*
 * Buys skills by clicking their buttons and checks what a purchase leaves behind: the record of
 * owned skills, the profile's points and values, the tank, the labels and the saved files. Buttons
 * take up their state in their own frames, so a test sets the points, shows the tree's panel and
 * runs a frame before it clicks. Saves are written behind the frame, so checks on them wait first.
 * Two tests build small scenes by hand, for empty links and for an empty tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ProgressionScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/localisation/LocalizationManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/UIManager.h"
#include "game/progression/CheckNullSO.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillGauge.h"

namespace sl::testkit {
namespace {

namespace fs = std::filesystem;

// Ids of the shipped trees (content/skills.json).
constexpr int32_t kHeavyShells = 100;   // attack, first, DAMAGE x3, leads to 101 and 102
constexpr int32_t kQuickLoader = 101;   // FIRERATE x3
constexpr int32_t kSharpEye = 102;      // CRITICAL x3
constexpr int32_t kPiercing = 103;      // reached from 101 and from 102
constexpr int32_t kEnergyShield = 200;  // defence, first, SHIELD x1

fs::path SkillsPath(ProgressionHarness& p) { return p.h().dataDir() / SkillTreeManager::kSkillsFileName; }

// The purchases' saves land behind the frame: their lines are logged once they are written.
int SaveSkillsLines(ProgressionHarness& p) {
  p.scene().storage().WaitForSaves();
  int n = 0;
  // Only whole lines count, from the last clearing of the log, so a second call includes what the
  // first one found.
  for (const LogEntry& e : p.log().Entries()) n += e.text == "Save Skills";
  return n;
}

TEST(SkillTree, AThreeLevelSkillBoughtThreeTimes) {
  ProgressionHarness p;
  // Exactly enough for the three levels at one point each, so the count must end at 0.
  p.profile().p_currentSP = 3;
  p.ShowTree(SkillType::ATTACK);
  p.Frames(1);
  SkillButton& b = p.Skill(kHeavyShells);
  EXPECT_EQ(b.qtyText->text, "0/3");
  EXPECT_FALSE(p.Skill(kQuickLoader).button->interactable);

  const char* shown[] = {"1/3", "2/3", "3/3"};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(p.Click(kHeavyShells)) << "click " << k;
    // The label is rewritten in the button's own frame, not by the click.
    p.Frames(1);
    EXPECT_EQ(b.qtyText->text, shown[k]);
  }
  ASSERT_EQ(p.skills().playerSkills.ownedSkills.size(), 1u);
  EXPECT_EQ(p.skills().playerSkills.ownedSkills[0], (OwnedSkill{kHeavyShells, 3}));
  EXPECT_EQ(p.profile().p_currentSP, 0);
  EXPECT_EQ(p.profile().damage, 3);
  // The total counts levels, not skills: one skill at 3/3 gives 3.
  EXPECT_EQ(p.skills().GetTotalPlayerAttackSkills(), 3);
  EXPECT_EQ(p.skills().GetTotalPlayerDefenseSkills(), 0);
  EXPECT_EQ(b.GetComponent<Animator>()->TriggerCount("Click"), 3);
  EXPECT_EQ(SaveSkillsLines(p), 3);

  EXPECT_TRUE(b.purchased);
  EXPECT_TRUE(b.purchasedHolder->activeSelf());
  EXPECT_FALSE(b.button->interactable);
  // The followers are on offer from the frames after the skill was completed.
  p.Frames(1);
  EXPECT_TRUE(p.Skill(kQuickLoader).available);
  EXPECT_TRUE(p.Skill(kSharpEye).button->interactable);
  EXPECT_FALSE(p.Skill(kPiercing).available) << "two steps down the tree";
  // The skill-point badges follow the purchase at once.
  EXPECT_FALSE(UIManager::instance->spDisplayText.front()->gameObject().parent()->activeSelf());
}

TEST(SkillTree, AFollowerOfTwoSkillsOpensWhenEitherIsComplete) {
  ProgressionHarness p;
  // More than the seven points spent here (3 + 3 + 1), so a lack of points can't be what keeps a
  // skill closed.
  p.profile().p_currentSP = 10;
  p.ShowTree(SkillType::ATTACK);
  p.Frames(1);
  for (int k = 0; k < 3; ++k) p.Click(kHeavyShells), p.Frames(1);
  // The loop's last frame marks the skill complete; its followers open in the frame after that,
  // and a click on one before then would not go through.
  p.Frames(1);
  for (int k = 0; k < 3; ++k) p.Click(kSharpEye), p.Frames(1);
  p.Frames(1);
  EXPECT_TRUE(p.Skill(kPiercing).available) << "102 is complete, 101 untouched";
  EXPECT_TRUE(p.Skill(kPiercing).button->interactable);
  EXPECT_FALSE(p.Skill(kQuickLoader).purchased);
  // The tank took its new values at each purchase: 2.5 percent of critical hits per level.
  EXPECT_FLOAT_EQ(p.gm().player->critical, 3 * 2.5f);
  // No frame runs between this click and the check, so the tank must take its new firing delay
  // within the purchase itself.
  p.Click(kQuickLoader);
  EXPECT_NEAR(p.gm().player->delayBetweenShots, 0.9f, 1e-6f);
}

TEST(SkillTree, WithoutPointsAClickChangesNothing) {
  ProgressionHarness p;
  p.profile().p_currentSP = 0;
  p.ShowTree(SkillType::ATTACK);
  p.Frames(1);
  // The start logs lines of its own, such as the missing skills file. They are cleared so that the
  // empty log at the end speaks for the click alone.
  p.log().Clear();
  EXPECT_TRUE(p.Click(kHeavyShells)) << "the control is clickable; the purchase refuses";
  p.Frames(1);
  EXPECT_TRUE(p.skills().playerSkills.ownedSkills.empty());
  EXPECT_EQ(p.profile().damage, 0);
  EXPECT_EQ(p.Skill(kHeavyShells).GetComponent<Animator>()->TriggerCount("Click"), 0);
  EXPECT_FALSE(fs::exists(SkillsPath(p)));
  EXPECT_FALSE(fs::exists(p.h().dataDir() / GameManager::kProfileFileName));
  EXPECT_TRUE(p.log().Entries().empty());
}

// Beside its caption the count of points shows 0 too; on a button the reminder badge is hidden.
TEST(SkillTree, TheCornerCountsPointsFromZero) {
  ProgressionHarness p;
  for (int points : {0, 2}) {
    p.profile().p_currentSP = points;
    p.ShowTree(SkillType::ATTACK);
    p.Frames(1);
    // The points were written straight into the profile, past any purchase, so the displays have
    // to be refreshed by hand.
    UIManager::instance->RefreshSkillPoints();
    SceneObject* corner = p.scene().FindByName("mainSkillTreePoints_sp");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetComponent<TextLabel>()->text, std::to_string(points));
    EXPECT_TRUE(corner->parent()->activeSelf()) << points;
    EXPECT_EQ(p.scene().FindByName("buttonUpgrade_spBadge")->activeSelf(), points > 0) << points;
  }
}

TEST(SkillTree, InfinitePointsBuyWithoutSpending) {
  ProgressionHarness p;
  p.gm().infiniteSkillPoints = true;
  // With no points at hand, a purchase that still spent one would show up as -1.
  p.profile().p_currentSP = 0;
  p.ShowTree(SkillType::DEFENSE);
  p.Frames(1);
  ASSERT_TRUE(p.Click(kEnergyShield));
  EXPECT_TRUE(p.profile().shield);
  EXPECT_EQ(p.profile().p_currentSP, 0);
  p.scene().storage().WaitForSaves();  // the purchase's save lands behind the frame
  EXPECT_TRUE(fs::exists(SkillsPath(p)));
  EXPECT_TRUE(fs::exists(p.h().dataDir() / GameManager::kProfileFileName));
}

TEST(SkillTree, ACompleteSkillIsRefusedEvenWithinOneFrame) {
  ProgressionHarness p;
  p.profile().p_currentSP = 5;
  p.ShowTree(SkillType::DEFENSE);
  p.Frames(1);
  // Both clicks land before the button's next frame makes it unclickable.
  ASSERT_TRUE(p.Click(kEnergyShield));
  // The click goes through a second time, so the refusal has to come from the purchase. One level
  // is recorded, 5 - 1 = 4 points remain and one save is written.
  ASSERT_TRUE(p.Click(kEnergyShield));
  EXPECT_EQ(p.skills().playerSkills.ownedSkills, (std::vector<OwnedSkill>{{kEnergyShield, 1}}));
  EXPECT_EQ(p.profile().p_currentSP, 4);
  EXPECT_TRUE(p.log().ContainsFragment("has all its 1 levels: the purchase is refused"));
  EXPECT_EQ(SaveSkillsLines(p), 1);
}

TEST(SkillTree, TextsFollowTheLanguageOnTheNextFrame) {
  ProgressionHarness p;
  p.ShowTree(SkillType::ATTACK);
  SkillButton& b = p.Skill(kHeavyShells);
  struct Case {
    const char* language;
    std::string name;
  };
  const Case cases[] = {
      {LocalizationManager::kPortuguese, b.skill->skillNamePT_BR},
      {LocalizationManager::kSpanish, b.skill->skillNameESP},
      {LocalizationManager::kEnglish, b.skill->skillName},
      {"klingon.json", b.skill->skillName},  // any other value: English
  };
  for (const Case& c : cases) {
    p.scene().prefs().SetString(LocalizationManager::kLanguagePref, c.language);
    p.Frames(1);
    EXPECT_EQ(b.skillNameText->text, c.name) << c.language;
  }
  // If two languages shared the same name, the loop above would pass even with the language
  // ignored.
  EXPECT_NE(b.skill->skillNamePT_BR, b.skill->skillName) << "the table must tell the languages apart";
}

TEST(SkillTree, GaugesShowBoughtOverOffered) {
  ProgressionHarness p;
  p.profile().p_currentSP = 1;
  p.ShowTree(SkillType::DEFENSE);
  p.Frames(1);
  auto* gauge = p.scene().FindByName("defense_skillGauge")->GetComponent<SkillGauge>();
  // The number on offer is read from the tree itself, so adding skills to the content does not
  // break the test.
  const int32_t offered = p.skills().GetTotalDefenseSkills();
  EXPECT_EQ(gauge->displayCompletationText->text, "0/" + std::to_string(offered));
  EXPECT_EQ(gauge->completeBar->fillAmount, 0);
  p.Click(kEnergyShield);
  p.Frames(1);
  EXPECT_EQ(gauge->displayCompletationText->text, "1/" + std::to_string(offered));
  EXPECT_FLOAT_EQ(gauge->completeBar->fillAmount, 1.f / static_cast<float>(offered));
}

TEST(SkillTree, ARestartReadsTheRecordAndTheTreeUnfoldsAgain) {
  ProgressionHarness p;
  // Three points complete the first skill and the fourth buys one level of its follower, so the
  // record holds a finished and an unfinished skill.
  p.profile().p_currentSP = 4;
  p.ShowTree(SkillType::ATTACK);
  p.Frames(1);
  for (int k = 0; k < 3; ++k) p.Click(kHeavyShells), p.Frames(1);
  p.Frames(1);
  p.Click(kSharpEye);
  p.Restart();
  // The restart builds a new scene, so buttons are looked up again from here on; a reference taken
  // before it would point into the old one.
  p.Frames(2);
  EXPECT_EQ(p.skills().playerSkills.ownedSkills,
            (std::vector<OwnedSkill>{{kHeavyShells, 3}, {kSharpEye, 1}}));
  EXPECT_EQ(p.skills().GetTotalPlayerAttackSkills(), 4);
  EXPECT_EQ(p.profile().damage, 3);
  EXPECT_EQ(p.profile().critical, 1);
  EXPECT_FALSE(p.Skill(kSharpEye).available) << "only the first skills before the panel is shown";
  p.ShowTree(SkillType::ATTACK);
  // The tree opens step by step over the frames: the first skill is seen as complete, then its
  // follower becomes available, then its control can be clicked.
  p.Frames(3);
  EXPECT_TRUE(p.Skill(kHeavyShells).purchased);
  EXPECT_TRUE(p.Skill(kSharpEye).button->interactable);
  EXPECT_EQ(p.Skill(kSharpEye).qtyText->text, "1/3");
}

TEST(SkillTree, FirstStartWithoutAFile) {
  ProgressionHarness p;
  EXPECT_TRUE(p.log().Contains(LogLevel::Warning, "File not found"));
  EXPECT_TRUE(p.skills().playerSkills.ownedSkills.empty());
  // Before any purchase a button is available exactly when it is marked as a first one, in both
  // trees.
  for (const auto* tree : {&p.skills().attackSkills, &p.skills().defenseSkills})
    for (const SkillButton* b : *tree) EXPECT_EQ(b->available, b->treeFirst) << b->gameObject().name();
  EXPECT_EQ(p.Skill(kHeavyShells).gameObject().name(), "Heavy Shells Button");
}

TEST(SkillTree, AnUnreadableFileIsKeptAsideAndNotOverwritten) {
  ProgressionHarness p;
  { std::ofstream(SkillsPath(p), std::ios::binary) << "not a skills file"; }
  // The stream above sits in a block of its own, so the text is written and the file closed before
  // the load reads it.
  EXPECT_FALSE(p.skills().LoadSkills());
  EXPECT_TRUE(p.log().ContainsFragment("player_skills_save.dat is unusable"));
  EXPECT_FALSE(fs::exists(SkillsPath(p)));
  const fs::path aside = SkillsPath(p).string() + ".corrupt";
  ASSERT_TRUE(fs::exists(aside));
  // The quit saves the (empty) record; the player's old file stays beside it as it was.
  p.Restart();
  EXPECT_TRUE(fs::exists(SkillsPath(p)));
  std::ifstream in(aside, std::ios::binary);
  // The copy set aside must hold the same bytes, since the restart has by now written a new file
  // under the old name.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "not a skills file");
}

TEST(SkillTree, SaveSkillsIsLoggedOnlyWhenWritten) {
  ProgressionHarness p;
  fs::create_directory(SkillsPath(p));  // nothing can replace a folder with the file
  p.log().Clear();
  p.skills().SaveSkills();
  EXPECT_GE(p.log().Count(LogLevel::Error), 1);
  // The count waits for pending saves, so the failed write is over before the folder is removed
  // and can't succeed late.
  EXPECT_EQ(SaveSkillsLines(p), 0);
  fs::remove(SkillsPath(p));
  p.skills().SaveSkills();
  EXPECT_EQ(SaveSkillsLines(p), 1);
}

// A tree built by hand: a button without a skill, and a link left empty.
TEST(SkillTree, ButtonsWithoutASkillAndEmptyLinksAreSkipped) {
  // Static, because the build function captures nothing and can name it only this way, and because
  // the button keeps a pointer to it.
  static Skill one{.skillID = 7, .skillName = "One", .skillDescription = "d", .qty = 2};
  SceneHarness h(HarnessOptions{.build = [](Scene& s) {
    s.CreateObject("GameManager").AddComponent<GameManager>();
    s.CreateObject("SkillTreeManager").AddComponent<SkillTreeManager>();
    auto make = [&s](const char* name) -> SkillButton& {
      SceneObject& o = s.CreateObject(name);
      o.AddComponent<Button>();
      auto& b = o.AddComponent<SkillButton>();
      b.qtyText = &s.CreateObject(std::string(name) + "_qty", &o).AddComponent<TextLabel>();
      return b;
    };
    SkillButton& first = make("first");
    first.skill = &one;
    first.treeFirst = first.available = true;
    SkillButton& empty = make("empty");
    SceneObject& warning = s.CreateObject("warning", &empty.gameObject());
    auto& check = s.CreateObject("check", &empty.gameObject()).AddComponent<CheckNullSO>();
    check.nullText = &warning;
    // The empty link comes first, so the walk has to step over it to reach and open the button
    // behind it.
    first.to = {nullptr, &empty};
    empty.to = {nullptr};
  }});
  h.Frames(2);
  SkillTreeManager& m = *SkillTreeManager::instance;
  ASSERT_EQ(m.attackSkills.size(), 2u);
  // The 2 are the levels of the one skill; the button without a skill adds nothing to the total.
  EXPECT_EQ(m.GetTotalAttackSkills(), 2);
  GameManager::instance->playerData.p_currentSP = 2;
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(m.attackSkills[0]->button->Click());
    h.Frames(1);
  }
  // The second level completed the skill in the frame before; this one opens the follower.
  h.Frames(1);
  EXPECT_EQ(m.GetTotalPlayerAttackSkills(), 2);
  EXPECT_TRUE(m.attackSkills[1]->available);
  EXPECT_TRUE(h.scene().FindByName("warning")->activeSelf());
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST(SkillTree, AGaugeOfAnEmptyTreeShowsZero) {
  SceneHarness h(HarnessOptions{.build = [](Scene& s) {
    s.CreateObject("SkillTreeManager").AddComponent<SkillTreeManager>();
    SceneObject& g = s.CreateObject("gauge");
    auto& gauge = g.AddComponent<SkillGauge>();
    gauge.type = SkillType::DEFENSE;
    gauge.displayCompletationText = &s.CreateObject("text", &g).AddComponent<TextLabel>();
    gauge.completeBar = &s.CreateObject("bar", &g).AddComponent<Image>();
    // Starts at a value that is not the expected one, so a fill of 0 proves that the gauge wrote
    // it. With no skills the share is 0 of 0, which as a plain float division would not give 0.
    gauge.completeBar->fillAmount = 0.5f;
  }});
  h.Frames(1);
  auto* gauge = h.scene().FindByName("gauge")->GetComponent<SkillGauge>();
  EXPECT_EQ(gauge->displayCompletationText->text, "0/0");
  EXPECT_EQ(gauge->completeBar->fillAmount, 0);
}

}  // namespace
}  // namespace sl::testkit
