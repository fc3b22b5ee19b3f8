/*
 * Checks how taps, touches and direct calls reach a button, and what stops them. The fixture
 * builds one button on a panel and counts its clicks. Pointer events are queued on the scene's
 * input and take effect on the button when a frame is stepped, so most tests alternate the two.
 * Questions put straight to the UI, such as what lies under a point or whether a button could be
 * tapped, are answered without a step. Visibility, covering images and canvas groups must affect
 * both routes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/util/Log.h"

namespace sl {
namespace {

// Screen 540x960 (canvas scale 0.5). A panel holds the "Play" button, 400x200 canvas units at the
// centre, so on screen it spans (170, 430) to (370, 530).
struct UiFixture : ::testing::Test {
  // Declared before the canvas, whose initialiser creates an object in it.
  Scene scene;
  SceneObject& canvas = scene.CreateObject("Canvas");
  SceneObject* panel = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  static constexpr Vec2 kOnButton{270, 480};
  static constexpr Vec2 kOffButton{50, 50};

  UiFixture() {
    canvas.AddComponent<Canvas>();
    scene.CreateObject("EventSystem").AddComponent<UiEventSystem>();
    // Made without an image, so the empty part of the panel catches no pointer and kOffButton hits
    // nothing. The fixed size given here is replaced by the stretch on the next line.
    panel = &Widget("Panel", canvas, {0, 0}, {1080, 1920}, false);
    panel->GetComponent<UiRect>()->SetStretch();
    SceneObject& play = Widget("Play", *panel, {0, 0}, {400, 200});
    button = &play.AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }

  // The position is an offset in canvas units from the parent's centre. A widget added later to
  // the same parent lies over the earlier ones, which the covering tests rely on.
  SceneObject& Widget(const char* name, SceneObject& parent, Vec2 pos, Vec2 size, bool image = true) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<UiRect>().SetFixed({0.5f, 0.5f}, size, pos);
    if (image) o.AddComponent<Image>();
    return o;
  }

  void Frame() { scene.Step(1.0f / 60); }
  // Press and release each get a frame, so the press is handled before the release arrives. The
  // two points may differ.
  void Tap(Vec2 down, Vec2 up) {
    scene.input().PointerDown(Input::kPrimary, down);
    Frame();
    scene.input().PointerUp(Input::kPrimary, up);
    Frame();
  }
};

TEST_F(UiFixture, ClickNeedsDownAndUpOverTheSameButton) {
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(clicks, 1);
  Tap(kOnButton, kOffButton);
  EXPECT_EQ(clicks, 1) << "released elsewhere";
  Tap(kOffButton, kOnButton);
  EXPECT_EQ(clicks, 1) << "pressed elsewhere";

  // A second button: pressing one and releasing over the other clicks neither.
  SceneObject& other = Widget("Other", *panel, {0, -300}, {400, 200});
  int otherClicks = 0;
  other.AddComponent<Button>().onClick.AddListener([&] { ++otherClicks; });
  Tap(kOnButton, {270, 405});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);

  // Split up instead of using Tap, so that the state between press and release can be checked.
  scene.input().PointerDown(Input::kPrimary, kOnButton);
  Frame();
  EXPECT_EQ(button->visualState(), ButtonVisual::Pressed) << "held down: pressed tint";
  EXPECT_EQ(clicks, 1) << "no click before the release";
  scene.input().PointerUp(Input::kPrimary, kOnButton);
  Frame();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->visualState(), ButtonVisual::Normal);
}

TEST_F(UiFixture, TouchesClickLikeTheMouse) {
  // An id other than 0 is used on purpose: a finger need not be number 0 to click.
  scene.input().TouchBegin(3, kOnButton);
  scene.input().TouchEnd(3, kOnButton);  // within one frame: began now, ended next frame
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);
}

// Each case changes the fixture's scene before one tap on the button's centre.
struct BlockCase {
  const char* what;
  // Takes the fixture as an argument because the table is shared by all the tests, while each test
  // has a fixture of its own.
  std::function<void(UiFixture&)> setup;
  bool clicks;
};

// The parameter is an index into BlockCases.
class UiBlockTest : public UiFixture, public ::testing::WithParamInterface<int> {};

// Built on the first call and kept, so the suite's range and each test's lookup use the same
// table.
const std::vector<BlockCase>& BlockCases() {
  static const std::vector<BlockCase> cases = {
      {"plain tap", [](UiFixture&) {}, true},
      {"not interactable", [](UiFixture& f) { f.button->interactable = false; }, false},
      {"button component disabled", [](UiFixture& f) { f.button->SetEnabled(false); }, false},
      {"panel hidden", [](UiFixture& f) { f.panel->SetActive(false); }, false},
      {"covered by a later sibling image",
       [](UiFixture& f) {
         // 100 units are 50 pixels, enough to lie under the tap at the centre. The cover has no
         // button, so the tap it takes is lost.
         f.Widget("Cover", *f.panel, {0, 0}, {100, 100});
       },
       false},
      {"a later sibling image that is no raycast target",
       [](UiFixture& f) {
         f.Widget("Cover", *f.panel, {0, 0}, {100, 100}).GetComponent<Image>()->raycastTarget = false;
       },
       true},
      {"a cover under a group that does not block raycasts",
       [](UiFixture& f) {
         // The group sits on the cover itself: the image is still a raycast target, but its group
         // lets the tap through to the button.
         SceneObject& c = f.Widget("Cover", *f.panel, {0, 0}, {100, 100});
         c.AddComponent<CanvasGroup>().blocksRaycasts = false;
       },
       true},
      {"the parent's own image lies beneath its children",
       [](UiFixture& f) { f.panel->AddComponent<Image>(); }, true},
      {"a label inside the button presses the button",
       [](UiFixture& f) {
         // The label is hit first, being a child drawn over the button, and the press goes up to
         // the button that holds it.
         SceneObject& label = f.Widget("Label", f.button->gameObject(), {0, 0}, {100, 50}, false);
         label.AddComponent<TextLabel>().raycastTarget = true;
       },
       true},
      {"a group above that is not interactable",
       [](UiFixture& f) { f.panel->AddComponent<CanvasGroup>().interactable = false; }, false},
      {"a group above faded to alpha 0", [](UiFixture& f) { f.panel->AddComponent<CanvasGroup>().alpha = 0; },
       false},
  };
  return cases;
}

TEST_P(UiBlockTest, TapOnTheButtonCentre) {
  const BlockCase& c = BlockCases()[static_cast<size_t>(GetParam())];
  // Runs before any pointer event, so the block is in place when the press arrives.
  c.setup(*this);
  Tap(kOnButton, kOnButton);
  EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
}

// The end of the range is excluded, so the indexes run from 0 to the size less one, and a new row
// in the table is run without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, UiBlockTest, ::testing::Range(0, static_cast<int>(BlockCases().size())));

TEST_F(UiFixture, HidingTheButtonWhileItIsHeldCancelsTheClick) {
  scene.input().PointerDown(Input::kPrimary, kOnButton);
  Frame();
  // Hidden after the press was handled but before the release is, so the frame below finds a held
  // button that is no longer shown.
  panel->SetActive(false);
  scene.input().PointerUp(Input::kPrimary, kOnButton);
  Frame();
  panel->SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->visualState(), ButtonVisual::Normal) << "hiding released the press";
}

TEST_F(UiFixture, PointerOverUiFollowsShownRaycastTargets) {
  // No frame is stepped in this test: each answer must reflect the pointer and the scene at the
  // moment of the call.
  Ui& ui = scene.ui();
  scene.input().PointerMove(kOnButton);
  EXPECT_TRUE(ui.IsPointerOverUi());
  EXPECT_EQ(ui.Raycast(kOnButton), &button->gameObject());
  scene.input().PointerMove(kOffButton);
  EXPECT_FALSE(ui.IsPointerOverUi()) << "the panel has no graphic of its own";

  button->GetComponent<Image>()->raycastTarget = false;
  scene.input().PointerMove(kOnButton);
  EXPECT_FALSE(ui.IsPointerOverUi()) << "an image that is no raycast target";
  // Put back so that the next check fails or passes because of the hidden panel alone.
  button->GetComponent<Image>()->raycastTarget = true;

  panel->SetActive(false);
  EXPECT_FALSE(ui.IsPointerOverUi()) << "hidden panel";
  panel->SetActive(true);

  // The mouse was left over the button, so a false answer here shows that the touch has taken its
  // place.
  scene.input().TouchBegin(0, kOffButton);
  EXPECT_FALSE(ui.IsPointerOverUi()) << "the first touch is the primary pointer when there is one";
  scene.input().TouchMove(0, kOnButton);
  EXPECT_TRUE(ui.IsPointerOverUi());
}

TEST_F(UiFixture, ListenersMayRemoveListenersAndHidePanelsWhileRunning) {
  std::vector<std::string> calls;
  // Captured by reference below, because an id is known only once AddListener has returned, after
  // its listener was made.
  ListenerId self = 0, later = 0;
  // Drops the fixture's own counter, so that the listener count at the end covers only those added
  // here.
  button->onClick.RemoveAllListeners();
  self = button->onClick.AddListener([&] {
    calls.push_back("self");
    button->onClick.RemoveListener(self);
    button->onClick.RemoveListener(later);
    button->onClick.AddListener([&] { calls.push_back("added"); });
  });
  button->onClick.AddListener([&] {
    calls.push_back("hide");
    panel->SetActive(false);
  });
  later = button->onClick.AddListener([&] { calls.push_back("later"); });

  // The first listener removes itself and "later" and adds "added"; the second hides the panel.
  // The click still counts as done although the button is hidden by the time it returns.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "hide"}))
      << "a listener removed by an earlier one does not run; one added runs from the next click";
  EXPECT_FALSE(button->Click()) << "the panel is hidden now";
  panel->SetActive(true);
  calls.clear();
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(calls, (std::vector<std::string>{"hide", "added"}));
  // Left are "hide" and "added"; the other two removed themselves or were removed during the first
  // click.
  EXPECT_EQ(button->onClick.listenerCount(), 2);
}

TEST_F(UiFixture, ACancelledTouchReleasesThePressWithoutAClick) {
  scene.input().TouchBegin(0, kOnButton);
  // The press must have been handled first, or there would be nothing to release.
  Frame();
  EXPECT_TRUE(button->pressed());
  scene.input().TouchCancel(0, kOnButton);
  Frame();
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
}

TEST_F(UiFixture, TappableButtonsAreTheOnesATapAtTheirCentreWouldPress) {
  SceneObject& other = Widget("Other", *panel, {0, 300}, {200, 100});
  Button& second = other.AddComponent<Button>();
  Frame();
  std::vector<Ui::TappableButton> list;
  // Refills the list as a side effect, so the entry read after the first call belongs to that
  // call.
  auto names = [&] {
    scene.ui().TappableButtons(list);
    std::vector<std::string> n;
    for (const auto& t : list) n.push_back(t.button->gameObject().name());
    return n;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Play", "Other"}));
  // In screen pixels: 400x200 units at scale 0.5, centred on (270, 480).
  EXPECT_EQ(list[0].screenRect, (Rect{170, 430, 200, 100}));

  // Each reason a player could not tap it, with the answer the automation reports.
  struct Case {
    const char* what;
    // Each block is undone before the next case, so a case shows only its own reason.
    std::function<void()> block, unblock;
    Ui::TapBlock why;
  };
  // Lives outside the table because one function creates the cover and another hides it.
  SceneObject* cover = nullptr;
  const Case cases[] = {
      {"hidden", [&] { other.SetActive(false); }, [&] { other.SetActive(true); }, Ui::TapBlock::Hidden},
      {"not interactable", [&] { second.interactable = false; }, [&] { second.interactable = true; },
       Ui::TapBlock::NotInteractable},
      {"covered at its centre",
       [&] {
         // Only 20 units wide on a button of 200: most of the button stays free, yet its centre is
         // what decides.
         cover = &Widget("Cover", *panel, {0, 300}, {20, 20});
       },
       [&] { cover->SetActive(false); }, Ui::TapBlock::Covered},
  };
  for (const Case& c : cases) {
    c.block();
    EXPECT_EQ(scene.ui().WhyNotTappable(second), c.why) << c.what;
    // Play must stay in the list, so the block affects the second button alone.
    EXPECT_EQ(names(), (std::vector<std::string>{"Play"})) << c.what;
    c.unblock();
    EXPECT_TRUE(scene.ui().CouldTap(second)) << c.what;
  }
}

TEST_F(UiFixture, ClickButtonByNameTapsOnlyWhatAPlayerCouldTap) {
  // The click runs inside the call; no frame is needed before the count is read.
  EXPECT_TRUE(scene.ui().ClickButton("Play"));
  EXPECT_EQ(clicks, 1);
  Widget("Cover", *panel, {0, 0}, {50, 50});
  EXPECT_FALSE(scene.ui().ClickButton("Play")) << "covered at its centre";
  EXPECT_EQ(clicks, 1);

  LogCapture log;
  // A name that is not found gives false and a warning that quotes it, so a misspelt name can be
  // traced in the log.
  EXPECT_FALSE(scene.ui().ClickButton("Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No shown button named Missing"));
}

}  // namespace
}  // namespace sl
