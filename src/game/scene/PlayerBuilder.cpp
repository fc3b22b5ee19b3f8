// Assembles the tank's play parts over the set's model (scene/SetBuilder.cpp), the bullet and
// effect templates, the object pool that holds their copies, and the sound manager's clips.
#include "game/scene/PlayerBuilder.h"

#include <filesystem>
#include <map>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorClips.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/BallMove.h"
#include "game/player/HandleParticleCollision.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RollIndicator.h"
#include "game/player/TripleAmmo.h"
#include "game/player/VulnerabilityZone.h"
#include "game/scene/AnimationContent.h"
#include "game/scene/SceneParts.h"

namespace sl {
namespace {

// Copies of one template share its materials, so a field of bullets batches into one draw.
MaterialPtr Glow(const std::string& name, Color color, bool transparent = false) {
  // The colour is both base and emission, and its alpha travels with it, so a see-through look
  // needs an alpha below 1 as well as the transparent flag.
  MaterialPtr m = Material::Create(name, color);
  m->shader = "Unlit";
  m->emission = color;
  m->transparent = transparent;
  return m;
}

// Makes one object a complete projectile: tag, body, trigger volume, mesh and movement settings.
// Player and enemy shots get the same tag, so bulletOwner is what tells them apart.
void Bullet(SceneObject& o, const MaterialPtr& look, float diameter, float speed, BulletOwner owner,
            bool follow, bool tripleShot) {
  o.SetTag("bullet");
  auto& body = o.AddComponent<PhysicsBody>();
  body.isKinematic = false;
  auto& box = o.AddComponent<BoxTrigger>();
  // The volume is half as long again along z as it is wide: a diameter of 0.45 gives 0.45 x 0.45 x
  // 0.675.
  box.size = Vec3{diameter, diameter, diameter * 1.5f};
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = Mesh::Sphere(diameter);
  r.SetMaterials({look});
  auto& b = o.AddComponent<BallMove>();
  b.bulletOwner = owner;
  b.speed = speed;
  b.follow = follow;
  b.tripleShot = tripleShot;
}

// The material is made once, here, and the lambda captures it by value, because the lambda runs
// for copies made long after this call has returned.
Prefab BulletPrefab(std::string name, Color color, float diameter, float speed, BulletOwner owner,
                    bool follow = false) {
  MaterialPtr look = Glow(name, color);
  return Prefab{name, [=](SceneObject& o) { Bullet(o, look, diameter, speed, owner, follow, false); }};
}

// An enemy shot: its volume is a bullet's, but it shows as a hot bolt twice that size in a glow,
// with a short trail of fading sparks behind it, so it reads against the blocks at any distance.
Prefab EnemyShotPrefab() {
  const Color hot = Color::Hex(0xff2d55);
  MaterialPtr core = Glow("EnemyShot", Color::Hex(0xffe0e6));
  MaterialPtr halo = Glow("EnemyShotGlow", Color::Hex(0xff2d55, 0.3f), true);
  std::vector<MaterialPtr> trail;
  // Opacity falls from the nearest spark to the farthest. The order must match the at and size
  // arrays below, which share the same index.
  for (float a : {0.6f, 0.4f, 0.22f})
    trail.push_back(Glow("EnemyShotTrail", Color(hot.r, hot.g, hot.b, a), true));
  return Prefab{"EnemyShot", [=](SceneObject& o) {
                  Bullet(o, core, 0.5f, 950, BulletOwner::ENEMY, false, false);
                  // Replaces the 0.5 sphere that Bullet set, so the core is drawn at 0.7 while the
                  // trigger volume stays 0.5 x 0.5 x 0.75.
                  o.GetComponent<MeshRenderer>()->mesh = Mesh::Sphere(0.7f);
                  SceneObject& glow = o.scene().CreateObject("Glow", &o);
                  auto& g = glow.AddComponent<MeshRenderer>();
                  g.mesh = Mesh::Sphere(1.25f);
                  g.SetMaterials({halo});
                  // Shots fly towards the tank (-z): the trail lies behind them.
                  const float at[3] = {0.7f, 1.3f, 1.85f}, size[3] = {0.7f, 0.5f, 0.34f};
                  // The first spark, 0.7 wide and centred at 0.7, starts at z 0.35, where the core
                  // ends. The second covers 1.05 to 1.55, and the last starts at 1.68, leaving a
                  // small gap.
                  for (int i = 0; i < 3; ++i) {
                    SceneObject& spark = o.scene().CreateObject("Trail_" + std::to_string(i), &o);
                    spark.transform().SetLocalPosition({0, 0, at[i]});
                    auto& s = spark.AddComponent<MeshRenderer>();
                    s.mesh = Mesh::Sphere(size[i]);
                    s.SetMaterials({trail[static_cast<size_t>(i)]});
                  }
                }};
}

// The holder has no body, volume or mesh of its own; the three children are full bullets with
// tripleShot set. One pooled copy of this template therefore brings three projectiles.
Prefab TriplePrefab() {
  MaterialPtr look = Glow("TripleBullet", Color::Hex(0x7dff6a));
  return Prefab{"TripleBullet", [look](SceneObject& holder) {
                  holder.AddComponent<TripleAmmo>();
                  const float yaw[3] = {-8, 0, 8};
                  for (int i = 0; i < 3; ++i) {
                    SceneObject& child = holder.scene().CreateObject("Triple_" + std::to_string(i), &holder);
                    // Children 0, 1 and 2 sit at x -0.5, 0 and 0.5 with yaws of -8, 0 and 8
                    // degrees, so offset and turn share a sign and the shots spread.
                    child.transform().SetLocalPosition({static_cast<float>(i - 1) * 0.5f, 0, 0});
                    child.transform().SetLocalRotation(Quat::Euler(0, yaw[i], 0));
                    Bullet(child, look, 0.4f, 950, BulletOwner::PLAYER, false, true);
                  }
                }};
}

// Sets up a one-off puff: with no steady emission, all its particles come from the burst.
// Lifetime, speed and size each range from half the given value up to it, so a life of 0.35 gives
// 0.175 to 0.35 s.
ParticleEffect& Burst(SceneObject& o, Color color, int count, float speed, float size, float life) {
  auto& fx = o.AddComponent<ParticleEffect>();
  fx.looping = false;
  // Right for pooled copies, which should burst by themselves; Effect turns it off again for the
  // ones built into the tank.
  fx.playOnAwake = true;
  fx.duration = life;
  fx.emissionRate = 0;
  fx.burstCount = count;
  fx.startLifetime = {life * 0.5f, life};
  fx.startSpeed = {speed * 0.5f, speed};
  fx.startSize = {size * 0.5f, size};
  fx.startColor = color;
  fx.shape = ParticleEffect::Shape::Sphere;
  fx.shapeRadius = 0.3f;
  fx.worldSpace = true;
  return fx;
}

Prefab BurstPrefab(std::string name, Color color, int count, float speed, float size, float life) {
  return Prefab{name, [=](SceneObject& o) { Burst(o, color, count, speed, size, life); }};
}

Prefab HologramPrefab() {
  MaterialPtr look = Glow("Hologram", Color::Hex(0x35e8ff, 0.4f), true);
  return Prefab{"Hologram", [look](SceneObject& o) {
                  auto& r = o.AddComponent<MeshRenderer>();
                  // Same size and bevel as the hull in BuildTank, so the two should change
                  // together.
                  r.mesh = Mesh::BevelledBox({2.0f, 0.8f, 2.6f}, 0.15f);
                  r.SetMaterials({look, look});
                }};
}

// Builds a burst straight into the scene under its parent instead of as a template. It stays
// silent until something plays it.
ParticleEffect& Effect(Scene& scene, SceneObject& parent, const std::string& name, Vec3 at, Color color,
                       int burst, float speed, float size, float life) {
  SceneObject& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  ParticleEffect& fx = Burst(o, color, burst, speed, size, life);
  // Must follow Burst, which sets this flag to true.
  fx.playOnAwake = false;
  return fx;
}

/// A stream down the track from the muzzle that burns the blocks its particles touch.
SceneObject& Stream(Scene& scene, SceneObject& muzzle, const std::string& name, Color color, float speed,
                    float size, float cone, bool stopsAtBlock) {
  SceneObject& o = scene.CreateObject(name, &muzzle);
  auto& fx = o.AddComponent<ParticleEffect>();
  fx.looping = true;
  fx.playOnAwake = true;
  fx.emissionRate = 60;
  // Lifetime and speed together bound the reach: the flame, at up to 16 units/s for 0.8 s, gets
  // about 12.8 units, and the laser at 60 about 48.
  fx.startLifetime = {0.6f, 0.8f};
  fx.startSpeed = {speed * 0.9f, speed};
  fx.startSize = {size * 0.6f, size};
  fx.startColor = color;
  fx.coneAngle = cone;
  fx.shapeRadius = 0.1f;
  fx.worldSpace = true;
  // Above what the stream can have alive: 60 a second for at most 0.8 s is 48 particles. Raising
  // the rate or lifetime much further would run into this cap.
  fx.maxParticles = 80;
  fx.collision = true;
  fx.collisionTag = "block";
  // The laser passes true, so a particle ends at the first block it meets; the flame passes false,
  // so its particles carry on after a touch.
  fx.killOnCollision = stopsAtBlock;
  o.AddComponent<HandleParticleCollision>();
  // Built switched off, since playOnAwake is set and the stream should not run until its power is
  // activated.
  o.SetActive(false);
  return o;
}

}  // namespace

// The first caller builds the templates and their materials; later calls return the same set. The
// locals must stay static because PlayerTemplates holds references to them, and the pool and the
// tank keep their addresses.
const PlayerTemplates& GetPlayerTemplates() {
  static const Prefab standard =
      BulletPrefab("StandardBullet", Color::Hex(0xffe14a), 0.45f, 950, BulletOwner::PLAYER);
  // Three times the standard speed, with the smallest volume of the player's bullets.
  static const Prefab fast =
      BulletPrefab("FastBullet", Color::Hex(0x4af2ff), 0.3f, 2850, BulletOwner::PLAYER);
  static const Prefab explosive =
      BulletPrefab("ExplosiveBullet", Color::Hex(0xff7a2f), 0.7f, 950, BulletOwner::PLAYER);
  static const Prefab follow =
      BulletPrefab("FollowBullet", Color::Hex(0xff4af0), 0.45f, 950, BulletOwner::PLAYER, true);
  static const Prefab triple = TriplePrefab();
  static const Prefab enemyShot = EnemyShotPrefab();
  static const Prefab hit = BurstPrefab("HitEffect", Color::Hex(0xfff3a0), 8, 6, 0.3f, 0.35f);
  static const Prefab explosion = BurstPrefab("ExplosionEffect", Color::Hex(0xff8a3d), 24, 9, 0.7f, 0.8f);
  static const Prefab blast = BurstPrefab("BulletExplosiveEffect", Color::Hex(0xffb02e), 30, 12, 0.9f, 0.6f);
  static const Prefab hologram = HologramPrefab();
  // Filled by position, and the fields all have the same type, so a swapped pair would still
  // compile. Keep this order equal to the one in PlayerTemplates.
  static const PlayerTemplates t{standard,  fast, explosive, follow, triple,
                                 enemyShot, hit,  explosion, blast,  hologram};
  return t;
}

// Assigns the whole item list, so builders that append their own templates, as BuildPowerUps does,
// must run after this one.
void BuildPool(SceneParts& p) {
  const PlayerTemplates& t = GetPlayerTemplates();
  // Worked through, 19 shots/s for 5 s is 95 live bullets against 110 copies, and 60/s is 300
  // against 320. Each triple copy holds three bullets, so 110 of them make 330.
  p.pool = &p.scene.CreateObject("PoolingManager").AddComponent<PoolingManager>();
  // Sizes above peak use, so that play seldom makes a copy: a bullet lives up to 5 s.
  // Peak rates: 19 shots/s at the 0.1 s delay, 60/s with the fast shot (one a frame).
  p.pool->poolItems = {
      {&t.standardBullet, 110, true}, {&t.fastBullet, 320, true},     {&t.explosiveBullet, 50, true},
      {&t.followBullet, 110, true},   {&t.tripleBullet, 110, true},   {&t.enemyShot, 80, true},
      {&t.hitEffect, 160, true},      {&t.explosionEffect, 80, true}, {&t.bulletExplosiveEffect, 40, true},
      {&t.hologram, 4, true},
  };
}

void BuildSounds(SceneParts& p) {
  // The interface builder makes the sound manager its buttons click through; fill that one.
  p.sound = p.ui.soundManager;
  // Without an interface there is no manager yet, so one is made here, and p.sound is set for
  // later builders either way.
  if (!p.sound) p.sound = &p.scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  auto& source = p.sound->gameObject().AddComponent<AudioSource>();
  source.playOnAwake = false;
  p.sound->sfxSource = &source;
  SoundManager& s = *p.sound;
  // The power_up clip is not set here; BuildPowerUps logs an error if it is still absent by then.
  s.button_click = MakeClip("button_click", 0.05f);
  s.level_up = MakeClip("level_up", 0.8f);
  s.gameOver = MakeClip("gameOver", 1.5f);
  s.shieldUp = MakeClip("shieldUp", 0.5f);
  s.shieldDown = MakeClip("shieldDown", 0.6f);
  s.flamethrowerStart = MakeClip("flamethrowerStart", 0.5f);
  s.laserStart = MakeClip("laserStart", 0.8f);
  s.flamethrowerMiddle = MakeClip("flamethrowerMiddle", 1.0f);
  s.shoot = MakeClip("shoot", 0.15f);
  s.hit = MakeClip("hit", 0.1f);
  s.enemy_explosion = MakeClip("enemy_explosion", 0.5f);
}

// Needs tankObject and tank to be set, as both are dereferenced unchecked, and the set to be
// built, since the model, muzzle and lights come from it.
void BuildTankParts(SceneParts& p) {
  Scene& scene = p.scene;
  SceneObject& tank = *p.tankObject;
  PlayerMovement& m = *p.tank;
  const PlayerTemplates& t = GetPlayerTemplates();

  auto& body = tank.AddComponent<PhysicsBody>();
  body.isKinematic = true;  // tweens move it; it never drifts by velocity
  auto& box = tank.AddComponent<BoxTrigger>();
  // Narrower than the model: the treads reach x 1.35 on each side and the volume only 0.9, so the
  // outer 0.45 does not count as contact.
  box.size = {1.8f, 1.4f, 2.6f};
  m.boxTrigger = &box;
  m.rb = &body;
  auto& engine = tank.AddComponent<AudioSource>();
  engine.clip = MakeClip("tank_engine", 2.0f);
  engine.loop = true;
  engine.playOnAwake = true;
  // The blink and the turning tilt play on the model, so they never fight the tank's own spins.
  if (p.set.model) {
    m.anim = &p.set.model->AddComponent<Animator>();
    m.anim->clips = &GameAnimationClips(scene.storage());
  }

  // These are the same addresses BuildPool registers, which lets the pool find its copies when the
  // tank asks for a template.
  m.standardBullet = &t.standardBullet;
  m.tripleBullet = &t.tripleBullet;
  m.followBullet = &t.followBullet;
  m.fastBullet = &t.fastBullet;
  m.explosiveBullet = &t.explosiveBullet;
  m.hologram = &t.hologram;
  m.bulletExplosiveEffect = &t.bulletExplosiveEffect;

  // Plain copies of the set's pointers: a piece the set lacks stays null here.
  m.model = p.set.model;
  m.spawnPoint = p.set.muzzle;
  m.muzzleFlash = p.set.muzzleFlash;
  m.smoke = p.set.smoke;
  m.shieldField = p.set.shieldField;
  m.rollLight = p.set.rollLight;
  if (m.rollLight) m.rollLight->AddComponent<RollIndicator>();
  m.degrees = 360;

  // Both streams and the power sound hang on the muzzle; without one, these three fields are left
  // untouched.
  if (p.set.muzzle) {
    m.flamethrower =
        &Stream(scene, *p.set.muzzle, "Flamethrower", Color::Hex(0xff6a1f, 0.85f), 16, 1.2f, 12, false);
    m.laser = &Stream(scene, *p.set.muzzle, "Laser", Color::Hex(0xff2bd6, 0.95f), 60, 0.35f, 0.5f, true);
    // A source apart from the engine's, which is taken up by its looping clip.
    auto& powerSound = p.set.muzzle->AddComponent<AudioSource>();
    powerSound.playOnAwake = false;
    m.powerUpAudioSource = &powerSound;
  }
  // The numbers are count, speed, size and life: 40 particles at 5 to 10 units/s, 0.5 to 1 in
  // size, lasting 0.6 to 1.2 s.
  m.explosionFx = &Effect(scene, tank, "ExplosionFx", {0, 0.5f, 0}, Color::Hex(0xff7a2f), 40, 10, 1.0f, 1.2f);
  m.shieldExplosion =
      &Effect(scene, tank, "ShieldExplosion", {0, 0.5f, 0}, Color::Hex(0x35e8ff), 36, 12, 0.5f, 0.6f);
  m.teleportEffect =
      &Effect(scene, tank, "TeleportEffect", {0, 0.5f, 0}, Color::Hex(0xb98aff), 30, 6, 0.6f, 0.5f);
  m.spinWind = &Effect(scene, tank, "SpinWind", {0, 0.3f, 0}, Color(0.8f, 0.9f, 1, 0.6f), 24, 5, 0.4f, 0.5f);

  // A root object rather than a child of the tank, so the zone stays in place while the tank
  // moves.
  SceneObject& zone = scene.CreateObject("VulnerabilityZone");
  zone.transform().SetPosition(PlayerPoses::kZoneCenter);
  auto& zoneBox = zone.AddComponent<BoxTrigger>();
  // Centred at z -2 and 70 long, the zone runs from z -37 to 33, so 33 is the far edge blocks
  // cross. In x it spans -7 to 7, one unit past the track on each side.
  zoneBox.size = PlayerPoses::kZoneSize;
  zone.AddComponent<VulnerabilityZone>();
}

}  // namespace sl
