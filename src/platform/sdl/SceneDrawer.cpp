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
// Below this many, with the tiny sphere's: an octagon this size is within half a pixel of round.
constexpr float kTinySpherePixels = 14;
// Below this many pixels across, a bevelled box is drawn as a plain box in its faces' material: its
// rounded edges would be a pixel or two wide, and they are most of its triangles.
constexpr float kSmallBevelPixels = 30;
// Below this many pixels of rounding radius, the rounded edges are one flat band each: the band's
// middle lies under a third of the radius inside the round (a pixel or so), and its normals still
// turn smoothly from face to face, so the light on the edge is the same.
constexpr float kChamferRadiusPixels = 5;
// Quads longer than this (world units) are drawn as a grid; fog changes little over one this long.
constexpr float kPlaneExtent = 20;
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
    view.fieldOfView = cam->VerticalFieldOfView();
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
  return diameter * PixelsPerUnit(dist);
}

float SceneDrawer::PixelsPerUnit(float depth) const {
  return static_cast<float>(height_) /
         (2.0f * depth * std::tan(r_.camera().fieldOfView * 0.5f * 3.14159265f / 180.0f));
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
      const float extent = Extent(mesh, ri.scale);
      const float pixels = ScreenPixels(ri.position, extent);
      if (pixels < kSmallBevelPixels) {
        if (ri.submesh != 0) return;
        // Flat faces with no rounding are the plain box: untextured and not graded (which would
        // read the faces' uv), they join the near boxes' faces in one draw.
        shape = texture == 0 && in.mode != ShadeMode::Gradient ? MeshShape::BevelFaces : MeshShape::Box;
        break;
      }
      in.bevel = BevelFraction(mesh.size, mesh.bevel);
      if (ri.submesh == 0) {
        shape = MeshShape::BevelFaces;
        break;
      }
      // The radius as drawn: the bevel fraction of the box's longest side on screen.
      const float radius = pixels *
                           std::max({in.bevel.x * mesh.size.x * std::fabs(ri.scale.x),
                                     in.bevel.y * mesh.size.y * std::fabs(ri.scale.y),
                                     in.bevel.z * mesh.size.z * std::fabs(ri.scale.z)}) /
                           std::max(extent, 1e-6f);
      shape = radius < kChamferRadiusPixels ? MeshShape::BevelChamfer : MeshShape::BevelEdges;
      break;
    }
    case MeshKind::Cylinder:
      shape = MeshShape::Cylinder;
      break;
    case MeshKind::Quad:
      // Big sheets in the grid, so the light and fog of their vertices hold across them.
      shape = Extent(mesh, ri.scale) > kPlaneExtent ? MeshShape::Plane : MeshShape::Quad;
      local = Scale({mesh.size.x, mesh.size.y, 1});
      break;
    case MeshKind::Sphere: {
      const float pixels = ScreenPixels(ri.position, Extent(mesh, ri.scale));
      if (pixels < kSmallSpherePixels && in.mode == ShadeMode::Unlit && texture == 0 &&
          AddSphereOutline(ri.position, mesh, ri.scale, mat.transparent || in.color.a < 0.999f, in))
        return;
      shape = pixels < kTinySpherePixels    ? MeshShape::TinySphere
              : pixels < kSmallSpherePixels ? MeshShape::SmallSphere
                                            : MeshShape::Sphere;
      break;
    }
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

bool SceneDrawer::AddSphereOutline(Vec3 centre, const Mesh& mesh, Vec3 scale, bool transparent,
                                   MeshInstance& in) {
  // Round spheres only, and not about the eye.
  const float x = mesh.size.x * std::fabs(scale.x), y = mesh.size.y * std::fabs(scale.y),
              z = mesh.size.z * std::fabs(scale.z);
  const float lo = std::min({x, y, z}), d = std::max({x, y, z});
  const Vec3 toCentre = centre - r_.camera().position;
  const float dist = toCentre.Length();
  if (d <= 0 || d - lo > d * 0.001f || dist < d * 2) return false;
  // Facing the eye square on, so the outline is a circle on it; its columns are the diameter long.
  const Vec3 forward = toCentre * (1.0f / dist);
  Vec3 right = Vec3::Cross(r_.cameraUp(), forward);
  if (right.SqrLength() < 1e-8f) right = r_.cameraRight();
  right = right.Normalized();
  const Vec3 up = Vec3::Cross(forward, right);
  const Vec3 cols[4] = {right * d, up * d, forward * d, centre};
  for (int c = 0; c < 4; ++c) {
    in.model.at(0, c) = cols[c].x;
    in.model.at(1, c) = cols[c].y;
    in.model.at(2, c) = cols[c].z;
  }
  r_.meshes().Add(MeshShape::SphereOutline, 0, transparent, in);
  return true;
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

SceneDrawer::TextFrame SceneDrawer::FrameOf(const WorldText& wt) const {
  const Transform& t = wt.transform();
  TextFrame f;
  f.origin = t.position();
  f.right = wt.faceCamera ? r_.cameraRight() : t.right();
  f.up = wt.faceCamera ? r_.cameraUp() : t.up();
  // Rasterise at about the size it shows on screen (in steps, so the atlas stays small).
  const CameraView& cam = r_.camera();
  float dist = std::max(0.5f, Vec3::Dot(f.origin - cam.position, cam.rotation * Vec3{0, 0, 1}));
  const float perUnit = PixelsPerUnit(dist);
  // Far away, larger than its world size: as large as the screen asks.
  const float worldSize = wt.DrawnLineHeight(perUnit, shorterSide_);
  const float pixels = worldSize * perUnit;
  const float least = wt.minScreenHeight * shorterSide_;
  f.minFit = pixels > 0 ? std::min(1.0f, least / pixels) : 0;
  f.px = std::clamp(std::round(pixels / 4.0f) * 4.0f, 12.0f, 96.0f);
  f.unit = worldSize / f.px;
  return f;
}

float SceneDrawer::FitOf(const WorldText& wt, const TextFrame& f, const std::vector<PlacedGlyph>& glyphs) {
  if (wt.maxWidth <= 0 || glyphs.empty()) return 1;
  float x0 = glyphs[0].x0, x1 = glyphs[0].x1;
  for (const PlacedGlyph& g : glyphs) {
    x0 = std::min(x0, g.x0);
    x1 = std::max(x1, g.x1);
  }
  return FitOf(wt, f, x1 - x0);
}

float SceneDrawer::FitOf(const WorldText& wt, const TextFrame& f, float layoutWidth) {
  if (wt.maxWidth <= 0) return 1;
  const float width = layoutWidth * f.unit;
  const float limit = wt.maxWidth * wt.transform().lossyScale().x;
  // Never below the least size on the screen: a far number may reach past its block.
  return width > limit && width > 0 ? std::max(f.minFit, limit / width) : 1.0f;
}

void SceneDrawer::AddTextQuad(const TextFrame& f, float x0, float y0, float x1, float y1, SpriteKind kind,
                              float u0, float v0, float u1, float v1, Color color) {
  Vec3 centre = f.origin + f.right * ((x0 + x1) * 0.5f * f.unit) + f.up * ((y0 + y1) * 0.5f * f.unit);
  // Pulled a little towards the camera so the number is not buried in the face it sits on.
  centre = centre + (r_.camera().position - centre).Normalized() * 0.02f;
  r_.sprites().Add(kind, centre, f.right * ((x1 - x0) * f.unit), f.up * ((y1 - y0) * f.unit), u0, v0, u1, v1,
                   color, false);
}

namespace {
TextStyle StyleOf(const WorldText& wt, float px) {
  TextStyle style;
  style.fontSize = px;
  style.bold = wt.bold;
  // Opaque: the text's own alpha is applied when it is drawn, so a fade composites nothing again.
  style.color = wt.color;
  style.color.a = 1;
  style.h = HOf(wt.alignment);
  style.v = VOf(wt.alignment);
  style.wrap = false;
  return style;
}
bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRgb(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
// The shadow under a text: dark, a small part of a line down and to the right.
constexpr Color kShadow{0.02f, 0.02f, 0.07f, 0.9f};
constexpr float kShadowOffset = 0.07f;
}  // namespace

void SceneDrawer::AddWorldText(const WorldText& wt) {
  const TextFrame f = FrameOf(wt);
  Label& label = labels_[&wt];
  label.used = true;
  if (wt.color.a <= 0) return;  // kept, but not shown
  const bool same = label.px == f.px && label.bold == wt.bold && label.alignment == wt.alignment &&
                    SameRgb(label.color, wt.color) && label.text == wt.text;
  if (same && label.glyphByGlyph) {
    glyphTexts_.push_back(&wt);
    return;
  }
  if (!same || !r_.labels().Holds(label.slot)) {
    // Laid out and composited again only when something it is made from changed.
    label.text = wt.text;
    label.px = f.px;
    label.bold = wt.bold;
    label.alignment = wt.alignment;
    label.color = wt.color;
    ParseRichText(wt.text, true, runs_);
    glyphs_.clear();
    r_.text().Layout(runs_, StyleOf(wt, f.px), 0, 0, 0, 0, 1, glyphs_);
    label.glyphByGlyph = false;
    for (const PlacedGlyph& g : glyphs_)
      label.glyphByGlyph = label.glyphByGlyph || !SameColor(g.color, glyphs_[0].color);
    if (glyphs_.empty()) {
      label.slot = {};  // nothing to show
      return;
    }
    if (label.glyphByGlyph || !r_.labels().Place(glyphs_, r_.glyphs(), label.slot, label.image)) {
      label.slot.w = 0;  // placed again next frame
      glyphTexts_.push_back(&wt);
      return;
    }
    label.drawColor = glyphs_[0].color;
  }
  const LabelAtlas::Image& im = label.image;
  TextFrame fitted = f;
  fitted.unit *= FitOf(wt, f, im.x1 - im.x0);
  Color color = label.drawColor;
  color.a *= wt.color.a;
  if (wt.shadow) {
    const float off = kShadowOffset * f.px * fitted.unit;
    TextFrame under = fitted;
    under.origin = fitted.origin + fitted.right * off - fitted.up * off;
    Color dark = kShadow;
    dark.a *= color.a;
    AddTextQuad(under, im.x0, im.y0, im.x1, im.y1, SpriteKind::Label, im.u0, im.v0, im.u1, im.v1, dark);
  }
  AddTextQuad(fitted, im.x0, im.y0, im.x1, im.y1, SpriteKind::Label, im.u0, im.v0, im.u1, im.v1, color);
}

void SceneDrawer::AddWorldTexts(Scene& scene) {
  for (auto& [text, label] : labels_) label.used = false;
  glyphTexts_.clear();
  for (const WorldText* wt : scene.render().worldTexts()) AddWorldText(*wt);
  for (const WorldText* wt : glyphTexts_) AddTextGlyphs(*wt);
  // Forget texts not drawn this frame (destroyed or hidden), so a reused address starts afresh.
  for (auto it = labels_.begin(); it != labels_.end();)
    it = it->second.used ? std::next(it) : labels_.erase(it);
}

void SceneDrawer::AddTextGlyphs(const WorldText& wt) {
  if (wt.color.a <= 0) return;
  TextFrame f = FrameOf(wt);
  ParseRichText(wt.text, true, runs_);
  glyphs_.clear();
  r_.text().Layout(runs_, StyleOf(wt, f.px), 0, 0, 0, 0, 1, glyphs_);
  f.unit *= FitOf(wt, f, glyphs_);
  for (const PlacedGlyph& g : glyphs_)
    AddTextQuad(f, g.x0, g.y0, g.x1, g.y1, SpriteKind::Glyph, g.u0, g.v0, g.u1, g.v1,
                Color{g.color.r, g.color.g, g.color.b, g.color.a * wt.color.a});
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
  // Sizes on screen in the screen's pixels even when the scene is drawn scaled down: the same
  // shapes then show at every scale, only softer.
  height_ = height > 0 ? height : 1;
  r_.BeginFrame(width, height, MainCamera());
  // The screen's shorter side, in the same pixels.
  shorterSide_ = static_cast<float>(std::max(1, std::min(width, height)));
  AddLights(scene);
  AddMeshes(scene);
  AddParticles(scene);
  // Bars and icons before text, so a block's number stays readable over its bar.
  for (const WorldBar* bar : scene.render().worldBars()) AddWorldBar(*bar);
  for (const WorldSprite* sprite : scene.render().worldSprites()) AddWorldSprite(*sprite);
  // Text at the screen's resolution even when the scene is drawn at less.
  r_.sprites().MarkOverlay();
  AddWorldTexts(scene);
  ui_.Add(scene);
  return r_.EndFrame();
}

}  // namespace sl::sdl
