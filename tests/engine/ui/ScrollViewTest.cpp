// A scroll view over a list of 100 buttons: clipping of draws and hits, scrolling a child into
// view, drags that click nothing and coast, and the mouse wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

// Screen 540x960, canvas scale 0.5. The viewport is 600x800 canvas units at the centre: on screen
// x 120..420, y 280..680. Button i (100 units high) spans y 680 - 50 i - 50 .. 680 - 50 i pixels
// before scrolling; the content is 10000 units long, so it scrolls up to 9200.
struct ListScene : ::testing::Test {
  // Declared before the canvas, whose initialiser already creates an object in it.
  Scene scene;
  SceneObject& canvas = scene.CreateObject("Canvas");
  ScrollView* view = nullptr;
  std::vector<SceneObject*> buttons;
  // Parentheses make 100 zeros; braces would make a list of the two values 100 and 0.
  std::vector<int> clicks = std::vector<int>(100, 0);
  // In screen pixels: 600x800 units at scale 0.5 are 300x400, centred on (270, 480), so the corner
  // is at (120, 280).
  static constexpr Rect kViewport{120, 280, 300, 400};

  ListScene() {
    canvas.AddComponent<Canvas>();
    scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
    SceneObject& viewport = scene.CreateObject("StageList", &canvas);
    viewport.AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, {600, 800});
    viewport.AddComponent<Image>();  // catches drags between buttons
    view = &viewport.AddComponent<ScrollView>();
    SceneObject& content = scene.CreateObject("Content", &viewport);
    auto& c = content.AddComponent<UiRect>();
    // Pinned to the viewport's top edge and as wide as it. The height starts at zero and comes
    // from the layout group, which fits it to 100 buttons of 100 units.
    c.anchorMin = {0, 1};
    c.anchorMax = {1, 1};
    c.sizeDelta = {0, 0};
    auto& list = content.AddComponent<VerticalLayoutGroup>();
    list.stretchChildren = true;
    list.fitHeight = true;
    view->content = &c;
    for (int i = 0; i < 100; ++i) {
      SceneObject& b = scene.CreateObject("stageButton_" + std::to_string(i + 1), &content);
      b.AddComponent<UiRect>().sizeDelta = {0, 100};
      b.AddComponent<Image>();
      // The index is captured by value because the listener runs long after the loop variable is
      // gone.
      b.AddComponent<Button>().onClick.AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
      buttons.push_back(&b);
    }
    Frame();
  }
  void Frame() { scene.Step(1.0f / 60); }
  UiRect& RectOf(int i) { return *buttons[static_cast<size_t>(i)]->GetComponent<UiRect>(); }
  int TotalClicks() const {
    int n = 0;
    for (int c : clicks) n += c;
    return n;
  }
  // Takes screen pixels; the slack of 0.01 absorbs rounding, so a button flush with an edge counts
  // as inside.
  bool Inside(const Rect& r) const {
    return r.x >= kViewport.x - 0.01f && r.y >= kViewport.y - 0.01f &&
           r.x + r.width <= kViewport.x + kViewport.width + 0.01f &&
           r.y + r.height <= kViewport.y + kViewport.height + 0.01f;
  }
};

TEST_F(ListScene, ButtonsOutsideTheViewportAreClippedFromDrawsAndHits) {
  // 10000 units of content less the 800 that show.
  EXPECT_NEAR(view->maxOffset().y, 9200, 0.01f);
  EXPECT_EQ(scene.ui().Raycast({270, 655}), buttons[0]);
  // Button 11 lies below the viewport, where nothing else is: a tap there finds nothing.
  Vec2 below{270, 680 - 50 * 10 - 25};
  EXPECT_EQ(scene.ui().Raycast(below), nullptr);
  // A click requested from code obeys the same clipping as a pointer.
  EXPECT_FALSE(scene.ui().ClickButton(*buttons[10]));
  scene.input().PointerDown(Input::kPrimary, below);
  Frame();
  scene.input().PointerUp(Input::kPrimary, below);
  Frame();
  EXPECT_EQ(TotalClicks(), 0);

  // A clipped button stays in the draw list and carries its clip rectangle. The flag makes the
  // test fail if the button is missing, when the checks in the loop would not run at all.
  bool found = false;
  for (const UiDrawItem& item : scene.ui().BuildDrawList())
    if (item.object == buttons[10]) {
      found = true;
      EXPECT_TRUE(item.clipped);
      EXPECT_EQ(item.clip, kViewport);
    } else if (item.object == &view->gameObject()) {
      EXPECT_FALSE(item.clipped) << "the viewport's own image is not cut by itself";
    }
  EXPECT_TRUE(found);
}

TEST_F(ListScene, ScrollToBringsAChildIntoViewByTheLeastMove) {
  // The cases share one view, so their order matters: each starts from the offset the last one
  // left. Index 56 spans 5600 to 5700, so its bottom edge needs 5700 - 800 = 4900. Index 3 then
  // lies above and needs 300, or 250 with a margin of 50. From 250 the view shows up to 1050,
  // which already holds index 5 at 500 to 600.
  struct Case {
    int button;
    float margin;
    float offset;
    const char* what;
  } cases[] = {
      {56, 0, 4900, "below: its bottom edge meets the viewport's"},
      {3, 0, 300, "above: its top edge meets the viewport's"},
      {3, 50, 250, "with room to spare above it"},
      {5, 0, 250, "already in view: no move"},
      {99, 0, 9200, "the last one: the end of the list"},
      {0, 1000, 0, "a margin larger than the viewport allows is cut to what fits"},
  };
  for (const Case& c : cases) {
    view->ScrollTo(RectOf(c.button), c.margin);
    EXPECT_NEAR(view->offset().y, c.offset, 0.01f) << c.what;
    EXPECT_TRUE(Inside(RectOf(c.button).screenRect())) << c.what;
  }
  // The last case left the list at its start, so this has to scroll down again before the click.
  view->ScrollTo(RectOf(56));
  EXPECT_TRUE(scene.ui().ClickButton(*buttons[56])) << "a button scrolled into view can be pressed";
  EXPECT_EQ(clicks[56], 1);
}

TEST_F(ListScene, ADragScrollsWithoutClickingAndCoastsToAStopWhilePaused) {
  scene.time().SetTimeScale(0);  // a paused game: the list still moves in real time
  Vec2 p{270, 555};              // on button 3
  scene.input().PointerDown(Input::kPrimary, p);
  Frame();
  // Ten moves in ten frames, so the drag has a speed to coast with when it is released.
  for (int f = 0; f < 10; ++f) {
    p.y += 20;
    scene.input().PointerMove(p);
    Frame();
  }
  EXPECT_TRUE(view->dragging());
  EXPECT_FALSE(buttons[2]->GetComponent<Button>()->pressed()) << "the press ended when the drag began";
  EXPECT_NEAR(view->offset().y, 400, 0.01f) << "200 pixels up: 400 canvas units down the list";
  scene.input().PointerUp(Input::kPrimary, p);
  Frame();
  EXPECT_EQ(TotalClicks(), 0) << "a press that scrolls clicks nothing";
  // Read after the frame that handles the release, so the growth checked next comes from coasting
  // alone and not from the drag.
  float released = view->offset().y;
  Frame();
  EXPECT_GT(view->offset().y, released) << "coasting after the release";
  // Ten seconds of frames. The velocity must then be exactly zero, not just small, or the list
  // would creep on and the comparison with the resting offset would fail.
  for (int f = 0; f < 600; ++f) Frame();
  EXPECT_EQ(view->velocity().y, 0) << "coasting stops";
  float rest = view->offset().y;
  EXPECT_GT(rest, released + 200);
  EXPECT_LT(rest, 9200);
  Frame();
  EXPECT_EQ(view->offset().y, rest);

  // A tap that wobbles less than the drag threshold (10 pixels = 20 units) still clicks.
  int before = TotalClicks();
  // Where the list came to rest is not known beforehand, so the clicks of all buttons are counted
  // together instead of those of one.
  scene.input().PointerDown(Input::kPrimary, {270, 500});
  Frame();
  scene.input().PointerMove({270, 509});
  Frame();
  scene.input().PointerUp(Input::kPrimary, {270, 509});
  Frame();
  EXPECT_EQ(TotalClicks(), before + 1);
  EXPECT_EQ(view->offset().y, rest);
}

TEST_F(ListScene, AMoveAndLiftWithinOneFrameIsADragNotAClick) {
  scene.input().PointerDown(Input::kPrimary, {270, 555});
  Frame();
  // The move is 30 pixels, past the threshold. Button 3 spans y 530 to 580, and 560 to 610 once
  // the list has followed, so 585 is still on it. Press and release then share a button, and only
  // the drag keeps this from being a click.
  scene.input().PointerMove({270, 585});  // still over button 3 after the move
  scene.input().PointerUp(Input::kPrimary, {270, 585});
  Frame();
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_GT(view->offset().y, 0);
}

TEST_F(ListScene, FlingStopsAtTheEnd) {
  // Only 200 units remain, while the three moves below add up to 180 pixels, or 360 units. The
  // list must end at exactly 9200 with no speed left.
  view->SetOffset({0, 9000});
  Vec2 p{270, 300};
  scene.input().PointerDown(Input::kPrimary, p);
  Frame();
  for (int f = 0; f < 3; ++f) {
    p.y += 60;
    scene.input().PointerMove(p);
    Frame();
  }
  scene.input().PointerUp(Input::kPrimary, p);
  for (int f = 0; f < 120; ++f) Frame();
  EXPECT_EQ(view->offset().y, 9200);
  EXPECT_EQ(view->velocity().y, 0);
  EXPECT_TRUE(Inside(RectOf(99).screenRect()));
}

TEST_F(ListScene, TheWheelScrollsTheListUnderTheMouse) {
  scene.input().PointerMove({270, 480});
  scene.input().MouseWheel({0, -3});  // towards the user: down the list
  Frame();
  // Three wheel steps move the list 360 units, 120 for each.
  EXPECT_NEAR(view->offset().y, 360, 0.01f);
  // Ten steps back would be 1200 units, but only 360 lie above.
  scene.input().MouseWheel({0, 10});
  Frame();
  EXPECT_EQ(view->offset().y, 0) << "clamped at the start";
  scene.input().PointerMove({50, 50});  // outside the list
  // The list is at its start, so these steps would take it to 360 if it reacted to them.
  scene.input().MouseWheel({0, -3});
  Frame();
  EXPECT_EQ(view->offset().y, 0);
}

}  // namespace
}  // namespace sl
