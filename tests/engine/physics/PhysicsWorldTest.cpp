/*
 * Runs small scenes with known velocities and box positions and compares what the physics reports
 * with values worked out by hand. The body tests drive time through Scene::Step, which turns frame
 * time into fixed steps of 0.02 s, and then read the positions back from the bodies. The query
 * test never steps: it places unit boxes around a sphere and checks which of them OverlapSphere
 * returns, and in what order. Each test builds its own Scene, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

struct StepCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST(PhysicsBodies, MoveByVelocityInFixedSteps) {
  Scene scene;
  SceneObject& o = scene.CreateObject("o");
  o.transform().SetPosition({1, 2, 3});
  auto& body = o.AddComponent<PhysicsBody>();
  body.velocity = {4, 0, -19};
  auto& counter = o.AddComponent<StepCounter>();
  SceneObject& k = scene.CreateObject("kinematic");
  auto& kinematic = k.AddComponent<PhysicsBody>();
  kinematic.isKinematic = true;
  kinematic.velocity = {5, 5, 5};

  scene.Step(0.1f);  // the first frame starts the components before its steps
  EXPECT_EQ(counter.steps, 5);
  // Taken after the first frame, so the distance covers just the ten frames below: 50 steps x 0.02
  // s = 1 s, hence 4 in x and -19 in z.
  Vec3 start = body.position();
  for (int i = 0; i < 10; ++i) scene.Step(0.1f);
  EXPECT_EQ(counter.steps, 55) << "1 s of 0.1 s frames is 50 steps of 0.02 s";
  EXPECT_NEAR(body.position().x - start.x, 4, 1e-4f);
  EXPECT_NEAR(body.position().y - start.y, 0, 1e-6f);
  EXPECT_NEAR(body.position().z - start.z, -19, 1e-3f);
  EXPECT_EQ(kinematic.position(), Vec3::Zero()) << "kinematic bodies ignore their velocity";

  // A paused game does not step, so nothing moves; a deactivated body is out of the world.
  scene.time().SetTimeScale(0);
  Vec3 paused = body.position();
  scene.Step(0.1f);
  EXPECT_EQ(body.position(), paused);
  scene.time().SetTimeScale(1);
  // Time runs again here, so being inactive is the one thing that can hold the body still.
  o.SetActive(false);
  scene.Step(0.1f);
  EXPECT_EQ(body.position(), paused);
}

TEST(PhysicsBodies, BodyUnderAMovedParentMovesInWorldSpace) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  SceneObject& child = scene.CreateObject("child", &parent);
  auto& body = child.AddComponent<PhysicsBody>();
  body.velocity = {0, 0, 1};
  // 50 x 0.02 s = 1 s, so z must reach 1; a velocity multiplied by the parent's scale would reach
  // 2.
  for (int i = 0; i < 50; ++i) scene.Step(0.02f);
  EXPECT_NEAR(body.position().x, 10, 1e-4f);
  EXPECT_NEAR(body.position().z, 1, 1e-4f) << "velocity is in world units, whatever the parent's scale";
}

TEST(PhysicsQueries, OverlapSphereReturnsTouchedVolumesInPlay) {
  Scene scene;
  auto volume = [&](const char* name, Vec3 p) -> SceneObject& {
    SceneObject& o = scene.CreateObject(name);
    o.transform().SetPosition(p);
    o.AddComponent<BoxTrigger>();  // 1 x 1 x 1
    return o;
  };
  SceneObject& near = volume("near", {0, 0, 0});
  volume("grazed", {3.5f, 0, 0});     // face at x = 3: exactly at the radius
  volume("corner", {2.6f, 2.6f, 0});  // nearest corner (2.1, 2.1) is 2.97 away
  // Nearest face at 3.6 - 0.5 = 3.1, just outside.
  volume("far", {3.6f, 0, 0});
  // This box and the next lie well inside the sphere, so only their state can keep them out of the
  // result.
  SceneObject& hidden = volume("hidden", {1, 0, 0});
  hidden.SetActive(false);
  SceneObject& off = volume("off", {0, 1, 0});
  off.GetComponent<BoxTrigger>()->SetEnabled(false);

  std::vector<Collider*> out{nullptr};  // cleared by the query
  scene.physics().OverlapSphere({0, 0, 0}, 3, out);
  std::vector<std::string> names;
  for (Collider* c : out) names.push_back(c->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"near", "grazed", "corner"}));

  near.transform().SetPosition({50, 0, 0});  // queries read the current transform, not the last step
  scene.physics().OverlapSphere({50, 0, 0}, 0.1f, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(&out[0]->gameObject(), &near);
}

}  // namespace
}  // namespace sl
