/*
 * Checks materials, how renderers share them, and the list of draw instances the render world
 * produces. Renderers hold shared material pointers, so an edit through one shows in the others
 * until one of them takes a unique copy. RenderWorld lists the renderers, lights and texts in
 * play, and CollectInstances turns the renderers into one entry per drawn submesh, grouped by mesh
 * and material with opaque ones first. Hiding, destroying or disabling a renderer removes its
 * entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"

namespace sl {
namespace {

TEST(Material, NamedColoursAndCopies) {
  Material bg("background", Color::Red());
  EXPECT_EQ(bg.color(), Color::Red()) << "the main colour is \"_Color\"";
  EXPECT_EQ(bg.GetColor("_Color"), Color::Red());
  EXPECT_FALSE(bg.HasColor("_Color1"));
  bg.SetColor("_Color1", Color::Green());
  bg.SetColor(Color::Black());
  EXPECT_EQ(bg.GetColor("_Color"), Color::Black());
  EXPECT_EQ(bg.GetColor("_Color1"), Color::Green());
  Material copy(bg);
  EXPECT_NE(copy.id(), bg.id()) << "a copy is a material of its own";
  copy.SetColor(Color::White());
  EXPECT_EQ(bg.color(), Color::Black());
}

TEST(MeshRenderer, SharedMaterialsAndUniqueCopies) {
  Scene scene;
  MaterialPtr paint = Material::Create("blue", Color::Hex(0x0000ff));
  auto& a = scene.CreateObject("a").AddComponent<MeshRenderer>();
  auto& b = scene.CreateObject("b").AddComponent<MeshRenderer>();
  a.SetMaterials({paint});
  b.SetMaterials({paint});
  a.material()->mainTextureOffset = {0, 0.5f};
  EXPECT_EQ(b.material()->mainTextureOffset, (Vec2{0, 0.5f})) << "shared";
  // Replaces a's pointer with a copy of the material, so the colour change below no longer reaches
  // b.
  Material* own = a.MakeMaterialUnique();
  own->SetColor(Color::Red());
  EXPECT_EQ(b.material()->color(), Color::Hex(0x0000ff));
  EXPECT_EQ(a.material()->color(), Color::Red());
  // The renderer has one material so far; setting slot 1 extends the list to two.
  b.SetMaterial(1, paint);
  EXPECT_EQ(b.materials().size(), 2u);
}

TEST(RenderWorld, ListsWhatIsShownAndBatchesEqualMeshAndMaterial) {
  Scene scene;
  RenderWorld& world = scene.render();
  MaterialPtr red = Material::Create("red", Color::Red());
  MaterialPtr glass = Material::Create("glass");
  glass->transparent = true;
  // This mesh has two submeshes, faces and edges, which take the first and second material of the
  // renderer.
  Mesh block = Mesh::BevelledBox({1.8f, 1, 1.8f}, 0.1f);
  std::vector<SceneObject*> blocks;
  for (int i = 0; i < 4; ++i) {
    SceneObject& o = scene.CreateObject("block");
    o.transform().SetPosition({static_cast<float>(i), 0, 10});
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = block;
    // Alternate detail materials so batches must be regrouped, not just taken in order.
    r.SetMaterials({red, i % 2 ? glass : red});
    blocks.push_back(&o);
  }
  auto& tank = scene.CreateObject("tank").AddComponent<MeshRenderer>();
  tank.mesh = Mesh::Box({1, 1, 1});
  tank.SetMaterials({red, glass});  // one submesh: the second material is not drawn
  scene.CreateObject("sun").AddComponent<Light>().type = LightType::Directional;
  scene.CreateObject("life").AddComponent<WorldText>().text = "20";

  EXPECT_EQ(world.renderers().size(), 5u);
  EXPECT_EQ(world.lights().size(), 1u);
  EXPECT_EQ(world.worldTexts().size(), 1u);

  std::vector<RenderInstance> inst;
  world.CollectInstances(inst);
  // Four blocks x 2 submeshes + 1 for the tank = 9.
  ASSERT_EQ(inst.size(), 9u) << "two submeshes per block, one for the box";
  // Counts changes between neighbours, so a batch split into two runs would be counted twice.
  // Starting at 1 accounts for the first instance.
  int batches = 1;
  bool seenTransparent = false;
  for (size_t i = 1; i < inst.size(); ++i) {
    if (!RenderInstance::SameBatch(inst[i - 1], inst[i])) ++batches;
    if (inst[i - 1].material->transparent) seenTransparent = true;
    EXPECT_FALSE(seenTransparent && !inst[i].material->transparent) << "opaque first";
  }
  // Box+red; block faces+red; block edges+red; block edges+glass.
  EXPECT_EQ(batches, 4);
  // Glass is the only transparent material, so with opaque entries first it must come last.
  EXPECT_EQ(inst.back().material, glass.get());

  blocks[0]->SetActive(false);
  scene.Destroy(*blocks[1]);
  tank.SetEnabled(false);
  // The destroy is applied at the end of a frame, so the list is checked only after a step.
  scene.Step(0.02f);
  EXPECT_EQ(world.renderers().size(), 2u) << "hidden, destroyed and disabled renderers leave the list";
  world.CollectInstances(inst);
  // Two of the four blocks remain, with two submeshes each.
  EXPECT_EQ(inst.size(), 4u);
  for (const auto& i : inst) EXPECT_NE(i.renderer, &tank);
}

}  // namespace
}  // namespace sl
