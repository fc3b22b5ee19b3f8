// Every screen of the game fits every screen shape from 9:21 portrait to 16:9 landscape: a walk
// through all of them, checking at each that every control a player could reach lies inside the
// screen, clear of the top edge (status bar, camera cut-out) and of the sides, and that no two
// reachable controls overlap.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/scene/GameScene.h"
#include "testkit/SceneHarness.h"
#include "testkit/ScreenWalk.h"

namespace sl::testkit {
namespace {

/// Pixels kept clear at the top of the screen, and at the other three edges.
constexpr float kTopMargin = 24;
constexpr float kEdgeMargin = 8;

struct Size {
  int width, height;
};

std::string Describe(const Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
         std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height)) + "]";
}

/// Why `r` is not inside the safe part of a `w` x `h` screen, or empty.
std::string OutOfSafeArea(const Rect& r, float w, float h) {
  if (r.x < kEdgeMargin) return "left edge";
  if (r.x + r.width > w - kEdgeMargin) return "right edge";
  if (r.y < kEdgeMargin) return "bottom edge";
  if (r.y + r.height > h - kTopMargin) return "top edge";
  return "";
}

bool Within(const SceneObject* inner, const SceneObject* outer) {
  for (const SceneObject* o = inner; o; o = o->parent())
    if (o == outer) return true;
  return false;
}

/// Where a player reaches `o`: its scroll view's viewport when it is scrolled into one (a player
/// scrolls a control into sight), else its own rectangle.
Rect ReachedAt(Scene& scene, const SceneObject& o) {
  for (const SceneObject* up = o.parent(); up; up = up->parent())
    if (up->GetComponent<ScrollView>())
      if (const UiRect* viewport = scene.ui().RectOf(*up)) return viewport->screenRect();
  return scene.ui().RectOf(o)->screenRect();
}

class ScreenFit : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenFit, EveryControlOfEveryScreenLiesInsideTheScreen) {
  const Size size = GetParam();
  SceneHarness h(HarnessOptions{.build = BuildGameScene});
  Scene& scene = h.scene();
  scene.input().SetScreenSize(size.width, size.height);
  const float w = static_cast<float>(size.width), hgt = static_cast<float>(size.height);
  int looks = 0;
  auto look = [&](const std::string& screen) {
    ++looks;
    auto buttons = ShownButtons(scene);
    EXPECT_FALSE(buttons.empty()) << screen;
    for (const ShownButton& b : buttons) {
      std::string why = OutOfSafeArea(ReachedAt(scene, b.button->gameObject()), w, hgt);
      EXPECT_EQ(why, "") << screen << ": " << b.name << " at " << Describe(b.rect);
    }
    // Cards and frames too: nothing drawn as a box may touch the sides.
    scene.ForEachObject([&](SceneObject& o) {
      if (!o.activeInHierarchy() || !o.GetComponent<CutCorners>()) return;
      const UiRect* rect = scene.ui().RectOf(o);
      if (!rect) return;
      std::string why = OutOfSafeArea(ReachedAt(scene, o), w, hgt);
      EXPECT_EQ(why, "") << screen << ": card " << o.name() << " at " << Describe(rect->screenRect());
    });
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const ShownButton &a = buttons[i], &b = buttons[j];
        if (!a.uncovered || !b.uncovered) continue;
        const SceneObject *ao = &a.button->gameObject(), *bo = &b.button->gameObject();
        if (Within(ao, bo) || Within(bo, ao)) continue;
        const bool overlap = a.rect.x < b.rect.x + b.rect.width && b.rect.x < a.rect.x + a.rect.width &&
                             a.rect.y < b.rect.y + b.rect.height && b.rect.y < a.rect.y + a.rect.height;
        EXPECT_FALSE(overlap) << screen << ": " << a.name << " " << Describe(a.rect) << " overlaps " << b.name
                              << " " << Describe(b.rect);
      }
  };
  auto problems = WalkEveryScreen(
      scene, [&](int n) { h.Frames(n); }, look);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_GE(looks, 17);
}

// 9:16 (the reference), 9:20 (most current phones), 9:21, and a 16:9 landscape window.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFit,
                         ::testing::Values(Size{540, 960}, Size{540, 1200}, Size{540, 1260}, Size{960, 540}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sl::testkit
