// The stage run's set: the background layers and the track scrolling by their tags.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/scene/GameScene.h"
#include "game/stages/BGScroll.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {
namespace {

float OffsetOf(Scene& scene, const std::string& tag) {
  return scene.FindWithTag(tag)->GetComponent<MeshRenderer>()->material()->mainTextureOffset.y;
}

TEST(BGScroll, EachLayerScrollsAtItsTagsSpeedAndStopsWithTheTimeScale) {
  SceneHarness h(HarnessOptions{.frameSeconds = 0.1f, .build = BuildGameScene});
  h.Frames(1);  // Start takes the renderer and tag
  struct Layer {
    const char* tag;
    float speed;
  };
  const Layer layers[] = {{"BGLayer_0", 0.02f}, {"BGLayer_1", 0.1f}, {"BGLayer_2", 0.25f},
                          {"BGLayer_3", 0.4f},  {"BGLayer_4", 0.6f}, {"BGLayer_5", 0.75f},
                          {"BGLayer_6", 1.f},   {"Track", -2.f}};
  float before[8];
  for (int i = 0; i < 8; ++i) before[i] = OffsetOf(h.scene(), layers[i].tag);
  h.Frames(3);  // 0.3 s in the menu: the layers scroll in every state
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(layers[i].tag);
    float moved = std::fmod(OffsetOf(h.scene(), layers[i].tag) - before[i] + 2.f, 1.f);
    EXPECT_NEAR(moved, std::fmod(layers[i].speed * 0.3f + 2.f, 1.f), 1e-4f);
  }
  h.scene().time().SetTimeScale(0);
  const float still = OffsetOf(h.scene(), "BGLayer_6");
  h.Frames(5);
  EXPECT_EQ(OffsetOf(h.scene(), "BGLayer_6"), still);
}

TEST(BGScroll, TheOffsetWrapsInsideOneTextureRepeat) {
  SceneHarness h(HarnessOptions{.frameSeconds = 0.25f, .build = BuildGameScene});
  h.Frames(200);  // 50 s: the track has moved 100 texture units backwards
  for (const char* tag : {"Track", "BGLayer_6", "BGLayer_0"}) {
    const float y = OffsetOf(h.scene(), tag);
    EXPECT_GE(y, 0.f) << tag;
    EXPECT_LT(y, 1.f) << tag;
  }
}

TEST(BGScroll, AnUntaggedObjectScrollsAtItsOwnSpeed) {
  EXPECT_EQ(BGScroll::SpeedOf("Untagged", 0.3f), 0.3f);
  EXPECT_EQ(BGScroll::SpeedOf("BGLayer_3", 0.3f), 0.4f);
}

}  // namespace
}  // namespace sl::testkit
