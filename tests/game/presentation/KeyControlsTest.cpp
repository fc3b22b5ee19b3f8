// The keyboard's mapping on the real game scene, reached the way a script reaches it (`key NAME`
// puts the key into the engine's key state, as the window does): Escape pauses, resumes, closes
// overlays and goes back; lane keys steer only in play, as taps and swipes the tank reads; the
// developer keys count only with the switch on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/core/GameManager.h"
#include "game/presentation/KeyControls.h"
#include "testkit/Game.h"

namespace sl::testkit {
namespace {

/// What the tank would read each frame: the primary pointer's down edge and the touches.
class InputProbe : public Component {
 public:
  struct Frame {
    bool down = false;
    Vec2 pointer;
    std::vector<Touch> touches;
  };
  std::vector<Frame> frames;
  void Update() override {
    const Input& in = scene().input();
    Frame f{in.GetMouseButtonDown(Input::kPrimary), in.mousePosition(), {}};
    for (int i = 0; i < in.touchCount(); ++i) f.touches.push_back(in.GetTouch(i));
    frames.push_back(std::move(f));
  }
};

class Keys : public ::testing::Test {
 protected:
  Keys() { g_.ToMenu(); }
  bool Shown(const char* name) { return g_.Shown(name); }
  void Press(const char* name) { g_.Press(name); }
  /// From the main menu into a running stage, past get-ready and the first-stage tutorial.
  void IntoPlay() {
    Press("buttonPlay");
    h_.Seconds(0.6f);
    Press("ss_buttonPlay");
    ASSERT_TRUE(h_.Until([&] { return Shown("getReadyPanel"); }, 5));
    h_.Seconds(0.3f);
    h_.Tap(0.5f, 0.5f);
    ASSERT_TRUE(h_.Until([&] { return !Shown("getReadyPanel"); }, 5));
    h_.Seconds(0.5f);
    if (Shown("tutorial_buttonOk")) Press("tutorial_buttonOk");
    h_.Seconds(0.2f);
    ASSERT_EQ(GameManager::instance->currentState, GameState::INGAME);
  }
  GameState State() const { return GameManager::instance->currentState; }
  std::string LastAction() const { return KeyControls::instance->lastAction(); }

  Game g_;
  SceneHarness& h_ = g_.h();
};

TEST_F(Keys, EscapePausesAndResumesAStage) {
  IntoPlay();
  h_.PressKey(Key::Escape);
  h_.Seconds(0.5f);
  EXPECT_EQ(State(), GameState::PAUSED);
  EXPECT_TRUE(Shown("pausePanel"));
  EXPECT_EQ(LastAction(), "hud_buttonPause");
  h_.PressKey(Key::Escape);  // the resume button of the pause card, which covers the pause button
  h_.Seconds(0.5f);
  EXPECT_EQ(State(), GameState::INGAME);
  EXPECT_FALSE(Shown("pausePanel"));
  EXPECT_EQ(LastAction(), "pause_buttonResume");
}

TEST_F(Keys, EscapeClosesTheOpenOverlayFirstThenGoesBackOneScreen) {
  // Options over the pause card: Escape closes the options and leaves the game paused.
  IntoPlay();
  h_.PressKey(Key::Escape);
  h_.Seconds(0.5f);
  Press("pause_buttonOptions");
  h_.Seconds(0.5f);
  ASSERT_TRUE(Shown("optionsPanel"));
  h_.PressKey(Key::Escape);
  h_.Seconds(0.5f);
  EXPECT_FALSE(Shown("optionsPanel"));
  EXPECT_TRUE(Shown("pausePanel"));
  EXPECT_EQ(State(), GameState::PAUSED);
}

TEST_F(Keys, EscapeGoesBackFromTheMenusSideScreensAndDoesNothingOnTheMenu) {
  h_.PressKey(Key::Escape);
  h_.Seconds(0.6f);
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_EQ(LastAction(), "none");
  struct Case {
    const char* open;  // pressed on the main menu
    const char* shown;
  };
  const Case cases[] = {{"buttonPlay", "StageSelect"},     {"buttonShop", "ShopPanel"},
                        {"buttonOptions", "optionsPanel"}, {"buttonInventory", "inventoryPanel"},
                        {"buttonColor", "colorMiniPanel"}, {"buttonUpgrade", "AllSkillTreesPanel"}};
  for (const Case& c : cases) {
    Press(c.open);
    h_.Seconds(0.6f);
    ASSERT_TRUE(Shown(c.shown)) << c.open;
    h_.PressKey(Key::Escape);
    h_.Seconds(0.6f);
    EXPECT_FALSE(Shown(c.shown)) << c.open;
    EXPECT_TRUE(Shown("MainMenu")) << c.open;
  }
}

TEST_F(Keys, LaneKeysPressNoButtonOutsidePlay) {
  const Key keys[] = {Key::Left, Key::Right, Key::A, Key::D};
  for (Key k : keys) {
    h_.PressKey(k);
    h_.PressKey(k, true);
  }
  h_.Seconds(0.6f);
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("StageSelect"));  // a tap on the right half used to land on Play
  IntoPlay();
  h_.PressKey(Key::Escape);
  h_.Seconds(0.5f);
  for (Key k : keys) h_.PressKey(k);
  h_.Seconds(0.6f);
  EXPECT_TRUE(Shown("pausePanel"));
  EXPECT_FALSE(Shown("optionsPanel"));  // Left used to land on the pause card's options
  EXPECT_EQ(State(), GameState::PAUSED);
}

TEST_F(Keys, InPlayLaneKeysAreTapsOnTheirHalfAndShiftedOnesSwipesFromTheMiddle) {
  IntoPlay();
  auto& probe = h_.scene().CreateObject("probe").AddComponent<InputProbe>();
  const float w = static_cast<float>(h_.scene().input().screenWidth());
  struct Case {
    Key key;
    bool right;
  };
  for (const Case c :
       {Case{Key::Left, false}, Case{Key::A, false}, Case{Key::Right, true}, Case{Key::D, true}}) {
    probe.frames.clear();
    h_.PressKey(c.key);
    // The key's frame, then the tap in the next one: down once, on the key's half.
    ASSERT_EQ(probe.frames.size(), 2u);
    EXPECT_FALSE(probe.frames[0].down);
    ASSERT_TRUE(probe.frames[1].down);
    EXPECT_EQ(probe.frames[1].pointer.x > w / 2, c.right);
    EXPECT_EQ(LastAction(), c.right ? "laneRight" : "laneLeft");
    h_.Frames(2);
  }

  probe.frames.clear();
  h_.PressKey(Key::Left, true);
  h_.Frames(3);
  // Began on the middle column (no tap for either half), moved a quarter left, ended.
  std::vector<Touch> seen;
  for (const auto& f : probe.frames) {
    EXPECT_FALSE(f.down && f.pointer.x != static_cast<float>(static_cast<int>(w) / 2));
    for (const Touch& t : f.touches)
      if (t.fingerId == KeyControls::kKeyFinger) seen.push_back(t);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].position.x, static_cast<float>(static_cast<int>(w) / 2));
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_LT((seen[1].position.x - seen[0].position.x) / w, -0.05f);  // a swipe, not a drift
  EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
  EXPECT_EQ(LastAction(), "rollLeft");
  EXPECT_EQ(State(), GameState::INGAME);
}

TEST_F(Keys, DeveloperKeysCountOnlyWithTheSwitchOn) {
  Scene& scene = h_.scene();
  ASSERT_NE(KeyControls::instance, nullptr);
  EXPECT_FALSE(KeyControls::instance->devKeys);  // off unless the program starts with --dev
  for (bool on : {false, true}) {
    KeyControls::instance->devKeys = on;
    for (Key k : {Key::Q, Key::E, Key::R}) {
      scene.input().KeyDown(k);
      EXPECT_EQ(KeyControls::DevKeyDown(scene, k), on);
      h_.Frames(1);
      scene.input().KeyUp(k);
      h_.Frames(1);
      EXPECT_FALSE(KeyControls::DevKeyDown(scene, k));  // only in the frame it went down
    }
  }
  scene.input().KeyDown(Key::Space);
  EXPECT_FALSE(KeyControls::DevKeyDown(scene, Key::Space));  // not a developer key
}

}  // namespace
}  // namespace sl::testkit
