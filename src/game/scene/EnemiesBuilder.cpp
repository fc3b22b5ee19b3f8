/*
 * Describes how packs and the finish flag are built and connects them to the spawner and the pool.
 * The two prefabs hold building functions; the pack's one lays out a grid of 36 blocks, each
 * carrying all its possible looks, labels and effects from the start. Materials and shot and hit
 * templates are shared between blocks by pointer, so changing one changes it for every block that
 * uses it. BuildEnemies expects the scene's other parts to exist already and skips the stages,
 * spawner or pool if absent.
 */
#include "game/scene/EnemiesBuilder.h"

#include <memory>
#include <string>

#include "engine/physics/BoxTrigger.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyBlock.h"
#include "game/enemies/FieldLabels.h"
#include "game/enemies/PackLabels.h"
#include "game/enemies/PackObject.h"
#include "game/enemies/PoolingManager.h"
#include "game/enemies/SpawnWaves.h"
#include "game/scene/PlayerBuilder.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/EndFlag.h"
#include "game/stages/StagesData.h"

namespace sl {
namespace {

// Each call makes a new material even for a repeated name, so sharing depends on callers keeping
// the returned pointer.
MaterialPtr Mat(const std::string& name, Color color, Color emission = Color::Black(),
                const char* shader = "Standard") {
  MaterialPtr m = Material::Create(name, color);
  m->shader = shader;
  m->emission = emission;
  return m;
}

/// Materials shared by every block of every pack, so a full field draws in a few batches.
struct BlockMaterials {
  MaterialPtr basic = Mat("BlockBasic", Color::Hex(0x3a7bff), Color::Hex(0x0a1a40));
  MaterialPtr basicPlus = Mat("BlockBasicPlus", Color::Hex(0x8a4dff), Color::Hex(0x1a0a40));
  MaterialPtr moving = Mat("BlockMove", Color::Hex(0x18d6c0), Color::Hex(0x053a34));
  MaterialPtr shooting = Mat("BlockShot", Color::Hex(0xff5a3c), Color::Hex(0x40100a));
  MaterialPtr moveShot = Mat("BlockShotMove", Color::Hex(0xff3ca8), Color::Hex(0x400a2a));
  MaterialPtr trim = Mat("BlockTrim", Color::Hex(0xe8f4ff), Color::Hex(0x404a60));
  MaterialPtr flash = Mat("BlockFlash", Color::White(), Color::White(), "Unlit");
  // One accent per ten stages: the basic blocks change colour as the stages go on.
  std::vector<MaterialPtr> basicTiers, basicPlusTiers;
  MaterialPtr flag = Mat("Flag", Color::Hex(0xffffff), Color::Hex(0x303030));
  MaterialPtr flagCloth = Mat("FlagCloth", Color::Hex(0x39ff88), Color::Hex(0x0a4020));

  BlockMaterials() {
    static constexpr uint32_t kTierColors[10] = {0x9ff6ff, 0x5dff8a, 0xffd25a, 0xff8a3c, 0xff3c5a,
                                                 0xff3ca8, 0xc05aff, 0x5a7bff, 0x3cf0ff, 0xffffff};
    // One index fills both lists, so tier i has the same base colour in each; the plus blocks
    // differ by a stronger glow, 0.6 of the way from black to the colour instead of 0.4.
    for (int i = 0; i < 10; ++i) {
      const Color c = Color::Hex(kTierColors[i]);
      basicTiers.push_back(Mat("BasicTier" + std::to_string(i), c, Color::Lerp(Color::Black(), c, 0.4f)));
      basicPlusTiers.push_back(
          Mat("BasicPlusTier" + std::to_string(i), c, Color::Lerp(Color::Black(), c, 0.6f)));
    }
  }
};

// Built on the first call and kept for the rest of the program, so packs created later reuse the
// same materials.
const BlockMaterials& Materials() {
  static const BlockMaterials m;
  return m;
}

SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 local = {}) {
  SceneObject& o = parent.scene().CreateObject(name, &parent);
  o.transform().SetLocalPosition(local);
  return o;
}

// Adds one appearance of a block, switched off. The material order matters: body first, accent
// second. A block gets five of these, and none shows until one is activated.
SceneObject& Look(SceneObject& block, const char* name, const MaterialPtr& body, const MaterialPtr& accent) {
  SceneObject& look = Child(block, name);
  auto& r = look.AddComponent<MeshRenderer>();
  r.mesh = Mesh::BevelledBox({1.7f, 1.7f, 1.7f}, 0.18f);
  r.SetMaterials({body, accent});
  look.SetActive(false);
  return look;
}

// Sets up a one-shot effect: with the emission rate at zero, all particles come from the burst.
// Lifetime, speed and size each range from half the given value to the full one, so a lifetime of
// 0.15 gives particles lasting 0.075 to 0.15, and the duration covers the longest.
ParticleEffect& Burst(SceneObject& o, Color color, int count, float speed, float size, float lifetime) {
  auto& fx = o.AddComponent<ParticleEffect>();
  fx.looping = false;
  fx.duration = lifetime;
  fx.emissionRate = 0;
  fx.burstCount = count;
  fx.startLifetime = {lifetime * 0.5f, lifetime};
  fx.startSpeed = {speed * 0.5f, speed};
  fx.startSize = {size * 0.5f, size};
  fx.startColor = color;
  fx.shape = ParticleEffect::Shape::Sphere;
  fx.shapeRadius = 0.3f;
  return fx;
}

/// One block of a pack, on cell (row, column).
void BuildBlock(SceneObject& pack, PackObject& packObject, int row, int column) {
  const BlockMaterials& m = Materials();
  const PlayerTemplates& shared = GetPlayerTemplates();
  // Columns are 2 apart and centred on the pack: column 0 sits at x -5 and column 5 at x 5. Rows
  // are 2.5 apart, so row 5 is at z 12.5. With blocks 1.7 wide, that leaves gaps of 0.3 between
  // columns and 0.8 between rows.
  SceneObject& o = Child(pack, "Block_" + std::to_string(row) + "_" + std::to_string(column),
                         {-5.0f + 2.0f * static_cast<float>(column), 0.9f, 2.5f * static_cast<float>(row)});
  o.SetTag("block");
  auto& box = o.AddComponent<BoxTrigger>();
  // Same size as the mesh in Look, so what is hit matches what is seen; change both together.
  box.size = {1.7f, 1.7f, 1.7f};
  auto& b = o.AddComponent<EnemyBlock>();
  b.basicEnemy = &Look(o, "basicEnemy", m.basic, m.trim);
  b.basicPlusEnemy = &Look(o, "basicPlusEnemy", m.basicPlus, m.trim);
  b.moveEnemy = &Look(o, "moveEnemy", m.moving, m.trim);
  b.shotEnemy = &Look(o, "shotEnemy", m.shooting, m.trim);
  b.moveShotEnemy = &Look(o, "moveShotEnemy", m.moveShot, m.trim);
  b.basic_type_mat_array = m.basicTiers;
  b.basic_plus_type__mat_array = m.basicPlusTiers;
  b.flashMaterial = m.flash;

  // On the block's front face, in its plane, so a nearer block hides it as it hides the face.
  SceneObject& label = Child(o, "display", {0, 0.05f, -0.87f});
  auto& text = label.AddComponent<WorldText>();
  text.fontSize = 0.95f;
  text.bold = true;
  // Keeps the number flat against the block. It sits at z -0.87, just 0.02 beyond the face at
  // -0.85 (half of 1.7), so turning it would push part of it into the block.
  text.faceCamera = false;
  text.shadow = true;
  text.minScreenHeight = FieldLabels::kLeast;  // 16 pixels on a 540-pixel-wide phone, at the spawner too
  text.maxWidth = 1.6f;  // its face's width less a sliver: a clear gap to the next column's number
  text.text = "1";
  b.display = &text;

  SceneObject& bar = Child(o, "lifebar", {0, 2.3f, 0});
  auto& lifebar = bar.AddComponent<WorldBar>();
  lifebar.size = {1.6f, 0.22f};
  lifebar.fillColor = b.fullColor;
  b.lifebar = &lifebar;

  SceneObject& muzzle = Child(o, "spawnPoint", {0, 0, -1.1f});
  // The muzzle is at z -1.1, 0.25 in front of the face, so shots start outside the block's own
  // trigger box.
  b.spawnPoint = &muzzle;
  b.muzzleFlash = &Burst(muzzle, Color::Hex(0xff8a3c), 6, 4, 0.4f, 0.15f);
  // The muzzle object stays active, so the flash must be told not to play by itself; the critical
  // effect below is held back by its inactive object instead.
  b.muzzleFlash->playOnAwake = false;
  // These point at the templates shared with the player's side; the block does not own them.
  b.enemyShotPrefab = &shared.enemyShot;
  b.hitParticles = &shared.hitEffect;
  b.explosionParticles = &shared.explosionEffect;

  SceneObject& infected = Child(o, "infectedVFX", {0, 0.5f, 0});
  auto& spores = infected.AddComponent<ParticleEffect>();
  spores.emissionRate = 12;
  spores.startLifetime = {0.5f, 0.9f};
  spores.startSpeed = {0.5f, 1.5f};
  spores.startSize = {0.2f, 0.4f};
  spores.startColor = Color::Hex(0x7dff3c, 0.8f);
  spores.shape = ParticleEffect::Shape::Sphere;
  infected.SetActive(false);
  b.infectedVFX = &infected;

  SceneObject& critical = Child(o, "criticalHittedVFX", {0, 0.5f, 0});
  Burst(critical, Color::Hex(0xffe14d), 14, 6, 0.35f, 0.4f);
  critical.SetActive(false);
  b.criticalHittedVFX = &critical;

  // Registers the block in its grid cell, which is how the pack reaches it; row and column must
  // stay within the pack's grid.
  packObject.row[static_cast<size_t>(row)].column[static_cast<size_t>(column)].block = &b;
}

// The prefabs are static because the spawner and pool keep their addresses. Repeated calls return
// the same templates.
const EnemyTemplates& MakeTemplates() {
  static const Prefab pack{"Pack", [](SceneObject& root) {
                             root.SetTag("pack");
                             // Kinematic, so the pack is moved by code and not by forces or
                             // gravity.
                             root.AddComponent<PhysicsBody>().isKinematic = true;
                             auto& p = root.AddComponent<PackObject>();
                             for (int r = 0; r < 6; ++r)
                               for (int c = 0; c < 6; ++c) BuildBlock(root, p, r, c);
                             root.AddComponent<PackLabels>().pack = &p;
                           }};
  static const Prefab flag{"FinishFlag", [](SceneObject& root) {
                             root.AddComponent<EndFlag>();
                             auto& box = root.AddComponent<BoxTrigger>();
                             box.center = {0, 2, 0};
                             // Centred at height 2, the box spans y 0 to 4 and x -6 to 6, slightly
                             // wider than a pack, whose outer blocks reach 5.85.
                             box.size = {12, 4, 1};
                             auto& r = root.AddComponent<MeshRenderer>();
                             r.mesh = Mesh::Flag(12, 5, 0.3f);
                             r.SetMaterials({Materials().flag, Materials().flagCloth});
                           }};
  static const EnemyTemplates t{&pack, &flag};
  return t;
}

}  // namespace

const EnemyTemplates& GetEnemyTemplates() { return MakeTemplates(); }

void BuildEnemies(SceneParts& p) {
  const EnemyTemplates& t = MakeTemplates();

  if (p.stages) p.stages->LoadContent();

  if (p.spawner) {
    p.spawner->transform().SetPosition({0, 0, FieldPoses::kSpawnerZ});
    p.spawner->packPrefab = t.pack;
    p.spawner->flagPrefab = t.flag;
  }
  // The pool gets the same pack pointer as the spawner, so both refer to one template.
  if (p.pool) p.pool->poolItems.push_back({t.pack, EnemyPoolSizes::kPacks, false});
  // After the camera in creation order, so it lays out the numbers where the camera ends the frame.
  p.scene.CreateObject("FieldLabels").AddComponent<FieldLabels>();

  screens::FillCombo(p);
}

}  // namespace sl
