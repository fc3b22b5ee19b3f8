// The wiring checks of the existing components, and the logged-once errors that replaced their
// silent guards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Needs.h"
#include "engine/scene/Wiring.h"
#include "game/core/FlowManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelUI.h"
#include "game/presentation/UIManager.h"
#include "game/scene/GameScene.h"
#include "testkit/SceneHarness.h"

namespace sl {
namespace {

TEST(WiringChecks, EachNamesTheFieldTheBuilderLeftEmpty) {
  testkit::SceneHarness h(testkit::HarnessOptions{.build = BuildGameScene});
  // Starts from a scene without complaints, so that each line found later comes from the one
  // reference emptied.
  ASSERT_EQ(CheckWiring(h.scene()), std::vector<std::string>{});
  // Each case empties one reference and hands back what puts it back.
  using Restore = std::function<void()>;
  // Takes any pointer field by reference, so one lambda serves fields of different types. The
  // function it returns writes to the field itself and may only run while that component is alive.
  auto empty = [](auto*& ref) -> Restore {
    auto* kept = ref;
    ref = nullptr;
    return [&ref, kept] { ref = kept; };
  };
  // The clearing is stored as a function and not done while the table is built; otherwise all the
  // fields would be empty at once.
  struct Case {
    std::function<Restore()> clear;
    std::string line;
  };
  UIManager& ui = *UIManager::instance;
  GameManager& gm = *GameManager::instance;
  FlowManager& flow = *FlowManager::instance;
  LevelUI* level = nullptr;  // on the HUD, hidden at start
  h.scene().ForEachObject([&](SceneObject& o) {
    if (auto* l = o.GetComponent<LevelUI>()) level = l;
  });
  // Fatal, because the table below dereferences level to get its object's name.
  ASSERT_NE(level, nullptr);
  const Case cases[] = {
      {[&] { return empty(ui.HUD); }, ui.gameObject().name() + ": missing HUD"},
      {[&] { return empty(ui.pausePanel); }, ui.gameObject().name() + ": missing pausePanel"},
      {[&] { return empty(ui.videoFillBar); }, ui.gameObject().name() + ": missing videoFillBar"},
      {[&] { return empty(gm.levelTracker); }, gm.gameObject().name() + ": missing levelTracker"},
      {[&] { return empty(gm.tutorialPanel); }, gm.gameObject().name() + ": missing tutorialPanel"},
      {[&] { return empty(flow.spawnWaves); }, flow.gameObject().name() + ": missing spawnWaves"},
      {[&] { return empty(level->levelBar); }, level->gameObject().name() + ": missing levelBar"},
  };
  for (const Case& c : cases) {
    Restore restore = c.clear();
    // Compares the whole list, so a second complaint fails as well. A mismatch does not end the
    // test, which lets the restore below run before the next case.
    EXPECT_EQ(CheckWiring(h.scene()), std::vector<std::string>{c.line});
    restore();
  }
  // Clean again, which shows that each case put its reference back.
  EXPECT_EQ(CheckWiring(h.scene()), std::vector<std::string>{});
}

TEST(WiringChecks, AMissingManagerIsLoggedOnceByWhoNeedsIt) {
  // A flow controller on its own: every step needs the screen and game managers.
  ForgetLoggedNeeds();
  testkit::SceneHarness h(
      {.build = [](Scene& s) { s.CreateObject("FlowManager").AddComponent<FlowManager>(); }});
  h.Frames(1);
  // Two operations and several frames all ask for the managers, yet the count below stays at one
  // line for each missing one.
  FlowManager::instance->GoToStageSelect();
  FlowManager::instance->OpenShop();
  h.Frames(3);
  EXPECT_EQ(h.log().Count(LogLevel::Error), 2) << "one line per missing manager; sound is optional";
  EXPECT_TRUE(h.log().Contains(LogLevel::Error, "FlowManager needs a UIManager"));
  EXPECT_TRUE(h.log().Contains(LogLevel::Error, "FlowManager needs a GameManager"));
}

TEST(WiringChecks, NeededPassesWhatIsThereAndNamesWhatIsNot) {
  // What has been logged is remembered beyond a single test, so an earlier test's line could
  // silence the ones expected here.
  ForgetLoggedNeeds();
  LogCapture log;
  int here = 0;
  EXPECT_EQ(Need(&here, "Tester", "a counter"), &here);
  EXPECT_EQ(Need<int>(nullptr, "Tester", "a counter"), nullptr);
  EXPECT_EQ(Need<int>(nullptr, "Tester", "a counter"), nullptr);
  EXPECT_EQ(Need<int>(nullptr, "Other", "a counter"), nullptr);
  // Three calls fail but two lines appear: the repeat by "Tester" is silent, while "Other" is a
  // new asker and gets its own line.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Tester needs a counter"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Other needs a counter"));
}

// A click's manager is looked up when the click comes, and its absence is said once, by name.
TEST(WiringChecks, ACallGoesToTheInstanceAtCallTimeAndNamesAMissingOne) {
  ForgetLoggedNeeds();
  LogCapture log;
  // Made while no FlowManager exists. Building the function needs no instance; only calling it
  // does.
  const std::function<void()> toStageSelect = Call<&FlowManager::GoToStageSelect>();
  toStageSelect();
  toStageSelect();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "A click needs a FlowManager"));

  testkit::SceneHarness h(
      {.build = [](Scene& s) { s.CreateObject("FlowManager").AddComponent<FlowManager>(); }});
  h.Frames(1);
  // Without this the last check would prove nothing, since the click's complaint was already
  // logged above and would stay silent even if the manager were still not found.
  ForgetLoggedNeeds();
  toStageSelect();  // made before the manager existed; reaches it now
  EXPECT_TRUE(h.log().Contains(LogLevel::Error, "FlowManager needs a UIManager")) << "the operation ran";
  EXPECT_FALSE(h.log().ContainsFragment("A click needs"));
}

}  // namespace
}  // namespace sl
