/*
 * Checks two rules for a static instance pointer: the first claimant keeps it and later ones
 * remove their own object, or the latest claimant takes it over. Both component types claim in
 * Awake and release in OnDestroy. The inner block ends the scene before the last checks, so that
 * the releases have run by then.
 */
#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"

namespace sl {
namespace {

struct FirstKept : Component {
  static inline FirstKept* instance = nullptr;
  bool active = false;
  void Awake() override { active = ClaimFirstInstance(instance, *this); }
  void OnDestroy() override { ReleaseInstance(instance, *this); }
};

struct LastTaken : Component {
  static inline LastTaken* instance = nullptr;
  void Awake() override { ClaimInstance(instance, *this); }
  void OnDestroy() override { ReleaseInstance(instance, *this); }
};

TEST(Singleton, KeepFirstDestroysTheLaterCopyAndTakeLastReplaces) {
  {
    Scene scene;
    auto& a = scene.CreateObject("a").AddComponent<FirstKept>();
    auto& b = scene.CreateObject("b").AddComponent<FirstKept>();
    // Taken before the Step, because b and its object are gone afterwards and only a Ref can still
    // be asked.
    Ref<SceneObject> bObject(&b.gameObject());
    EXPECT_EQ(FirstKept::instance, &a);
    EXPECT_TRUE(a.active);
    EXPECT_FALSE(b.active);
    scene.Step(0.01f);
    EXPECT_FALSE(bObject) << "the later copy removed its own object";
    EXPECT_EQ(FirstKept::instance, &a) << "destroying the copy leaves the instance alone";

    scene.CreateObject("c").AddComponent<LastTaken>();
    auto& d = scene.CreateObject("d").AddComponent<LastTaken>();
    EXPECT_EQ(LastTaken::instance, &d);
  }
  EXPECT_EQ(FirstKept::instance, nullptr) << "a static never outlives its scene";
  EXPECT_EQ(LastTaken::instance, nullptr);
}

}  // namespace
}  // namespace sl
