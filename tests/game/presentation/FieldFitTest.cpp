// The field fits every phone: at each size from 9:21 portrait to 16:9 landscape the tank is wholly
// on the screen in the outer lanes (as `inspect` reports its projected rectangle), and so is a pack
// arriving at the spawner, clear of the interface drawn over the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/Inspect.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/scene/EnemiesBuilder.h"
#include "testkit/TankScene.h"

namespace sl::testkit {
namespace {

struct Size {
  int width, height;
};

std::string Describe(const nlohmann::json& r) { return r.dump(); }

/// The screen rectangle, in pixels, of the room a pack takes at the spawner: six lanes, six rows,
/// the blocks with their numbers and bars above them.
Rect SpawnRegion(const Camera& camera) {
  const float z0 = FieldPoses::kSpawnerZ - 1, z1 = FieldPoses::kSpawnerZ + 2.5f * 5 + 1;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int c = 0; c < 8; ++c) {
    const Vec3 p = camera.WorldToScreenPoint({c & 1 ? 6.0f : -6.0f, c & 2 ? 3.5f : 0.0f, c & 4 ? z1 : z0});
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class FieldFit : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    t.scene().input().SetScreenSize(GetParam().width, GetParam().height);
    t.EnterPlay();
    ASSERT_EQ(t.gm().currentState, GameState::INGAME);
  }
  TankScene t;
};

TEST_P(FieldFit, TheTankInTheOuterLanesAndTheSpawnerAreOnTheScreen) {
  for (float lane : {-5.0f, 5.0f}) {
    t.PlaceAt(lane);
    t.h().Frames(1);
    const nlohmann::json r = InspectObject(*t.scene().FindWithTag("Player"))["screenRect"];
    ASSERT_TRUE(r.is_array()) << "lane x " << lane;
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    EXPECT_GE(x, 0) << "lane x " << lane << ": " << Describe(r);
    EXPECT_GE(y, 0) << "lane x " << lane << ": " << Describe(r);
    EXPECT_LE(x + w, 1) << "lane x " << lane << ": " << Describe(r);
    EXPECT_LE(y + h, 1) << "lane x " << lane << ": " << Describe(r);
    // Not a speck: the tank is a good part of the shorter side across.
    const float shorter = static_cast<float>(std::min(GetParam().width, GetParam().height));
    EXPECT_GT(w * static_cast<float>(GetParam().width), 0.08f * shorter)
        << "lane x " << lane << ": " << Describe(r);
  }
  const Rect spawn = SpawnRegion(*Camera::main());
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  EXPECT_GE(spawn.x, 0);
  EXPECT_LE(spawn.x + spawn.width, w);
  EXPECT_GE(spawn.y, 0);
  EXPECT_LE(spawn.y + spawn.height, h);
}

// The in-play interface keeps clear of the spawner.
TEST_P(FieldFit, NoInterfaceInPlayCoversTheSpawner) {
  t.h().Frames(1);
  const Rect spawn = SpawnRegion(*Camera::main());
  SceneObject* hud = t.scene().FindByName("HUD");
  ASSERT_NE(hud, nullptr);
  std::vector<Graphic*> graphics;
  hud->GetComponentsInChildren<Graphic>(graphics);
  for (const Graphic* g : graphics) {
    const UiRect* rect = t.scene().ui().RectOf(g->gameObject());
    if (!rect || !g->gameObject().activeInHierarchy() || g->color.a <= 0) continue;
    EXPECT_FALSE(Overlap(rect->screenRect(), spawn)) << g->gameObject().name();
  }
}

// Every part of the in-play interface, the passing ones shown too (boost badges, combo, level-up,
// shield count), keeps to the strip along the top 12% of the screen or to a bottom corner.
TEST_P(FieldFit, TheHudKeepsToTheTopStripAndTheBottomCorners) {
  for (const char* name : {"doubleExpText", "dropPlusText", "comboPanel", "levelUpText", "hud_shieldHits",
                           "powerUPbar", "powerUpIconHolder"})
    t.scene().FindByName(name)->SetActive(true);
  t.h().Frames(1);
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  std::vector<Graphic*> graphics;
  t.scene().FindByName("HUD")->GetComponentsInChildren<Graphic>(graphics);
  int checked = 0;
  for (const Graphic* g : graphics) {
    const UiRect* rect = t.scene().ui().RectOf(g->gameObject());
    if (!rect || !g->gameObject().activeInHierarchy() || g->color.a <= 0) continue;
    const Rect r = rect->screenRect();
    ++checked;
    const bool inStrip = r.y >= 0.88f * h && r.y + r.height <= h;
    const bool inCorner =
        r.y >= 0 && r.y + r.height <= 0.5f * h && (r.x + r.width <= 0.5f * w || r.x >= 0.5f * w);
    EXPECT_TRUE(inStrip || inCorner) << g->gameObject().name() << " at " << r.x << "," << r.y << " "
                                     << r.width << "x" << r.height;
  }
  EXPECT_GE(checked, 20);
}

std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FieldFit,
                         ::testing::Values(Size{540, 960}, Size{540, 1200}, Size{1080, 2400},
                                           Size{1170, 2532}, Size{720, 1280}, Size{960, 540},
                                           Size{1920, 1080}),
                         SizeName);

}  // namespace
}  // namespace sl::testkit
