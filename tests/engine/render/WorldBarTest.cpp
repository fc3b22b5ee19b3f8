// World bars and world sprites as the renderer receives them: listed while shown, and placed as
// quads facing the camera or lying in their object's plane.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/RenderWorld.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

// Checks world bars and sprites from two sides: the quad a component works out from its object's
// transform and the camera axes, and the lists the scene's RenderWorld keeps of what is shown. The
// geometry cases never step the scene, because quads are computed on request from the current
// transform. The list case does step it, since a destroyed bar leaves only with the frame.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(WorldBar, FillIsClampedToWhatCanBeDrawn) {
  struct Case {
    float amount, drawn;
  } cases[] = {
      {0.25f, 0.25f},
      {-0.5f, 0},                                    // a life below zero shows an empty bar
      {1.5f, 1},                                     // over-healed: full, never wider than the bar
      {std::numeric_limits<float>::quiet_NaN(), 0},  // 0/0 life must not poison the shader
      {std::numeric_limits<float>::infinity(), 1},
  };
  Scene scene;
  auto& bar = scene.CreateObject("bar").AddComponent<WorldBar>();
  for (const Case& c : cases) {
    bar.fillAmount = c.amount;
    // Exact comparison also catches a NaN that gets through, as NaN equals nothing, not even
    // itself.
    EXPECT_EQ(bar.fill(), c.drawn) << c.amount;
  }
}

TEST(WorldBar, QuadsFaceTheCameraOrLieInTheObjectPlane) {
  Scene scene;
  SceneObject& block = scene.CreateObject("block");
  block.transform().SetPosition({2, 1, 10});
  // The x and y scales differ so that a swapped axis shows: the width is 1.5 * 2 = 3 and the
  // height 0.2 * 3 = 0.6.
  block.transform().SetLocalScale({2, 3, 1});
  block.transform().SetRotation(Quat::Euler(90, 0, 0));  // lying flat, facing up
  auto& bar = block.AddComponent<WorldBar>();
  bar.size = {1.5f, 0.2f};
  bar.fillAmount = 0.25f;
  // A pitch about x leaves the camera's right at (1, 0, 0) but tilts its up, which then matches
  // neither the world's up nor the block's.
  Vec3 camRight = Quat::Euler(20, 0, 0) * Vec3{1, 0, 0};
  Vec3 camUp = Quat::Euler(20, 0, 0) * Vec3{0, 1, 0};

  WorldQuad facing = bar.Quad(camRight, camUp);
  ExpectNear(facing.centre, {2, 1, 10}, "centred on the object");
  ExpectNear(facing.axisX, camRight * 3.0f, "width times the object's x scale, along the camera's right");
  ExpectNear(facing.axisY, camUp * 0.6f, "height times the object's y scale, along the camera's up");
  WorldQuad fill = bar.FillQuad(camRight, camUp);
  ExpectNear(fill.At(0, 0), facing.At(0, 0), "the fill starts at the bar's left edge");
  // The fill keeps the bar's full height and a quarter of its width, 0.25 * 3 = 0.75.
  ExpectNear(fill.At(1, 1), facing.At(0.25f, 1), "and ends at its fill amount");

  bar.faceCamera = false;
  WorldQuad lying = bar.Quad(camRight, camUp);
  ExpectNear(lying.axisX, {3, 0, 0}, "the object's right");
  ExpectNear(lying.axisY, block.transform().up() * 0.6f, "the object's up, here along +z");
  // Pins the direction in world space, independent of what transform().up() returns above.
  EXPECT_NEAR(lying.axisY.z, 0.6f, 1e-4f);

  auto& icon = block.AddComponent<WorldSprite>();
  icon.sprite = "coin";
  icon.size = {1, 1};
  ExpectNear(icon.Quad(camRight, camUp).axisX, camRight * 2.0f, "sprites share the placement");
}

TEST(WorldBar, ShownBarsAndSpritesAreListedForTheRenderer) {
  Scene scene;
  RenderWorld& world = scene.render();
  std::vector<WorldBar*> bars;
  for (int i = 0; i < 216; ++i) bars.push_back(&scene.CreateObject("bar").AddComponent<WorldBar>());
  auto& icon = scene.CreateObject("pickup").AddComponent<WorldSprite>();
  // No frame has run yet: adding the component is enough to list it.
  EXPECT_EQ(world.worldBars().size(), 216u);
  ASSERT_EQ(world.worldSprites().size(), 1u);
  EXPECT_EQ(world.worldSprites()[0], &icon);

  bars[0]->gameObject().SetActive(false);
  bars[1]->SetEnabled(false);
  scene.Destroy(bars[2]->gameObject());
  icon.gameObject().SetActive(false);
  // Destroy takes effect during this step, so bars[2] must not be read after it.
  scene.Step(0.02f);
  EXPECT_EQ(world.worldBars().size(), 213u) << "hidden, disabled and destroyed bars leave the list";
  EXPECT_TRUE(world.worldSprites().empty());
  for (const WorldBar* b : world.worldBars()) EXPECT_TRUE(b->isActiveAndEnabled());

  bars[0]->gameObject().SetActive(true);
  icon.gameObject().SetActive(true);
  // Switching on lists the bar at once, without a step: 213 + 1, with bars[1] still disabled.
  EXPECT_EQ(world.worldBars().size(), 214u);
  EXPECT_EQ(world.worldSprites().size(), 1u);
}

}  // namespace
}  // namespace sl
