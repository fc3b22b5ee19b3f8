/*
 * Builds the visible stage: the camera on its rig, the scrolling layers with the track and lights,
 * and the tank's model. BuildSet runs one helper for each of these between the scene's BeginLoad
 * and EndLoad. The helpers create scene objects and record the ones others need in a SetObjects,
 * which is returned by value. Later builders attach behaviour to those pointers, such as the
 * weapon streams on the muzzle.
 */
#include "game/scene/SetBuilder.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sl {

namespace {

// Quads face -z; this turns one to lie flat, facing up, with its v axis down the track (+z).
const Quat kFlat = Quat::Euler(90, 0, 0);

MaterialPtr Mat(const std::string& name, const std::string& shader, Color color,
                const std::string& texture = "", Vec2 tiling = {1, 1}, bool transparent = false,
                Color emission = Color::Black()) {
  MaterialPtr m = Material::Create(name, color);
  m->shader = shader;
  m->mainTexture = texture;
  m->mainTextureScale = tiling;
  m->transparent = transparent;
  m->emission = emission;
  return m;
}

// The pose is relative to the parent; with a null parent it is the world pose.
SceneObject& Object(Scene& scene, const std::string& name, SceneObject* parent, Vec3 localPosition,
                    Quat localRotation = {}) {
  SceneObject& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(localPosition);
  o.transform().SetLocalRotation(localRotation);
  return o;
}

MeshRenderer& Renderer(SceneObject& o, Mesh mesh, std::vector<MaterialPtr> materials) {
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.SetMaterials(std::move(materials));
  return r;
}

/// One background layer: a big sheet that scrolls its texture (the game's scroller does that).
SceneObject& Layer(Scene& scene, SetObjects& set, int index, Vec3 position, Quat rotation, Vec2 size,
                   MaterialPtr material) {
  SceneObject& o = Object(scene, "BGLayer_" + std::to_string(index), nullptr, position, rotation);
  o.SetTag("BGLayer_" + std::to_string(index));
  Renderer(o, Mesh::Quad(size.x, size.y), {std::move(material)});
  // The index is not checked, so bgLayers needs a slot for each index used below, 0 to 6.
  set.bgLayers[index] = &o;
  return o;
}

// The rig holds the play pose and the camera sits at its origin, so shakes and breathing can
// offset the camera without losing that pose.
void BuildCamera(Scene& scene, SetObjects& set) {
  SceneObject& rig =
      Object(scene, "CameraRig", nullptr, SetPoses::kPlayPosition, Quat::Euler(SetPoses::kPlayRotation));
  SceneObject& cam = Object(scene, "Main Camera", &rig, {0, 0, 0});
  cam.SetTag("MainCamera");
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = SetPoses::kPlayFieldOfView;
  camera.fitAspect = SetPoses::kFitAspect;
  camera.nearClipPlane = 0.3f;
  // The backdrop at z 420 and the stars at 410 must stay within this distance or they would be
  // clipped away.
  camera.farClipPlane = 1000;
  set.cameraRig = &rig;
  set.mainCamera = &camera;
}

void BuildWorld(Scene& scene, SetObjects& set) {
  // Far backdrop: the stage's colour at the bottom fading to the next stage's at the top.
  MaterialPtr sky = Mat("Backdrop", "VerticalGradient", Color::Hex(0x7a1fa0), "nebula", {2, 1});
  sky->SetColor("_Color1", Color::Hex(0x070a33));
  SceneObject& bg = Layer(scene, set, 0, {0, 40, 420}, {}, {1500, 330}, sky);
  set.background = bg.GetComponent<MeshRenderer>();
  Layer(scene, set, 1, {0, 60, 410}, {}, {1500, 300},
        Mat("Stars", "Unlit", Color(1, 1, 1, 0.9f), "stars", {5, 2}, true));
  // Neon floors below the track, nearer ones scrolling faster.
  Layer(scene, set, 2, {0, -14, 200}, kFlat, {900, 520},
        Mat("FarGrid", "Unlit", Color::Hex(0xff2fd0, 0.55f), "grid", {45, 26}, true));
  // Tiling follows the sheet's size: 70 / 7 and 360 / 36 both give 10 units, so the cells are
  // square. Resize one and the other must follow. The far grid does the same with 20 units.
  Layer(scene, set, 3, {0, -5, 120}, kFlat, {70, 360},
        Mat("NearGrid", "Unlit", Color::Hex(0x22d3ff, 0.35f), "grid", {7, 36}, true));
  Layer(scene, set, 4, {0, -1.2f, 80}, kFlat, {44, 280},
        Mat("LightStrips", "Unlit", Color::Hex(0x7a5cff, 0.8f), "rails", {8, 12}, true));
  // The floors are stacked at distinct heights, from -14 up to -0.05 with the track at 0. Sheets
  // at equal height would flicker against each other.
  Layer(scene, set, 5, {0, -0.6f, 80}, kFlat, {30, 280},
        Mat("Motes", "Unlit", Color(1, 1, 1, 0.5f), "dust", {4, 24}, true));
  // Speed lines along the track's edges, just below its surface.
  Layer(scene, set, 6, {0, -0.05f, 60}, kFlat, {13.2f, 240},
        Mat("EdgeGlow", "Unlit", Color::Hex(0x00f0ff, 0.9f), "grid", {1, 30}, true));

  // The track: six lanes of two units, x = -6 .. 6, from behind the tank far down the field.
  SceneObject& track = Object(scene, "Track", nullptr, {0, 0, 60}, kFlat);
  track.SetTag("Track");
  // Lying flat, the quad's height runs along z: 240 units centred on 60 cover z -60 to 180. With
  // 30 repeats, one texture tile is 8 units long.
  Renderer(track, Mesh::Quad(12, 240),
           {Mat("Road", "Standard", Color::Hex(0x5a64a8), "track", {1, 30}, false, Color::Hex(0x06040f))});
  set.track = &track;

  // For a directional light only the rotation shapes the lighting; the position has no effect on
  // it.
  SceneObject& sun = Object(scene, "Directional Light", nullptr, {0, 30, 0}, Quat::Euler(50, -30, 0));
  auto& key = sun.AddComponent<Light>();
  key.type = LightType::Directional;
  key.color = Color::Hex(0xd8d0ff);
  key.intensity = 0.9f;
  SceneObject& glow = Object(scene, "Field Glow", nullptr, {0, 6, 20});
  auto& fill = glow.AddComponent<Light>();
  fill.color = Color::Hex(0xff3fd8);
  fill.intensity = 1.2f;
  fill.range = 40;
}

// A tank passed in keeps its own position and tag; only a null one is replaced by a new object
// tagged "Player".
void BuildTank(Scene& scene, SetObjects& set, SceneObject* tank) {
  if (!tank) {
    tank = &Object(scene, "Tank", nullptr, SetPoses::kTankPosition);
    tank->SetTag("Player");
  }
  set.tank = tank;
  // The body parts hang on this node, so it can be tilted or blinked apart from the tank. Smoke
  // and shield attach to the tank itself and do not follow the model's motion.
  SceneObject& model = Object(scene, "Model", tank, {0, 0, 0});
  set.model = &model;
  MaterialPtr trim =
      Mat("TankTrim", "Standard", Color::Hex(0x9ff6ff), "", {1, 1}, false, Color::Hex(0x1a8fa6));
  MaterialPtr dark = Mat("TankTread", "Standard", Color::Hex(0x1c1d2b), "panel");

  SceneObject& hull = Object(scene, "Hull", &model, {0, 0, 0});
  // Must come before the turret, which takes its paint from this renderer. Both then share one
  // material object, so a change to that object shows on both.
  set.paint = &Renderer(hull, Mesh::BevelledBox({2.0f, 0.8f, 2.6f}, 0.15f),
                        {Mat("Paint_BLUE", "Standard", Color::Hex(0x2f7bff)), trim});
  // Runs for -1 and 1 only. Each tread is centred at 1.1 and spans 0.85 to 1.35, sinking 0.15 into
  // the hull's side.
  for (int side = -1; side <= 1; side += 2) {
    SceneObject& tread = Object(scene, side < 0 ? "TreadLeft" : "TreadRight", &model,
                                {1.1f * static_cast<float>(side), -0.15f, 0});
    Renderer(tread, Mesh::BevelledBox({0.5f, 0.6f, 2.9f}, 0.2f), {dark, dark});
  }
  SceneObject& turret = Object(scene, "Turret", &model, {0, 0.62f, -0.15f});
  set.turret =
      &Renderer(turret, Mesh::BevelledBox({1.25f, 0.55f, 1.3f}, 0.15f), {set.paint->sharedMaterial(), trim});
  // The quarter turn about x lays the cylinder's axis along z. Its 1.5 length then spans z 0.45 to
  // 1.95, just short of the muzzle at 2.0.
  SceneObject& barrel = Object(scene, "Barrel", &turret, {0, 0.02f, 1.2f}, Quat::Euler(90, 0, 0));
  Renderer(barrel, Mesh::Cylinder(0.28f, 1.5f), {trim});

  // A child of the turret, so it turns with it. Relative to the model it lies at y 0.64 and z
  // 1.85.
  SceneObject& muzzle = Object(scene, "Muzzle", &turret, {0, 0.02f, 2.0f});
  set.muzzle = &muzzle;
  auto& flash = muzzle.AddComponent<ParticleEffect>();
  flash.playOnAwake = false;
  flash.looping = false;
  flash.duration = 0.1f;
  flash.emissionRate = 0;
  flash.burstCount = 10;
  flash.startLifetime = {0.08f, 0.15f};
  flash.startSpeed = {3, 7};
  flash.startSize = {0.25f, 0.6f};
  flash.startColor = Color::Hex(0xffd25a);
  flash.coneAngle = 30;
  flash.shapeRadius = 0.1f;
  set.muzzleFlash = &flash;

  // The yaw of 180 points the exhaust backwards. World space leaves the puffs behind as the tank
  // moves, and 14 a second for at most 1.1 s keeps about 15 alive.
  SceneObject& smoke = Object(scene, "Smoke", tank, {0, 0.3f, -1.5f}, Quat::Euler(-25, 180, 0));
  auto& exhaust = smoke.AddComponent<ParticleEffect>();
  exhaust.emissionRate = 14;
  exhaust.startLifetime = {0.6f, 1.1f};
  exhaust.startSpeed = {1, 2.5f};
  exhaust.startSize = {0.3f, 0.7f};
  exhaust.startColor = Color(0.55f, 0.5f, 0.75f, 0.35f);
  exhaust.coneAngle = 18;
  exhaust.shapeRadius = 0.2f;
  exhaust.worldSpace = true;
  set.smoke = &smoke;

  SceneObject& shield = Object(scene, "ShieldField", tank, {0, 0.3f, 0});
  Renderer(shield, Mesh::Sphere(3.6f),
           {Mat("Shield", "Unlit", Color::Hex(0x35e8ff, 0.35f), "hexes", {4, 2}, true)});
  // Hidden from the start; the tank gets the object through shieldField and can switch it on.
  shield.SetActive(false);
  set.shieldField = &shield;

  SceneObject& roll = Object(scene, "RollLight", &model, {0, 1.05f, -0.5f});
  Renderer(roll, Mesh::Sphere(0.28f),
           {Mat("RollReady", "Unlit", Color::Hex(0x5dff8a), "", {1, 1}, false, Color::Hex(0x5dff8a))});
  auto& lamp = roll.AddComponent<Light>();
  lamp.color = Color::Hex(0x5dff8a);
  lamp.intensity = 2;
  lamp.range = 4;
  set.rollLight = &roll;
}

}  // namespace

// The pointers in the result refer to objects the scene created, so they are usable only while
// those objects exist. EndLoad must be reached on each path, so an early return here would leave
// the load open.
SetObjects BuildSet(Scene& scene, SceneObject* tank) {
  SetObjects set;
  scene.BeginLoad();
  BuildCamera(scene, set);
  BuildWorld(scene, set);
  BuildTank(scene, set, tank);
  scene.EndLoad();
  return set;
}

}  // namespace sl
