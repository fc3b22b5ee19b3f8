#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/scene/Wiring.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorClips.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUPTracker.h"
#include "game/player/PlayerMovement.h"
#include "game/scene/GameScene.h"
#include "game/scene/SetBuilder.h"
#include "game/stages/StageSelectManager.h"
#include "testkit/Game.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {
namespace {

TEST(GameScene, BuildsTheCoreManagersWiredTogether) {
  SceneHarness h(HarnessOptions{.build = BuildGameScene});
  ASSERT_NE(GameManager::instance, nullptr);
  ASSERT_NE(FlowManager::instance, nullptr);
  GameManager& gm = *GameManager::instance;
  // The tracker must be the component on the manager's own object, not just any tracker in the
  // scene.
  EXPECT_EQ(gm.levelTracker, gm.GetComponent<LevelUPTracker>());
  ASSERT_NE(gm.levelTracker, nullptr);
  EXPECT_NE(gm.stageSelectManager, nullptr);
  EXPECT_NE(gm.stageProgressManager, nullptr);
  // An ASSERT stops the test, which protects the lines below that follow this pointer; the EXPECT
  // lines let it go on.
  ASSERT_NE(gm.player, nullptr);
  EXPECT_EQ(FlowManager::instance->player, gm.player);
  EXPECT_NE(FlowManager::instance->spawnWaves, nullptr);
  ASSERT_NE(gm.tutorialPanel, nullptr);
  EXPECT_FALSE(gm.tutorialPanel->activeSelf());
  ASSERT_NE(gm.player->levelUpText, nullptr);
  EXPECT_FALSE(gm.player->levelUpText->activeSelf());
  EXPECT_EQ(gm.camInitialPos, SetPoses::kPlayPosition);
}

TEST(GameScene, TheProfileIsWrittenAtQuitAndReadAtTheNextStart) {
  SceneHarness h(HarnessOptions{.build = BuildGameScene});
  // Read from the table in play, so the test holds whatever numbers the designers choose. The 20
  // on top must be left over after the level-up.
  const int32_t toLevel2 = GameManager::instance->levelTracker->GetXPRequired(1);
  GameManager::instance->UpdateXP(toLevel2 + 20);
  h.Frames(2);  // start-up builds the stage buttons
  // A selection that the progress allows: a locked one would give way to the first available stage.
  ASSERT_TRUE(GameManager::instance->stageSelectManager->recordsReady());
  GameManager::instance->stageSelectManager->UpdateStageStatus(3, StageStatus::AVAILABLE);
  GameManager::instance->selectedStageID = 3;
  // Quitting saves and the scene is built again, so the managers are reached through `instance`
  // afterwards and no earlier pointer is used.
  h.Restart();
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() / GameManager::kProfileFileName));
  EXPECT_EQ(GameManager::instance->playerData.p_level, 2);
  EXPECT_EQ(GameManager::instance->playerData.p_currentXP, 20);
  EXPECT_EQ(GameManager::instance->selectedStageID, 3);
  h.Seconds(1);  // the main menu, with its level display, is shown 0.4 s after start-up
  auto* label = h.scene().FindByName("menu_levelText")->GetComponent<TextLabel>();
  EXPECT_EQ(label->text, "LV. 2");
}

TEST(GameScene, EveryComponentOfTheRealSceneIsWired) {
  SceneHarness h(HarnessOptions{.build = BuildGameScene});
  // Comparing with an empty list, instead of asking whether it is empty, makes a failure print the
  // entries CheckWiring returned.
  EXPECT_EQ(CheckWiring(h.scene()), std::vector<std::string>{});
}

TEST(GameScene, AnimatorsPlayTheClipsOfTheirParameters) {
  SceneHarness h(HarnessOptions{.build = BuildGameScene});
  // The tank's model blinks and tilts; a skill button punches on a press; the combo pulses on a hit.
  const struct {
    const char* object;
    const char* parameter;
  } kCases[] = {
      {"Model", "flick"}, {"Model", "turningLeft"}, {"Model", "turningRight"}, {"comboPanel", "Pulse"}};
  for (const auto& c : kCases) {
    SceneObject* o = h.scene().FindByName(c.object);
    ASSERT_NE(o, nullptr) << c.object;
    const Animator* anim = o->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr) << c.object;
    ASSERT_NE(anim->clips, nullptr) << c.object;
    // A parameter without a clip is what this catches: the lookup returns null for it.
    EXPECT_NE(anim->clips->ForParameter(c.parameter), nullptr) << c.object << ": " << c.parameter;
  }
  // The loop below passes when it finds no button at all, so this records that at least one was
  // really checked.
  bool skillButton = false;
  h.scene().ForEachObject([&](SceneObject& o) {
    // `rfind` with position 0 matches only at the start of the name, so this keeps names that
    // begin with "skill_". Objects without an animator are passed over.
    if (o.name().rfind("skill_", 0) != 0 || !o.GetComponent<Animator>()) return;
    const Animator* anim = o.GetComponent<Animator>();
    skillButton = true;
    EXPECT_TRUE(anim->clips && anim->clips->ForParameter("Click")) << o.name();
  });
  EXPECT_TRUE(skillButton);
}

TEST(GameScene, BuildersRunInTheirListedOrder) {
  // Creation order is update order: the tank first, then the managers, then the interface.
  std::vector<std::string> names;
  for (const SceneBuilder& b : GameSceneBuilders()) names.emplace_back(b.name);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.front(), "tank and set");
  Game g(GameOptions{.builders = GameSceneBuilders().first(4)});
  EXPECT_NE(g.parts().tank, nullptr);
  EXPECT_NE(g.parts().gameManager, nullptr);
  EXPECT_EQ(g.parts().ui.canvas, nullptr);  // the interface builder did not run
  EXPECT_EQ(g.scene().FindByName("MainMenu"), nullptr);
  // A restart builds the same prefix again, and the parts are the new scene's.
  g.Restart();
  EXPECT_EQ(&g.parts().scene, &g.scene());
  EXPECT_NE(g.parts().gameManager, nullptr);
  EXPECT_EQ(g.scene().FindByName("MainMenu"), nullptr);
}

}  // namespace
}  // namespace sl::testkit
