// The object pool: the ring of a growable and a fixed pool, free-by-deactivation, delayed returns
// that stand still at time scale 0 and end with their copy's use, and the unregistered template.
#include <gtest/gtest.h>

#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Log.h"
#include "game/enemies/PoolReport.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/BallMove.h"
#include "game/scene/EnemiesBuilder.h"
#include "testkit/SceneHarness.h"
#include "testkit/TankScene.h"

namespace sl {
namespace {

struct PoolScene {
  Prefab growable{"Grow", {}};
  Prefab fixed{"Fixed", {}};
  Prefab unregistered{"Stray", {}};
  testkit::SceneHarness h{{.build = [this](Scene& s) {
    auto& pool = s.CreateObject("PoolingManager").AddComponent<PoolingManager>();
    pool.poolItems = {{&growable, 3, true}, {&fixed, 3, false}};
  }}};
  PoolingManager& pool() { return *PoolingManager::instance; }
  SceneObject* Use(const Prefab& p) { return pool().UseObject(&p, {1, 2, 3}, {}); }
};

TEST(PoolingManager, SetUpMakesInactiveCopiesUnderNamedGroups) {
  PoolScene s;
  EXPECT_EQ(s.pool().CopyCount(&s.growable), 3u);
  EXPECT_EQ(s.pool().ActiveCount(&s.growable), 0u);
  SceneObject* group = s.h.scene().FindByName("Grow Group");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->parent(), nullptr);
  EXPECT_EQ(group->parent()->name(), "Pool Group");
  EXPECT_EQ(group->children().size(), 3u);
}

TEST(PoolingManager, RingHandsOutInCreationOrderThenGrowsOrRefuses) {
  struct Case {
    bool growable;
    size_t copiesAfterFourth;
    bool fourthGiven;
  };
  // Three copies asked for a fourth while all three are in use: growable grows, fixed refuses.
  for (const Case c : {Case{true, 4, true}, Case{false, 3, false}}) {
    PoolScene s;
    const Prefab& p = c.growable ? s.growable : s.fixed;
    SceneObject* a = s.Use(p);
    SceneObject* b = s.Use(p);
    SceneObject* d = s.Use(p);
    ASSERT_TRUE(a && b && d);
    EXPECT_TRUE(a != b && b != d && a != d);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().position(), (Vec3{1, 2, 3}));
    SceneObject* fourth = s.Use(p);
    EXPECT_EQ(fourth != nullptr, c.fourthGiven) << c.growable;
    EXPECT_EQ(s.pool().CopyCount(&p), c.copiesAfterFourth);
    if (fourth) {
      EXPECT_TRUE(fourth != a && fourth != b && fourth != d);
    }
    // Free the first: it is the next handed out only once the ring comes round to it.
    a->SetActive(false);
    if (c.growable) {
      // The ring reads b d a fourth: the busy head b makes it grow again, though a is free.
      SceneObject* fifth = s.Use(p);
      EXPECT_TRUE(fifth && fifth != a);
      EXPECT_EQ(s.pool().CopyCount(&p), 5u);
    } else {
      // The refused request moved the busy head (a) to the tail: b comes first, busy, refused.
      EXPECT_EQ(s.Use(p), nullptr);  // b busy
      EXPECT_EQ(s.Use(p), nullptr);  // d busy
      EXPECT_EQ(s.Use(p), a);        // a freed by deactivation alone
    }
  }
}

TEST(PoolingManager, GrownCopyJoinsTheRingBehindTheBusyHead) {
  PoolScene s;
  SceneObject* a = s.Use(s.growable);
  SceneObject* b = s.Use(s.growable);
  SceneObject* c = s.Use(s.growable);
  SceneObject* n = s.Use(s.growable);  // ring: b c a n
  for (SceneObject* o : {a, b, c, n}) o->SetActive(false);
  EXPECT_EQ(s.Use(s.growable), b);
  EXPECT_EQ(s.Use(s.growable), c);
  EXPECT_EQ(s.Use(s.growable), a);
  EXPECT_EQ(s.Use(s.growable), n);
  EXPECT_EQ(s.pool().CopyCount(&s.growable), 4u);
}

TEST(PoolingManager, DelayedReturns) {
  PoolScene s;
  // A delay of 0 hides at once; on an inactive copy it changes nothing.
  SceneObject* a = s.Use(s.growable);
  s.pool().ReturnObject(a, 0);
  EXPECT_FALSE(a->activeSelf());
  s.pool().ReturnObject(a, 0);
  EXPECT_FALSE(a->activeSelf());
  // A negative delay hides in the same frame.
  SceneObject* b = s.Use(s.growable);
  s.pool().ReturnObject(b, -1);
  EXPECT_FALSE(b->activeSelf());

  // Of two pending returns the earlier hides the copy.
  SceneObject* c = s.Use(s.growable);
  s.pool().ReturnObject(c, 0.5f);
  s.pool().ReturnObject(c, 2.0f);
  s.h.Seconds(0.6f);
  EXPECT_FALSE(c->activeSelf());

  // Time scale 0 holds a pending return.
  SceneObject* d = s.Use(s.growable);
  ASSERT_NE(d, nullptr);
  s.pool().ReturnObject(d, 0.2f);
  s.h.scene().time().SetTimeScale(0);
  s.h.Seconds(2);
  EXPECT_TRUE(d->activeSelf());
  s.h.scene().time().SetTimeScale(1);
  s.h.Seconds(0.3f);
  EXPECT_FALSE(d->activeSelf());
}

TEST(PoolingManager, APendingReturnEndsWhenItsCopyIsGivenBackOrTakenAgain) {
  // The old return must not hide the copy in its next use, however the copy came free.
  struct Case {
    const char* name;
    void (*free)(PoolScene&, SceneObject*);
  };
  const Case cases[] = {
      {"given back at once", [](PoolScene& s, SceneObject* o) { s.pool().ReturnObject(o, 0); }},
      {"hidden by its own code", [](PoolScene&, SceneObject* o) { o->SetActive(false); }},
  };
  for (const Case& k : cases) {
    PoolScene s;
    SceneObject* c = s.Use(s.fixed);
    s.pool().ReturnObject(c, 1.0f);
    s.h.Seconds(0.5f);
    k.free(s, c);
    SceneObject* again = nullptr;
    for (int i = 0; i < 3 && again != c; ++i) again = s.Use(s.fixed);
    ASSERT_EQ(again, c) << k.name;
    s.h.Seconds(0.7f);
    EXPECT_TRUE(c->activeSelf()) << k.name << ": the old delay has run out";
    s.pool().ReturnObject(c, 0.5f);  // a return made for this use still works
    s.h.Seconds(0.6f);
    EXPECT_FALSE(c->activeSelf()) << k.name;
  }
}

TEST(PoolingManager, EveryKindWithATimedReturnKeepsItsNextUse) {
  // The game's own pools and the delays their callers give: a copy freed early (a bullet that hit,
  // a field cleared by a restart) comes round again and must live its new use out.
  testkit::TankScene t;
  t.h().Frames(1);
  struct Case {
    const char* name;
    const Prefab* kind;
    float delay;
  };
  const Case cases[] = {
      {"bullet", &t.templates().standardBullet, 5},     {"hit effect", &t.templates().hitEffect, 1},
      {"explosion", &t.templates().explosionEffect, 2}, {"hologram", &t.templates().hologram, 1},
      {"pack", GetEnemyTemplates().pack, 15},
  };
  PoolingManager& pool = t.pool();
  for (const Case& c : cases) {
    SceneObject* copy = pool.UseObject(c.kind, {}, {});
    ASSERT_NE(copy, nullptr) << c.name;
    pool.ReturnObject(copy, c.delay);
    t.h().Seconds(0.2f);
    pool.ReturnObject(copy, 0);
    SceneObject* again = nullptr;
    for (size_t i = 0; i <= pool.CopyCount(c.kind) && again != copy; ++i) {
      again = pool.UseObject(c.kind, {}, {});
      if (again != copy) pool.ReturnObject(again, 0);
    }
    ASSERT_EQ(again, copy) << c.name;
    if (auto* bullet = copy->GetComponent<BallMove>()) bullet->speed = 0;  // it would fly off the field
    t.h().Seconds(c.delay - 0.1f);  // the earlier use's return was due 0.1 s ago
    EXPECT_TRUE(copy->activeSelf()) << c.name << ": hidden by the return of its earlier use";
    pool.ReturnObject(copy, 0);
  }
}

TEST(PoolingManager, UnregisteredTemplateGivesNullAndOneErrorNamingIt) {
  PoolScene s;
  s.h.log().Clear();
  EXPECT_EQ(s.Use(s.unregistered), nullptr);
  EXPECT_EQ(s.Use(s.unregistered), nullptr);
  EXPECT_EQ(s.h.log().Count(LogLevel::Error), 1);
  EXPECT_TRUE(s.h.log().ContainsFragment("Stray"));
  EXPECT_EQ(s.pool().UseObject(nullptr, {}, {}), nullptr);
}

TEST(PoolingManager, ReportCountsCopiesAndActive) {
  PoolScene s;
  s.Use(s.growable);
  nlohmann::json out;
  ReportPool(s.h.scene(), out);
  EXPECT_EQ(out["pool"]["Grow"]["copies"], 3);
  EXPECT_EQ(out["pool"]["Grow"]["active"], 1);
  EXPECT_EQ(out["pool"]["Fixed"]["active"], 0);
}

}  // namespace
}  // namespace sl
