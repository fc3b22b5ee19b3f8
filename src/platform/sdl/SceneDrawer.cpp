#include "platform/sdl/SceneDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldSprite.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"

namespace sl::sdl {

namespace {
Mat4 Scale(Vec3 s) {
  Mat4 m;
  m.at(0, 0) = s.x;
  m.at(1, 1) = s.y;
  m.at(2, 2) = s.z;
  return m;
}
Mat4 Translate(Vec3 t) {
  Mat4 m;
  m.at(0, 3) = t.x;
  m.at(1, 3) = t.y;
  m.at(2, 3) = t.z;
  return m;
}
ShadeMode ModeOf(const std::string& shader) {
  if (shader == "VerticalGradient") return ShadeMode::Gradient;
  if (shader == "Unlit") return ShadeMode::Unlit;
  return ShadeMode::Lit;
}
// Below this many pixels across, a sphere is drawn with the small sphere's facets.
constexpr float kSmallSpherePixels = 40;
// Below this many pixels across, a bevelled box is drawn as a plain box in its faces' material: its
// rounded edges would be a pixel or two wide, and they are most of its triangles.
constexpr float kSmallBevelPixels = 30;
/// The largest side of a mesh's box as drawn.
float Extent(const Mesh& mesh, Vec3 scale) {
  return std::max(
      {mesh.size.x * std::fabs(scale.x), mesh.size.y * std::fabs(scale.y), mesh.size.z * std::fabs(scale.z)});
}
HAlign HOf(TextAlignment a) {
  int i = static_cast<int>(a) % 3;
  return i == 0 ? HAlign::Left : i == 1 ? HAlign::Center : HAlign::Right;
}
VAlign VOf(TextAlignment a) {
  int i = static_cast<int>(a) / 3;
  return i == 0 ? VAlign::Top : i == 1 ? VAlign::Middle : VAlign::Bottom;
}
}  // namespace

CameraView SceneDrawer::MainCamera() const {
  CameraView view;
  if (const Camera* cam = Camera::main()) {
    view.position = cam->transform().position();
    view.rotation = cam->transform().rotation();
    view.fieldOfView = cam->fieldOfView;
    view.nearClip = cam->nearClipPlane;
    view.farClip = cam->farClipPlane;
  }
  return view;
}

void SceneDrawer::AddLights(Scene& scene) {
  LightSetup& l = r_.lights();
  bool sun = false;
  for (const Light* light : scene.render().lights()) {
    if (light->type == LightType::Directional) {
      if (sun) continue;  // one directional light, the first
      sun = true;
      l.direction = light->transform().forward();
      l.color = light->color;
      l.intensity = light->intensity;
    } else {
      l.points.push_back(
          PointLightData{light->transform().position(), light->color, light->intensity, light->range});
    }
  }
  if (!sun) l.intensity = 0;
}

float SceneDrawer::ScreenPixels(Vec3 position, float diameter) const {
  const CameraView& cam = r_.camera();
  float dist = Vec3::Dot(position - cam.position, cam.rotation * Vec3{0, 0, 1});
  if (dist <= cam.nearClip) return 1e9f;  // at or behind the eye: treated as large
  return diameter * static_cast<float>(height_) /
         (2.0f * dist * std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180.0f));
}

void SceneDrawer::AddInstance(const RenderInstance& ri) {
  const Material& mat = *ri.material;
  const Mesh& mesh = *ri.mesh;
  MeshInstance in;
  in.color = mat.color();
  in.color1 = mat.HasColor("_Color1") ? mat.GetColor("_Color1") : in.color;
  in.uvOffset = mat.mainTextureOffset;
  in.uvScale = mat.mainTextureScale;
  in.emission = mat.emission;
  in.mode = ModeOf(mat.shader);
  int texture = r_.meshes().TextureIndex(mat.mainTexture.empty() ? "white" : mat.mainTexture);
  Mat4 pose = Mat4::Trs(ri.position, ri.rotation, ri.scale);
  MeshShape shape = MeshShape::Box;
  Mat4 local = Scale(mesh.size);
  switch (mesh.kind) {
    case MeshKind::Box:
      shape = MeshShape::Box;
      break;
    case MeshKind::BevelledBox: {
      if (ScreenPixels(ri.position, Extent(mesh, ri.scale)) < kSmallBevelPixels) {
        if (ri.submesh != 0) return;
        shape = MeshShape::Box;
        break;
      }
      shape = ri.submesh == 0 ? MeshShape::BevelFaces : MeshShape::BevelEdges;
      in.bevel = BevelFraction(mesh.size, mesh.bevel);
      break;
    }
    case MeshKind::Cylinder:
      shape = MeshShape::Cylinder;
      break;
    case MeshKind::Quad:
      shape = MeshShape::Quad;
      local = Scale({mesh.size.x, mesh.size.y, 1});
      break;
    case MeshKind::Sphere:
      shape = ScreenPixels(ri.position, Extent(mesh, ri.scale)) < kSmallSpherePixels ? MeshShape::SmallSphere
                                                                                     : MeshShape::Sphere;
      break;
    case MeshKind::Flag: {
      // Pole on the left edge, cloth hanging from its top; both centred on the object.
      float w = mesh.size.x, h = mesh.size.y, d = mesh.size.z, clothH = w * 0.6f;
      if (ri.submesh == 0) {
        shape = MeshShape::Cylinder;
        local = Translate({-w * 0.5f, 0, 0}) * Scale({d, h, d});
      } else {
        shape = MeshShape::Flag;
        local = Translate({0, h * 0.5f - clothH * 0.5f, 0}) * Scale({w, clothH, 1});
      }
      break;
    }
  }
  in.model = pose * local;
  r_.meshes().Add(shape, texture, mat.transparent || in.color.a < 0.999f, in);
}

void SceneDrawer::AddMeshes(Scene& scene) {
  scene.render().CollectInstances(instances_);
  for (const RenderInstance& ri : instances_)
    if (ri.material && ri.mesh) AddInstance(ri);
}

void SceneDrawer::AddParticles(Scene& scene) {
  Vec3 right = r_.cameraRight(), up = r_.cameraUp();
  for (const ParticleEffect* fx : scene.physics().effects()) {
    for (const auto& p : fx->particles()) {
      float life = p.lifetime > 0 ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0;
      Color c = p.color;
      c.a *= std::min(1.0f, life * 3.0f);  // fade out over the last third of a particle's life
      // Bright, saturated particles glow (added light); grey ones such as smoke cover.
      bool additive = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f;
      r_.sprites().Add(SpriteKind::Disc, p.position, right * p.size, up * p.size, 0, 0, 1, 1, c, additive);
    }
  }
}

void SceneDrawer::AddWorldText(const WorldText& wt, int height) {
  const Transform& t = wt.transform();
  Vec3 origin = t.position();
  Vec3 scale = t.lossyScale();
  float worldSize = wt.fontSize * scale.y;
  Vec3 right = wt.faceCamera ? r_.cameraRight() : t.right();
  Vec3 up = wt.faceCamera ? r_.cameraUp() : t.up();
  // Rasterise at about the size it shows on screen (in steps, so the atlas stays small).
  const CameraView& cam = r_.camera();
  float dist = std::max(0.5f, Vec3::Dot(origin - cam.position, cam.rotation * Vec3{0, 0, 1}));
  float pixels = worldSize * static_cast<float>(height) /
                 (2.0f * dist * std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180.0f));
  float px = std::clamp(std::round(pixels / 4.0f) * 4.0f, 12.0f, 96.0f);
  ParseRichText(wt.text, true, runs_);
  TextStyle style;
  style.fontSize = px;
  style.bold = wt.bold;
  style.color = wt.color;
  style.h = HOf(wt.alignment);
  style.v = VOf(wt.alignment);
  style.wrap = false;
  glyphs_.clear();
  r_.text().Layout(runs_, style, 0, 0, 0, 0, 1, glyphs_);
  float unit = worldSize / px;  // world units per layout pixel
  for (const PlacedGlyph& g : glyphs_) {
    Vec3 centre = origin + right * ((g.x0 + g.x1) * 0.5f * unit) + up * ((g.y0 + g.y1) * 0.5f * unit);
    // Pulled a little towards the camera so the number is not buried in the face it sits on.
    centre = centre + (cam.position - centre).Normalized() * 0.02f;
    r_.sprites().Add(SpriteKind::Glyph, centre, right * ((g.x1 - g.x0) * unit), up * ((g.y1 - g.y0) * unit),
                     g.u0, g.v0, g.u1, g.v1, g.color, false);
  }
}

void SceneDrawer::AddWorldBar(const WorldBar& bar) {
  WorldQuad q = bar.Quad(r_.cameraRight(), r_.cameraUp());
  r_.sprites().AddBar(q.centre, q.axisX, q.axisY, bar.fill(), bar.fillColor, bar.backgroundColor);
}

void SceneDrawer::AddWorldSprite(const WorldSprite& sprite) {
  WorldQuad q = sprite.Quad(r_.cameraRight(), r_.cameraUp());
  if (!sprite.sprite.empty()) {
    const IconRect* icon = r_.icons().Find(sprite.sprite);
    if (!icon) return;  // an unknown icon draws nothing, as in the interface
    r_.sprites().Add(SpriteKind::Icon, q.centre, q.axisX, q.axisY, icon->u0, icon->v0, icon->u1, icon->v1,
                     sprite.color, false);
    return;
  }
  // A textured sprite is an unlit quad of the mesh batch: one draw call per texture.
  MeshInstance in;
  in.color = in.color1 = sprite.color;
  in.mode = ShadeMode::Unlit;
  Vec3 normal = Vec3::Cross(q.axisX, q.axisY).Normalized();
  Mat4& m = in.model;
  Vec3 cols[4] = {q.axisX, q.axisY, normal, q.centre};
  for (int c = 0; c < 4; ++c) {
    m.at(0, c) = cols[c].x;
    m.at(1, c) = cols[c].y;
    m.at(2, c) = cols[c].z;
  }
  int texture = r_.meshes().TextureIndex(sprite.texture.empty() ? "white" : sprite.texture);
  r_.meshes().Add(MeshShape::Quad, texture, true, in);
}

int SceneDrawer::Draw(Scene& scene, int width, int height) {
  height_ = height > 0 ? height : 1;
  r_.BeginFrame(width, height, MainCamera());
  AddLights(scene);
  AddMeshes(scene);
  AddParticles(scene);
  // Bars and icons before text, so a block's number stays readable over its bar.
  for (const WorldBar* bar : scene.render().worldBars()) AddWorldBar(*bar);
  for (const WorldSprite* sprite : scene.render().worldSprites()) AddWorldSprite(*sprite);
  for (const WorldText* wt : scene.render().worldTexts()) AddWorldText(*wt, height);
  ui_.Add(scene);
  return r_.EndFrame();
}

}  // namespace sl::sdl
