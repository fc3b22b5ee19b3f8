// Transforms keep their world pose between reads. These tests drive random hierarchies through every
// kind of change, reading between changes so that kept poses go stale, and compare each read with
// the pose worked out afresh from the local values, level by level.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/util/Random.h"

namespace sl {
namespace {

// The reference: the chain walked from the local values at every read.
Vec3 RefPoint(const Transform& t, Vec3 p) {
  for (const Transform* l = &t; l; l = l->parent())
    p = l->localRotation() * Vec3::Scale(l->localScale(), p) + l->localPosition();
  return p;
}
// Each level undone in turn; a flattened axis gives 0.
Vec3 RefInverse(const Transform& t, Vec3 w) {
  Vec3 p = t.parent() ? RefInverse(*t.parent(), w) : w;
  Vec3 q = t.localRotation().Inverse() * (p - t.localPosition());
  const Vec3 s = t.localScale();
  return {s.x != 0 ? q.x / s.x : 0, s.y != 0 ? q.y / s.y : 0, s.z != 0 ? q.z / s.z : 0};
}
Quat RefRotation(const Transform& t) {
  return t.parent() ? RefRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vec3 RefScale(const Transform& t) {
  return t.parent() ? Vec3::Scale(RefScale(*t.parent()), t.localScale()) : t.localScale();
}

void ExpectNear(Vec3 a, Vec3 b, const char* what, int step) {
  const float tol = 1e-3f * (1 + std::fabs(b.x) + std::fabs(b.y) + std::fabs(b.z));
  EXPECT_NEAR(a.x, b.x, tol) << what << " at step " << step;
  EXPECT_NEAR(a.y, b.y, tol) << what << " at step " << step;
  EXPECT_NEAR(a.z, b.z, tol) << what << " at step " << step;
}

float Coord(Random& r) { return r.Range(-40, 41) * 0.25f; }

struct Case {
  uint32_t seed;
  uint32_t skew;  // 1: rotations under non-uniform scales, where no single pose maps the points below
};

class TransformCache : public ::testing::TestWithParam<Case> {};

TEST_P(TransformCache, EveryReadMatchesTheChainAfterAnyChange) {
  Scene scene;
  Random r(GetParam().seed);
  std::vector<SceneObject*> nodes;
  for (int i = 0; i < 14; ++i) {
    SceneObject* parent = i > 0 && r.Range(0, 4) > 0 ? nodes[static_cast<size_t>(r.Range(0, i))] : nullptr;
    nodes.push_back(&scene.CreateObject("n" + std::to_string(i), parent));
  }
  auto scale = [&] {
    if (!GetParam().skew) {
      const float s = r.Range(0, 3) == 0 ? 1 : r.Range(1, 8) * 0.5f;
      return Vec3{s, s, s};
    }
    return Vec3{r.Range(1, 8) * 0.5f, r.Range(1, 8) * 0.5f, r.Range(1, 8) * 0.5f};
  };
  auto turn = [&] {
    return r.Range(0, 3) == 0
               ? Quat::Identity()
               : Quat::Euler(r.Range(0.0f, 360.0f), r.Range(0.0f, 360.0f), r.Range(0.0f, 360.0f));
  };
  for (int step = 0; step < 400; ++step) {
    Transform& t = nodes[static_cast<size_t>(r.Range(0, static_cast<int>(nodes.size())))]->transform();
    const Vec3 p{Coord(r), Coord(r), Coord(r)};
    switch (r.Range(0, 9)) {
      case 0:
        t.SetLocalPosition(p);
        break;
      case 1:
        t.SetLocalRotation(turn());
        break;
      case 2:
        t.SetLocalScale(scale());
        break;
      case 3:
        t.SetPosition(p);
        break;
      case 4:
        t.SetRotation(turn());
        break;
      case 5:
        t.Rotate({0, 30, 0});
        break;
      case 6:
        t.Translate(p);
        break;
      case 7: {
        Transform& other =
            nodes[static_cast<size_t>(r.Range(0, static_cast<int>(nodes.size())))]->transform();
        // A cycle is refused; an object is never made its own parent.
        if (&other != &t) t.SetParent(r.Range(0, 4) == 0 ? nullptr : &other, r.Range(0, 2) == 0);
        break;
      }
      default:
        t.SetLocalEulerAngles({0, 0, r.Range(0.0f, 360.0f)});
        break;
    }
    // Read a few poses, so that later changes find kept ones to invalidate.
    for (int k = 0; k < 3; ++k) {
      const Transform& u =
          nodes[static_cast<size_t>(r.Range(0, static_cast<int>(nodes.size())))]->transform();
      ExpectNear(u.position(), RefPoint(u, {}), "position", step);
      const Vec3 probe{1, -2, 0.5f};
      ExpectNear(u.TransformPoint(probe), RefPoint(u, probe), "point", step);
      // Against the levels' inverses, not a round trip: deep chains of small scales lose digits.
      ExpectNear(u.InverseTransformPoint(probe), RefInverse(u, probe), "inverse point", step);
      const Quat q = u.rotation(), ref = RefRotation(u);
      EXPECT_NEAR(std::fabs(q.x * ref.x + q.y * ref.y + q.z * ref.z + q.w * ref.w), 1, 1e-3) << step;
      ExpectNear(u.lossyScale(), RefScale(u), "scale", step);
    }
    if (testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TransformCache,
                         ::testing::Values(Case{1, 0}, Case{7, 0}, Case{42, 0}, Case{3, 1}, Case{11, 1},
                                           Case{99, 1}));

TEST(TransformCache, AncestorMovesZeroScaleAndReparentingReachKeptPoses) {
  Scene scene;
  auto& root = scene.CreateObject("root");
  auto& mid = scene.CreateObject("mid", &root);
  auto& leaf = scene.CreateObject("leaf", &mid);
  root.transform().SetLocalPosition({10, 0, 0});
  mid.transform().SetLocalPosition({0, 2, 0});
  leaf.transform().SetLocalPosition({0, 0, 3});
  EXPECT_EQ(leaf.transform().position(), (Vec3{10, 2, 3}));
  // Moving a grandparent after the leaf's pose was kept.
  root.transform().SetLocalPosition({-10, 0, 0});
  EXPECT_EQ(leaf.transform().position(), (Vec3{-10, 2, 3}));

  // A flattened level: points off its plane cannot be recovered, each level inverts on its own.
  mid.transform().SetLocalScale({0, 1, 1});
  const Vec3 back = leaf.transform().InverseTransformPoint({5, 7, 9});
  EXPECT_EQ(back, (Vec3{0, 5, 6}));
  mid.transform().SetLocalScale(Vec3::One());

  // Re-parenting, keeping the local pose, then the world one.
  mid.transform().SetParent(nullptr, false);
  EXPECT_EQ(leaf.transform().position(), (Vec3{0, 2, 3}));
  leaf.transform().SetParent(&root.transform(), true);
  EXPECT_EQ(leaf.transform().position(), (Vec3{0, 2, 3}));
  EXPECT_EQ(leaf.transform().localPosition(), (Vec3{10, 2, 3}));
}

}  // namespace
}  // namespace sl
