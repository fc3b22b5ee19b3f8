#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

void ExpectRect(const Rect& r, Rect want, const char* what) {
  EXPECT_NEAR(r.x, want.x, 0.01f) << what;
  EXPECT_NEAR(r.y, want.y, 0.01f) << what;
  EXPECT_NEAR(r.width, want.width, 0.01f) << what;
  EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

// A canvas at the reference size 1080x1920 with a few elements, reused at several screen sizes.
struct LayoutScene {
  Scene scene;
  SceneObject& canvas = scene.CreateObject("Canvas");
  UiRect* centre;
  UiRect* topRight;
  UiRect* stretched;
  UiRect* panel;
  UiRect* child;  // inside panel, through a plain object without a rectangle

  LayoutScene() {
    canvas.AddComponent<Canvas>();
    centre = &Add("centre", canvas);
    centre->SetFixed({0.5f, 0.5f}, {200, 100});
    topRight = &Add("topRight", canvas);
    topRight->SetFixed({1, 1}, {100, 50}, {-20, -30});
    stretched = &Add("stretched", canvas);
    stretched->SetStretch({10, 20}, {-30, -40});
    panel = &Add("panel", canvas);
    panel->SetFixed({0, 0}, {400, 300}, {100, 200});
    SceneObject& plain = scene.CreateObject("plain", &panel->gameObject());
    child = &Add("child", plain);
    child->anchorMin = {0.5f, 0};
    child->anchorMax = {0.5f, 1};
    child->sizeDelta = {50, -20};
  }
  UiRect& Add(const char* name, SceneObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<UiRect>();
  }
};

TEST(UiLayout, AnchorsAndPivotAtTheReferenceSize) {
  LayoutScene s;
  s.scene.input().SetScreenSize(1080, 1920);
  ExpectRect(s.centre->canvasRect(), {440, 910, 200, 100}, "fixed at the centre");
  ExpectRect(s.topRight->canvasRect(), {960, 1840, 100, 50}, "pinned to the top-right corner");
  ExpectRect(s.stretched->canvasRect(), {10, 20, 1040, 1860}, "stretched with insets");
  ExpectRect(s.panel->canvasRect(), {100, 200, 400, 300}, "bottom-left anchored panel");
  // Vertical stretch inside the panel, 20 units shorter, centred: the plain object in between
  // passes the panel's space through.
  ExpectRect(s.child->canvasRect(), {275, 210, 50, 280}, "child through a plain object");
  ExpectRect(s.child->screenRect(), {275, 210, 50, 280}, "scale 1 at the reference size");
}

TEST(UiLayout, HalfSizeScreenScalesEverythingByHalf) {
  LayoutScene s;
  s.scene.input().SetScreenSize(540, 960);
  Canvas* canvas = s.canvas.GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  ExpectRect(s.centre->screenRect(), {220, 455, 100, 50}, "centre");
  ExpectRect(s.topRight->screenRect(), {480, 920, 50, 25}, "top-right");
  ExpectRect(s.child->screenRect(), {137.5f, 105, 25, 140}, "child");
  ExpectRect(s.child->canvasRect(), {275, 210, 50, 280}, "canvas units do not change");
}

TEST(UiLayout, TallerScreenBlendsWidthAndHeightAndKeepsCornersPinned) {
  LayoutScene s;
  s.scene.input().SetScreenSize(1080, 2400);  // 9:20, taller than the 9:16 reference
  Canvas* canvas = s.canvas.GetComponent<Canvas>();
  float f = std::sqrt(1.25f);  // halfway in log space between x1 (width) and x1.25 (height)
  EXPECT_NEAR(canvas->scaleFactor(), f, 1e-4f);
  EXPECT_NEAR(canvas->size().x, 1080 / f, 0.01f);
  EXPECT_NEAR(canvas->size().y, 2400 / f, 0.01f);
  Rect tr = s.topRight->screenRect();
  EXPECT_NEAR(tr.max().x, 1080 - 20 * f, 0.01f);
  EXPECT_NEAR(tr.max().y, 2400 - 30 * f, 0.01f);
  Rect c = s.centre->screenRect();
  EXPECT_NEAR(c.center().x, 540, 0.01f);
  EXPECT_NEAR(c.center().y, 1200, 0.01f);
  EXPECT_NEAR(c.width, 200 * f, 0.01f);

  canvas->matchWidthOrHeight = 0;  // match width: the reference width fills the screen
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  canvas->matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
}

// Expand keeps the whole reference inside the safe area on every shape; the safe insets are
// fractions of the shorter side, so they keep their room in pixels whatever the scale.
TEST(UiLayout, ExpandFitsTheReferenceInsideTheSafeAreaOnEveryShape) {
  struct Case {
    int w, h;
  };
  const Case cases[] = {
      {1000, 2000},  // the reference's own shape: the width's insets limit
      {900, 2100},   // 9:21: the width limits, the spare height goes to the anchors
      {2000, 1000},  // landscape: the height limits
  };
  for (const Case& c : cases) {
    LayoutScene s;
    Canvas* canvas = s.canvas.GetComponent<Canvas>();
    canvas->referenceResolution = {1000, 2000};
    canvas->scaleMode = CanvasScaleMode::Expand;
    canvas->safeInsets = {0.05f, 0.02f, 0.05f, 0.08f};
    s.scene.input().SetScreenSize(c.w, c.h);
    const float shorter = static_cast<float>(std::min(c.w, c.h));
    const float expected = std::min((c.w - 0.1f * shorter) / 1000, (c.h - 0.1f * shorter) / 2000);
    EXPECT_NEAR(canvas->scaleFactor(), expected, 1e-4f) << c.w << "x" << c.h;
    // A stretched element fills exactly the safe area, in pixels.
    s.stretched->SetStretch();
    Rect full = s.stretched->screenRect();
    EXPECT_NEAR(full.x, 0.05f * shorter, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(full.y, 0.02f * shorter, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(full.x + full.width, c.w - 0.05f * shorter, 0.01f) << c.w << "x" << c.h;
    EXPECT_NEAR(full.y + full.height, c.h - 0.08f * shorter, 0.01f) << c.w << "x" << c.h;
    // The whole reference fits inside it.
    EXPECT_GE(full.width + 0.01f, 1000 * canvas->scaleFactor()) << c.w << "x" << c.h;
    EXPECT_GE(full.height + 0.01f, 2000 * canvas->scaleFactor()) << c.w << "x" << c.h;
  }
}

// ShorterSide: portrait as Expand; landscape sized by the height as portrait is by the width, as
// far as the width keeps its least room; a canvas nested under it keeps its own mode.
TEST(UiLayout, ShorterSideSizesLandscapeByItsHeight) {
  struct Case {
    int w, h;
    float expected;  // pixels per unit, no insets
  };
  const Case cases[] = {
      {540, 960, 0.5f},           // portrait 9:16: as Expand
      {540, 1200, 0.5f},          // portrait 9:20: the width, as Expand
      {960, 540, 0.5f},           // landscape 16:9: the height holds the reference's width
      {1920, 1080, 1.0f},         //
      {800, 600, 800.0f / 1900},  // 4:3 landscape: the width keeps its 1900 units
      {1000, 1000, 0.5f},         // square: not landscape, as Expand
  };
  for (const Case& c : cases) {
    LayoutScene s;
    Canvas* canvas = s.canvas.GetComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->scaleMode = CanvasScaleMode::ShorterSide;
    canvas->landscapeMinWidth = 1900;
    s.scene.input().SetScreenSize(c.w, c.h);
    const float expand = std::min(c.w / 1080.0f, c.h / 1920.0f);
    EXPECT_NEAR(canvas->scaleFactor(), c.w > c.h ? std::max(expand, c.expected) : expand, 1e-4f)
        << c.w << "x" << c.h;
  }
  // A panel with its own Expand canvas lays its children out at the Expand scale.
  LayoutScene s;
  s.canvas.GetComponent<Canvas>()->scaleMode = CanvasScaleMode::ShorterSide;
  s.canvas.GetComponent<Canvas>()->landscapeMinWidth = 1900;
  s.panel->gameObject().AddComponent<Canvas>().scaleMode = CanvasScaleMode::Expand;
  s.scene.input().SetScreenSize(1920, 1080);
  EXPECT_NEAR(s.centre->screenScale().x, 1080.0f / 1080.0f, 1e-4f);
  EXPECT_NEAR(s.child->screenScale().x, 1080.0f / 1920.0f, 1e-4f);
}

TEST(UiLayout, TransformScaleAndOffsetApplyAboutThePivotToTheSubtree) {
  LayoutScene s;
  s.scene.input().SetScreenSize(1080, 1920);
  s.panel->gameObject().transform().SetLocalScale({2, 2, 1});  // pivot at its bottom-left corner
  ExpectRect(s.panel->canvasRect(), {100, 200, 800, 600}, "panel doubled about its pivot");
  ExpectRect(s.child->canvasRect(), {450, 220, 100, 560}, "child scaled with it");
  s.centre->gameObject().transform().SetLocalPosition({5, -7, 0});
  ExpectRect(s.centre->canvasRect(), {445, 903, 200, 100}, "local position moves in canvas units");
}

TEST(UiLayout, DrawListOrderAndAlphaMultiplyDownTheTree) {
  Scene scene;
  scene.input().SetScreenSize(1080, 1920);
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  auto add = [&](const char* name, SceneObject& parent) -> SceneObject& {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<UiRect>().SetStretch();
    return o;
  };
  SceneObject& back = add("back", canvas);
  back.AddComponent<Image>();
  SceneObject& group = add("group", canvas);
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  SceneObject& inner = add("inner", group);
  inner.AddComponent<Image>();
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  SceneObject& hidden = add("hidden", group);
  hidden.AddComponent<Image>();
  hidden.SetActive(false);
  SceneObject& front = add("front", canvas);
  front.AddComponent<Image>();
  auto& fade = front.AddComponent<Animator>();

  const auto& list = scene.ui().BuildDrawList();
  ASSERT_EQ(list.size(), 3u) << "the group draws nothing itself; hidden objects are skipped";
  EXPECT_EQ(list[0].object, &back);
  EXPECT_EQ(list[1].object, &inner);
  EXPECT_EQ(list[2].object, &front);
  EXPECT_FLOAT_EQ(list[0].alpha, 1.0f);
  EXPECT_FLOAT_EQ(list[1].alpha, 0.25f);
  EXPECT_FLOAT_EQ(list[2].alpha, 1.0f);
  ExpectRect(list[2].screenRect, {0, 0, 1080, 1920}, "stretched over the canvas");

  fade.SetTrigger(Animator::kFadeOut);
  scene.Step(1.0f);
  EXPECT_FLOAT_EQ(scene.ui().BuildDrawList()[2].alpha, 0.0f) << "the animator's fade multiplies in";
}

}  // namespace
}  // namespace sl
