// Where Start falls in a frame, what the teardown calls, and which scene is current.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

// A first-use bullet: moves one unit per physics step once started.
struct Bullet : Component {
  std::vector<std::string>* log;
  explicit Bullet(std::vector<std::string>* l) : log(l) {}
  void Start() override { log->push_back("bullet.Start"); }
  void FixedUpdate() override {
    log->push_back("bullet.FixedUpdate");
    transform().Translate({0, 0, 1});
  }
};

// A block whose contact handler must find the bullet started.
struct Block : Component {
  std::vector<std::string>* log;
  explicit Block(std::vector<std::string>* l) : log(l) {}
  void OnTriggerEnter(Collider& other) override {
    const Bullet* b = other.gameObject().GetComponent<Bullet>();
    log->push_back(std::string("block.hit, bullet started: ") + (b && b->started() ? "yes" : "no"));
  }
};

// Hands out the pooled bullet in the Update of its first frame.
struct Gun : Component {
  SceneObject* pooled = nullptr;
  std::vector<std::string>* log;
  explicit Gun(std::vector<std::string>* l) : log(l) {}
  void Update() override {
    if (time().frameCount() != 1) return;
    log->push_back("gun.fire");
    pooled->SetActive(true);
  }
};

TEST(FrameOrder, ObjectSwitchedOnInUpdateStartsBeforeTheNextFramesPhysics) {
  std::vector<std::string> log;
  Scene scene;
  Prefab bulletPrefab{"bullet", [&log](SceneObject& root) {
                        root.AddComponent<PhysicsBody>().isKinematic = true;
                        root.AddComponent<BoxTrigger>();
                        root.AddComponent<Bullet>(&log);
                      }};
  SceneObject& block = scene.CreateObject("block");
  block.transform().SetPosition({0, 0, 0.5f});
  block.AddComponent<BoxTrigger>();
  block.AddComponent<Block>(&log);
  SceneObject& bullet = scene.Instantiate(bulletPrefab, {0, 0, 0}, Quat::Identity(), nullptr, false);
  scene.CreateObject("gun").AddComponent<Gun>(&log).pooled = &bullet;

  scene.Step(0.02f);  // frame 1: the gun fires in Update
  EXPECT_EQ(log, std::vector<std::string>{"gun.fire"});
  log.clear();
  scene.Step(0.02f);  // frame 2: one physics step
  EXPECT_EQ(log, (std::vector<std::string>{"bullet.Start", "bullet.FixedUpdate",
                                           "block.hit, bullet started: yes"}));
  EXPECT_FLOAT_EQ(bullet.transform().position().z, 1) << "the bullet moved in its first step";
}

TEST(FrameOrder, ObjectSwitchedOnByAContactStartsBeforeTheNextStepOfTheSameFrame) {
  struct Switcher : Component {
    SceneObject* target = nullptr;
    void OnTriggerEnter(Collider&) override { target->SetActive(true); }
  };
  struct Steps : Component {
    int fixed = 0;
    bool startedBeforeFirstStep = false;
    void Start() override { startedBeforeFirstStep = fixed == 0; }
    void FixedUpdate() override { ++fixed; }
  };
  Scene scene;
  SceneObject& a = scene.CreateObject("a");
  a.AddComponent<PhysicsBody>();
  a.AddComponent<BoxTrigger>();
  auto& switcher = a.AddComponent<Switcher>();
  scene.CreateObject("b").AddComponent<BoxTrigger>();
  SceneObject& late = scene.CreateObject("late");
  auto& steps = late.AddComponent<Steps>();
  late.SetActive(false);
  switcher.target = &late;
  scene.Step(0.04f);  // two steps: the contact in the first switches `late` on
  EXPECT_TRUE(steps.started());
  EXPECT_TRUE(steps.startedBeforeFirstStep);
  EXPECT_EQ(steps.fixed, 1) << "takes part in the second step of the frame";
}

// A spawner that clears its packs when it is switched off, as the game's spawners do.
struct Pack : Component {
  int* disables;
  int* destroys;
  Pack(int* d, int* x) : disables(d), destroys(x) {}
  void OnDisable() override { ++*disables; }
  void OnDestroy() override { ++*destroys; }
};
struct Spawner : Component {
  std::vector<SceneObject*> packs;
  bool destroyThem = false;
  void OnDisable() override {
    for (SceneObject* p : packs) {
      p->SetActive(false);
      if (destroyThem) scene().Destroy(*p);
    }
  }
};

TEST(FrameOrder, TeardownCallsOnDisableOncePerComponent) {
  for (bool destroyThem : {false, true}) {
    int disables = 0, destroys = 0;
    {
      Scene scene;
      auto& spawner = scene.CreateObject("spawner").AddComponent<Spawner>();
      spawner.destroyThem = destroyThem;
      for (int i = 0; i < 3; ++i) {
        SceneObject& p = scene.CreateObject("pack");
        p.AddComponent<Pack>(&disables, &destroys);
        spawner.packs.push_back(&p);
      }
      scene.Step(0.02f);
    }
    EXPECT_EQ(disables, 3) << "destroying in OnDisable: " << destroyThem;
    EXPECT_EQ(destroys, 3) << "destroying in OnDisable: " << destroyThem;
  }
}

TEST(FrameOrder, DisablingAComponentInsideAnotherOnDisableStaysBalanced) {
  struct Cascade : Component {
    Component* other = nullptr;
    void OnDisable() override {
      if (other) other->SetEnabled(false);
    }
  };
  int disables = 0, destroys = 0;
  Scene scene;
  SceneObject& obj = scene.CreateObject("obj");
  auto& cascade = obj.AddComponent<Cascade>();
  auto& pack = scene.CreateObject("pack", &obj).AddComponent<Pack>(&disables, &destroys);
  cascade.other = &pack;
  obj.SetActive(false);  // the child's OnDisable, then the cascade's disable of the same child
  EXPECT_EQ(disables, 1);
  pack.SetEnabled(true);  // on an inactive object: no hook
  obj.SetActive(true);
  EXPECT_EQ(disables, 1);
  scene.Destroy(obj);
  scene.Step(0.02f);
  EXPECT_EQ(disables, 2);
  EXPECT_EQ(destroys, 1);
}

TEST(FrameOrder, CurrentSceneIsALiveOneWhateverOrderScenesAreFreedIn) {
  auto withCamera = [](Scene& s) {
    SceneObject& o = s.CreateObject("camera");
    o.SetTag("MainCamera");
    return &o.AddComponent<Camera>();
  };
  auto first = std::make_unique<Scene>();
  Camera* firstCamera = withCamera(*first);
  auto second = std::make_unique<Scene>();
  withCamera(*second);
  auto third = std::make_unique<Scene>();
  EXPECT_EQ(Scene::Current(), third.get());
  second.reset();  // out of order: the middle one first
  EXPECT_EQ(Scene::Current(), third.get());
  third.reset();
  EXPECT_EQ(Scene::Current(), first.get()) << "the freed middle scene is never current again";
  EXPECT_EQ(Camera::main(), firstCamera);

  auto fourth = std::make_unique<Scene>();  // a new scene built before the old one is freed
  first.reset();
  EXPECT_EQ(Scene::Current(), fourth.get());
  EXPECT_EQ(Camera::main(), nullptr);
  fourth.reset();
  EXPECT_EQ(Scene::Current(), nullptr);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sl
