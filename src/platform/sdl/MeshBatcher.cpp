/*
 * Draws a frame's meshes with instancing. Instances added after Begin are packed into groups by
 * shape, texture, shading mode and transparency; Draw then copies the groups into one instance
 * buffer and issues one call per non-empty group, opaque groups first, blended ones after. Flat
 * textured sheets may be taken out of their groups beforehand and drawn together as a stack. Point
 * lights go three ways: wide ones to the vertices, some small ones on a single flat sheet to
 * additive squares, the rest to the pixels through a program built for their exact number. Init
 * must succeed, with a GL context current, before anything is added.
 */
#include "platform/sdl/MeshBatcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/sdl/GlTexture.h"

namespace sl::sdl {

namespace {
// The vertex shader's body; MODE and POINTS as in the fragment shader. The light of the sun, the
// rim and the fog change slowly over a surface, so they are worked out at the vertices and
// interpolated: the pixels keep only the texture, the point lights (which can be small against a
// face) and one mix.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iColor1;
layout(location = 9) in vec4 iUvST;
layout(location = 10) in vec4 iParams;
layout(location = 11) in vec4 iBevel;
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform vec4 uVertexPointPos[8];
uniform vec3 uVertexPointColor[8];
uniform int uVertexPoints;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;  // lit: what multiplies the surface's colour before the point lights
out float vFog;
flat out vec3 vEmission;
flat out vec4 vSphere;  // centre and radius, for sphere outlines
void main() {
  mat4 model = mat4(iM0, iM1, iM2, iM3);
  // Bevelled boxes: the unit-box corner moved in by the radius, then out along the rounding
  // (BevelledPosition); other shapes have no bevel and keep their positions.
  vec3 local = aPos * (1.0 - 2.0 * iBevel.xyz) + aNormal * iBevel.xyz;
  vec4 world = model * vec4(local, 1.0);
  vWorld = world.xyz;
  // Normals through the inverse scale; a bevel's rounding is round after scaling, so its
  // direction is scaled back once more.
  vec3 inv = 1.0 / max(vec3(length(iM0.xyz), length(iM1.xyz), length(iM2.xyz)), vec3(1e-6));
  vec3 n = normalize(mat3(model) * (aNormal * inv * mix(inv, vec3(1.0), iBevel.w)));
  vNormal = n;
  vUv = aUv * iUvST.zw + iUvST.xy;
#if MODE == 1
  // The gradient runs along v, as the colours are mixed linearly it is exact at the vertices.
  vColor = mix(iColor, iColor1, clamp(aUv.y, 0.0, 1.0));
  vFog = 0.0;
#else
  vColor = iColor;
  vec3 toEye = uEye - world.xyz;
  float eyeDist = length(toEye);
  vFog = clamp((eyeDist - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * 0.85;
#endif
#if MODE == 0
  float edge = 1.0 - max(dot(n, toEye / max(eyeDist, 1e-6)), 0.0);
  vLight = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0) + vec3(edge * edge * edge * 0.35);
  // Point lights of a wide reach change slowly too; the near, small ones stay with the pixels.
  for (int i = 0; i < 8; ++i) {
    if (i >= uVertexPoints) break;
    vec3 d = uVertexPointPos[i].xyz - world.xyz;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uVertexPointPos[i].w, 0.0, 1.0);
    vLight += uVertexPointColor[i] * fall * fall * max(dot(n, d / max(dist, 0.001)), 0.0);
  }
#else
  vLight = vec3(1.0);
#endif
  vEmission = iParams.rgb;
  vSphere = vec4(iM3.xyz, 0.5 * length(iM0.xyz));
  gl_Position = uViewProj * world;
}
)";

// The body of the fragment shader; MODE (and POINTS, the point lights of lit programs) are defined
// per program so that the software rasteriser never runs the lighting of unlit surfaces (it would
// evaluate both sides of a branch). TEXTURED is 0 for the groups of the plain white texture, which
// would only multiply by one.
const char* kFragment = R"(
#if IMPOSTOR
precision highp float;
#else
precision mediump float;
#endif
in highp vec3 vWorld;
in vec3 vNormal;
in highp vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
flat in vec3 vEmission;
#if IMPOSTOR
flat in highp vec4 vSphere;
uniform highp mat4 uViewProj;
uniform highp vec3 uEye;
uniform highp vec2 uFogRange;
#endif
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform highp vec4 uPointPos[8];
uniform vec3 uPointColor[8];
out vec4 fragColor;
void main() {
  float fog = vFog;
#if IMPOSTOR
  // The sphere where the eye's ray through this point of its outline meets it first: its depth
  // and distance are the sphere's own, and the outline is round.
  vec3 ray = normalize(vWorld - uEye);
  vec3 oc = uEye - vSphere.xyz;
  float b = dot(oc, ray);
  float h = b * b - (dot(oc, oc) - vSphere.w * vSphere.w);
  if (h < 0.0) discard;
  float along = -b - sqrt(h);
  vec4 clip = uViewProj * vec4(uEye + ray * along, 1.0);
  gl_FragDepth = clip.z / clip.w * 0.5 + 0.5;
  fog = clamp((along - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * 0.85;
#endif
#if TEXTURED
  vec4 base = vColor * texture(uTex, vUv);
#else
  vec4 base = vColor;
#endif
  vec3 rgb = base.rgb;
#if MODE == 0
  vec3 light = vLight;
#if POINTS > 0
  vec3 n = normalize(vNormal);
  // A fixed count per program: a loop over a uniform count costs the software renderer as much
  // as the rest of the shader, even with no lights in it.
  for (int i = 0; i < POINTS; ++i) {
    highp vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float fall = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * fall * fall * max(dot(n, d / max(dist, 0.001)), 0.0);
  }
#endif
  rgb = rgb * light + vEmission;
#endif
  fragColor = vec4(mix(rgb, uFogColor, fog), base.a);
}
)";

// A small point light on a flat surface as the surface's own shader adds it, over the square its
// range covers: only that square's pixels pay for it, not the whole surface's.
const char* kSpotVertex = R"(#version 300 es
uniform highp mat4 uViewProj;
uniform highp vec3 uCorner;
uniform highp vec3 uEdgeU;
uniform highp vec3 uEdgeV;
out highp vec3 vWorld;
void main() {
  vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vWorld = uCorner + uEdgeU * c.x + uEdgeV * c.y;
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";
// The surface's shader ends in mix(rgb * light, fogColor, fog), so a further light contributes its
// own product times (1 - fog); the fog colour is already in the surface and must not be added
// twice. `inside` turns to 0 where the square hangs over the sheet's edge, beyond 0.5 from its
// centre. Alpha is 0 because the square adds light and no coverage.
const char* kSpotFragment = R"(#version 300 es
precision mediump float;
in highp vec3 vWorld;
uniform highp vec4 uAxisU;  // world point -> the surface's x (-0.5 .. 0.5 on it)
uniform highp vec4 uAxisV;  // and its y
uniform highp vec4 uUvST;
uniform vec4 uColor;
uniform highp vec3 uNormal;
uniform highp vec4 uPoint;  // position, range
uniform vec3 uPointColor;
uniform highp vec3 uEye;
uniform highp vec2 uFogRange;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  highp vec2 local = vec2(dot(uAxisU.xyz, vWorld) + uAxisU.w, dot(uAxisV.xyz, vWorld) + uAxisV.w);
  float inside = step(abs(local.x), 0.5) * step(abs(local.y), 0.5);
  vec4 base = uColor * texture(uTex, (local + 0.5) * uUvST.zw + uUvST.xy);
  highp vec3 d = uPoint.xyz - vWorld;
  float dist = length(d);
  float fall = clamp(1.0 - dist / uPoint.w, 0.0, 1.0);
  float lit = fall * fall * max(dot(uNormal, d / max(dist, 0.001)), 0.0);
  float fog = clamp((length(uEye - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * 0.85;
  fragColor = vec4(base.rgb * uPointColor * (lit * (1.0 - fog) * inside), 0.0);
}
)";
}  // namespace

// Needs the GL context that Init ran in to be current still. The buffers go without a test of
// their own because glDeleteBuffers skips the name 0.
MeshBatcher::~MeshBatcher() {
  if (spotVao_) glDeleteVertexArrays(1, &spotVao_);
  for (auto& m : meshes_) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    GLuint buffers[2] = {m.vbo, m.ibo};
    glDeleteBuffers(2, buffers);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
}

// A variant may have compiled out some of these names. In GL such a name has location -1 and
// glUniform calls on -1 do nothing, which lets SetUniforms write the same set to each variant.
void MeshBatcher::FindUniforms(Program& p) {
  p.uViewProj = p.gl.Uniform("uViewProj");
  p.uEye = p.gl.Uniform("uEye");
  p.uLightDir = p.gl.Uniform("uLightDir");
  p.uLightColor = p.gl.Uniform("uLightColor");
  p.uAmbient = p.gl.Uniform("uAmbient");
  p.uFogColor = p.gl.Uniform("uFogColor");
  p.uFogRange = p.gl.Uniform("uFogRange");
  p.uPointPos = p.gl.Uniform("uPointPos");
  p.uPointColor = p.gl.Uniform("uPointColor");
  p.uVertexPointPos = p.gl.Uniform("uVertexPointPos");
  p.uVertexPointColor = p.gl.Uniform("uVertexPointColor");
  p.uVertexPoints = p.gl.Uniform("uVertexPoints");
  p.uTex = p.gl.Uniform("uTex");
}

// Builds the programs, the shapes' static buffers and the textures, and sizes the groups. It stops
// at the first program that fails to build and returns false; what was made up to then is left to
// the destructor. The shaders declare their light arrays with 8 entries, so kMaxPointLights must
// not exceed 8.
bool MeshBatcher::Init() {
  const char* names[2][kModes] = {{"mesh lit plain", "mesh gradient plain", "mesh unlit plain"},
                                  {"mesh lit", "mesh gradient", "mesh unlit"}};
  // Only mode 0 is lit, so it alone gets a variant for each number of point lights, from 0 to
  // kMaxPointLights; the other modes get one each. Draw relies on each of these combinations
  // existing.
  for (int textured = 0; textured < 2; ++textured)
    for (int m = 0; m < kModes; ++m)
      for (int points = 0; points <= (m == 0 ? kMaxPointLights : 0); ++points) {
        // #version has to come first in a GLSL ES source, ahead of even a blank line, so the
        // defines carry it and the shader bodies, which begin with a line break, follow them.
        const std::string defines = "#version 300 es\n#define MODE " + std::to_string(m) +
                                    "\n#define POINTS " + std::to_string(points) + "\n#define TEXTURED " +
                                    std::to_string(textured) + "\n#define IMPOSTOR 0\n";
        const std::string vertex = defines + kVertex, fragment = defines + kFragment;
        Program& p = ProgramFor(m, points, textured == 1);
        if (!p.gl.Build(names[textured][m], vertex.c_str(), fragment.c_str())) return false;
        FindUniforms(p);
      }
  {
    // Mode 2 without a texture: Draw uses this program for sphere outlines whatever mode or
    // texture their group has, so they show their plain first colour with fog, and no light,
    // gradient or emission.
    const std::string defines =
        "#version 300 es\n#define MODE 2\n#define POINTS 0\n#define TEXTURED 0\n#define IMPOSTOR 1\n";
    const std::string vertex = defines + kVertex, fragment = defines + kFragment;
    if (!impostor_.gl.Build("mesh sphere outline", vertex.c_str(), fragment.c_str())) return false;
    FindUniforms(impostor_);
  }
  if (!spot_.gl.Build("surface spot light", kSpotVertex, kSpotFragment)) return false;
  spot_.uViewProj = spot_.gl.Uniform("uViewProj");
  spot_.uCorner = spot_.gl.Uniform("uCorner");
  spot_.uEdgeU = spot_.gl.Uniform("uEdgeU");
  spot_.uEdgeV = spot_.gl.Uniform("uEdgeV");
  spot_.uAxisU = spot_.gl.Uniform("uAxisU");
  spot_.uAxisV = spot_.gl.Uniform("uAxisV");
  spot_.uUvST = spot_.gl.Uniform("uUvST");
  spot_.uColor = spot_.gl.Uniform("uColor");
  spot_.uNormal = spot_.gl.Uniform("uNormal");
  spot_.uPoint = spot_.gl.Uniform("uPoint");
  spot_.uPointColor = spot_.gl.Uniform("uPointColor");
  spot_.uEye = spot_.gl.Uniform("uEye");
  spot_.uFogRange = spot_.gl.Uniform("uFogRange");
  spot_.uTex = spot_.gl.Uniform("uTex");
  // Holds no attributes: the spot's vertex shader makes its corners from gl_VertexID, but a vertex
  // array is still bound for the draw.
  glGenVertexArrays(1, &spotVao_);
  for (int s = 0; s < kShapes; ++s) {
    // The enum's value is the index into meshes_, and DrawGroup gets the same number back from the
    // group index, so the shapes must run from 0 to kShapes - 1 without a gap.
    MeshData data = BuildMesh(static_cast<MeshShape>(s));
    Gpu& g = meshes_[static_cast<size_t>(s)];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glGenBuffers(1, &g.ibo);
    // The element buffer's binding is recorded in the vertex array, so it is made while g.vao is
    // bound, and that is unbound before the next shape's buffers are touched.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    // Two bytes an index, matching GL_UNSIGNED_SHORT in DrawGroup; a shape with more than 65535
    // vertices would not fit.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * 2),
                 data.indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<int>(data.indices.size());
    // Per-instance attributes: pointed into the frame's instance buffer by each draw.
    for (int k = 0; k < kInstanceAttributes; ++k) {
      // Locations 0 to 2 are the shape's own; the instance's vec4s follow from 3 (iM0) to 11
      // (iBevel), as the vertex shader numbers them. A divisor of 1 moves them on once per
      // instance instead of once per vertex.
      GLuint loc = static_cast<GLuint>(3 + k);
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
  }
  glGenBuffers(1, &instanceVbo_);
  if (!stack_.Init()) return false;

  for (const auto& levels : MakeMipmappedTextures())
    textures_.push_back(UploadTexture(levels, TextureWrap::Repeat, MipBlend::Nearest));
  // GroupIndex and DrawGroup work with this count, so it has to be set before groups_ is sized and
  // must not change afterwards. The last factor of 2 is for opaque and transparent.
  textureCount_ = static_cast<int>(textures_.size());
  groups_.resize(static_cast<size_t>(kShapes * textureCount_ * kModes * 2));
  return true;
}

// The position in TextureNames doubles as the index into textures_, so both lists must keep the
// same order. An unknown name gives 0, the plain texture, so a misspelt one draws in plain colour
// instead of failing.
int MeshBatcher::TextureIndex(std::string_view name) const {
  const auto& names = TextureNames();
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

// Starts a frame. Draw leaves the groups filled, apart from sheets moved to the stack, so without
// this call the last frame's instances would be drawn again. Clearing the vectors keeps their
// memory for the next frame.
void MeshBatcher::Begin() {
  for (auto& g : groups_) g.clear();
  instances_ = 0;
}

// Packs the instance in the layout the vertex attributes read and appends it to its group.
// Transparent instances are drawn within their group in the order they are added, so the caller
// decides which of them lies over which. Init has to come first, since the groups do not exist
// before it. An index outside the texture list falls back to 0.
void MeshBatcher::Add(MeshShape shape, int texture, bool transparent, const MeshInstance& in) {
  if (texture < 0 || texture >= textureCount_) texture = 0;
  Packed p;
  std::memcpy(p.m, in.model.m, sizeof p.m);
  p.color[0] = in.color.r;
  p.color[1] = in.color.g;
  p.color[2] = in.color.b;
  p.color[3] = in.color.a;
  p.color1[0] = in.color1.r;
  p.color1[1] = in.color1.g;
  p.color1[2] = in.color1.b;
  p.color1[3] = in.color1.a;
  p.uvST[0] = in.uvOffset.x;
  p.uvST[1] = in.uvOffset.y;
  p.uvST[2] = in.uvScale.x;
  p.uvST[3] = in.uvScale.y;
  p.params[0] = in.emission.r;
  p.params[1] = in.emission.g;
  p.params[2] = in.emission.b;
  p.params[3] = static_cast<float>(in.mode);
  // Other shapes get a zero bevel even if the caller set one, since the shader would move their
  // vertices by it. The fourth value tells the shader how to treat normals: 1 leaves them merely
  // rotated, 0 puts them through the inverse scale.
  bool bevelled =
      shape == MeshShape::BevelFaces || shape == MeshShape::BevelEdges || shape == MeshShape::BevelChamfer;
  p.bevel[0] = bevelled ? in.bevel.x : 0;
  p.bevel[1] = bevelled ? in.bevel.y : 0;
  p.bevel[2] = bevelled ? in.bevel.z : 0;
  p.bevel[3] = bevelled ? 1.0f : 0.0f;
  groups_[static_cast<size_t>(GroupIndex(shape, texture, static_cast<int>(in.mode), transparent))].push_back(
      p);
  ++instances_;
}

// Squared distance from the eye to the instance's origin, the matrix's fourth column (m[12] to
// m[14]). It serves for ordering alone, where the square root would change nothing.
float MeshBatcher::Distance2(const Packed& p, Vec3 eye) {
  float x = p.m[12] - eye.x, y = p.m[13] - eye.y, z = p.m[14] - eye.z;
  return x * x + y * y + z * z;
}

// Sorts the opaque groups, joins all groups into frame_ and sends that to the instance buffer. It
// must run after GatherSheets, which still removes instances, and before the first DrawGroup,
// which reads groupFirst_.
void MeshBatcher::Upload(Vec3 eye) {
  // Opaque instances nearest first: the depth test then rejects what they hide before it is
  // shaded, which is most of a field of packs seen down the track.
  auto nearer = [eye](const Packed& a, const Packed& b) { return Distance2(a, eye) < Distance2(b, eye); };
  // Opaque groups have even indices, their transparent twins the odd one after. Draw relies on
  // this sort when it takes an opaque group's element 0 as its nearest instance.
  for (size_t g = 0; g < groups_.size(); g += 2)
    if (groups_[g].size() > 1) std::sort(groups_[g].begin(), groups_[g].end(), nearer);
  frame_.clear();
  groupFirst_.resize(groups_.size());
  for (size_t g = 0; g < groups_.size(); ++g) {
    // Counted in instances, not bytes: groups of 3, 0 and 2 instances start at 0, 3 and 3.
    groupFirst_[g] = frame_.size();
    frame_.insert(frame_.end(), groups_[g].begin(), groups_[g].end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Capacity is in instances and never shrinks. It at least doubles when it grows: from 100, a
  // frame of 101 makes it 200 and a frame of 500 makes it 500.
  if (frame_.size() > instanceCapacity_) instanceCapacity_ = std::max(frame_.size(), instanceCapacity_ * 2);
  // A fresh store each frame, so the upload never waits for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Packed)), nullptr,
               GL_STREAM_DRAW);
  if (!frame_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(frame_.size() * sizeof(Packed)),
                    frame_.data());
}

// Moves flat, unlit, transparent, textured planes from their groups into the sheet stack. It first
// copies candidates into the stack, then decides whether to use it, and only then erases them from
// the groups. Texture 0 is left out, as both loops start at 1.
void MeshBatcher::GatherSheets(Vec3 eye) {
  stack_.Clear();
  stackGroup_ = -1;
  if (!stacking_) return;
  const int unlit = static_cast<int>(ShadeMode::Unlit);
  // In the order they are drawn: group by group (transparent ones keep the order they came in).
  auto candidate = [](const Packed& p) { return SheetStack::LiesFlat(p.m); };
  for (int t = 1; t < textureCount_; ++t) {
    const int g = GroupIndex(MeshShape::Plane, t, unlit, true);
    for (const Packed& p : groups_[static_cast<size_t>(g)]) {
      if (!candidate(p)) continue;
      SheetStack::Sheet s;
      std::memcpy(s.model, p.m, sizeof s.model);
      std::memcpy(s.color, p.color, sizeof s.color);
      std::memcpy(s.uvST, p.uvST, sizeof s.uvST);
      s.texture = textures_[static_cast<size_t>(t)];
      // The erasing below takes the first stack_.size() candidates in this same order. That
      // matches the sheets copied here as long as the stack, once it has refused a sheet, refuses
      // the later ones too.
      if (!stack_.Add(s)) break;
      if (stackGroup_ < 0) stackGroup_ = g;
    }
  }
  // Nothing has been erased yet, so emptying the stack is enough to have the groups draw these
  // sheets as usual.
  if (stack_.size() < 2 || !stack_.Below(eye)) {
    // Drawn sheet by sheet, as they stand.
    stack_.Clear();
    stackGroup_ = -1;
    return;
  }
  // Out of their groups, up to the stack's size (the rest stay there, drawn after it).
  int taken = 0;
  // Say the stack took 3 sheets while texture 1 has 2 candidates and texture 4 has 2: both of the
  // first group go, then one of the second, and its other sheet stays to be drawn by DrawGroup.
  for (int t = 1; t < textureCount_ && taken < stack_.size(); ++t) {
    auto& list = groups_[static_cast<size_t>(GroupIndex(MeshShape::Plane, t, unlit, true))];
    // `taken` is captured by reference so that copies of the predicate made by remove_if share one
    // count. The instances that stay keep their order, which blending depends on.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Packed& p) {
                                if (taken >= stack_.size() || !candidate(p)) return false;
                                ++taken;
                                return true;
                              }),
               list.end());
  }
}

// Draws the group's instances in one call and returns the number of calls made, 0 for an empty
// group. The caller has already bound the program and set its uniforms, and Upload has filled the
// buffer for this frame.
int MeshBatcher::DrawGroup(int group) {
  auto& list = groups_[static_cast<size_t>(group)];
  if (list.empty()) return 0;
  // Undoes the group index, ((shape * textures + texture) * modes + mode) * 2 + transparent. With
  // 10 textures and 3 modes, group 137 gives 137 / 2 = 68, 68 / 3 = 22 and 22 / 10 = 2, so shape
  // 2, and the remainders give texture 2, mode 2, transparent.
  int shape = group / 2 / kModes / textureCount_;
  int texture = TextureOf(group);
  Gpu& g = meshes_[static_cast<size_t>(shape)];
  glBindVertexArray(g.vao);
  // glVertexAttribPointer records the buffer bound at the time of the call. ES 3.0 has no draw
  // call with a first instance, so the pointers themselves are moved to the group's start.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t first = groupFirst_[static_cast<size_t>(group)] * sizeof(Packed);
  // Attribute k is the vec4 at byte k * 16 of an instance: the colour at location 7 is k = 4 and
  // is read from byte 64, just past the matrix's 16 floats.
  for (int k = 0; k < kInstanceAttributes; ++k)
    glVertexAttribPointer(
        static_cast<GLuint>(3 + k), 4, GL_FLOAT, GL_FALSE, sizeof(Packed),
        reinterpret_cast<void*>(static_cast<uintptr_t>(first + static_cast<size_t>(k) * 16)));
  glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(texture)]);
  // Sheets are seen from both sides; closed shapes only from outside.
  auto s = static_cast<MeshShape>(shape);
  if (s == MeshShape::Quad || s == MeshShape::Plane || s == MeshShape::Flag || s == MeshShape::SphereOutline)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_SHORT, nullptr,
                          static_cast<GLsizei>(list.size()));
  return 1;
}

// Binds the program and writes the camera, sun, fog and point lights. Bit i of a mask stands for
// lights.points[i], and lights from kMaxPointLights on are ignored. The program must have been
// built for as many lights as lightMask has bits, because its loop reads exactly that many
// entries.
void MeshBatcher::SetUniforms(const Program& p, const Mat4& viewProj, Vec3 eye, const LightSetup& lights,
                              unsigned lightMask, unsigned vertexMask) {
  p.gl.Use();
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, viewProj.m);
  glUniform3f(p.uEye, eye.x, eye.y, eye.z);
  // The direction the light travels in: the shader takes its dot product with the normal after
  // negating it.
  Vec3 dir = lights.direction.Normalized();
  glUniform3f(p.uLightDir, dir.x, dir.y, dir.z);
  glUniform3f(p.uLightColor, lights.color.r * lights.intensity, lights.color.g * lights.intensity,
              lights.color.b * lights.intensity);
  glUniform3f(p.uAmbient, lights.ambient.r, lights.ambient.g, lights.ambient.b);
  glUniform3f(p.uFogColor, lights.fog.r, lights.fog.g, lights.fog.b);
  glUniform2f(p.uFogRange, lights.fogStart, lights.fogEnd);
  const int n = std::min<int>(kMaxPointLights, static_cast<int>(lights.points.size()));
  // The lights of a mask, packed, into the arrays at `posAt` and `colorAt`; returns their count.
  auto pack = [&](unsigned mask, int posAt, int colorAt) {
    // Packed without gaps, since the shaders read from entry 0 up: mask 5 (lights 0 and 2) fills
    // entries 0 and 1. Unused entries stay zero.
    float pos[kMaxPointLights * 4] = {};
    float col[kMaxPointLights * 3] = {};
    int k = 0;
    for (int i = 0; i < n; ++i) {
      if (!(mask & (1u << i))) continue;
      const auto& pl = lights.points[static_cast<size_t>(i)];
      pos[k * 4] = pl.position.x;
      pos[k * 4 + 1] = pl.position.y;
      pos[k * 4 + 2] = pl.position.z;
      // The shaders divide by the range, so it must not be 0. LightsReaching, LightsInView and
      // DrawSpot apply the same floor, which keeps their decisions in line with the shading.
      pos[k * 4 + 3] = std::max(pl.range, 0.01f);
      col[k * 3] = pl.color.r * pl.intensity;
      col[k * 3 + 1] = pl.color.g * pl.intensity;
      col[k * 3 + 2] = pl.color.b * pl.intensity;
      ++k;
    }
    glUniform4fv(posAt, kMaxPointLights, pos);
    glUniform3fv(colorAt, kMaxPointLights, col);
    return k;
  };
  pack(lightMask, p.uPointPos, p.uPointColor);
  glUniform1i(p.uVertexPoints, pack(vertexMask, p.uVertexPointPos, p.uVertexPointColor));
  glUniform1i(p.uTex, 0);
}

// Returns the mask of point lights that may touch an instance of the group. It compares bounding
// spheres, so it can include a light that just misses but not leave out one that matters.
unsigned MeshBatcher::LightsReaching(int group, const LightSetup& lights) const {
  const int n = std::min<int>(kMaxPointLights, static_cast<int>(lights.points.size()));
  const unsigned all = (1u << n) - 1;
  unsigned mask = 0;
  for (const Packed& p : groups_[static_cast<size_t>(group)]) {
    // The shapes lie within the unit box: its corners bound what the instance covers.
    auto column = [&p](int c) {
      return p.m[c * 4] * p.m[c * 4] + p.m[c * 4 + 1] * p.m[c * 4 + 1] + p.m[c * 4 + 2] * p.m[c * 4 + 2];
    };
    // Half the diagonal of the scaled unit box: for scales 2, 1 and 2 it is 0.5 * sqrt(4 + 1 + 4)
    // = 1.5. A light of range 10 then counts up to 1.5 + 10.1 + 0.01 = 11.61 from the instance's
    // origin.
    const float radius = 0.5f * std::sqrt(column(0) + column(1) + column(2));
    for (int i = 0; i < n; ++i) {
      if (mask & (1u << i)) continue;
      const PointLightData& l = lights.points[static_cast<size_t>(i)];
      const float x = p.m[12] - l.position.x, y = p.m[13] - l.position.y, z = p.m[14] - l.position.z;
      // A light adds nothing beyond its range; a margin keeps low-precision shaders on the safe side.
      const float reach = radius + std::max(l.range, 0.01f) * 1.01f + 0.01f;
      if (x * x + y * y + z * z < reach * reach) mask |= 1u << i;
    }
    // No later instance can add a light once all are in. With no lights both masks are 0 and the
    // loop ends at the first instance.
    if (mask == all) break;
  }
  return mask;
}

// Returns the mask of point lights whose sphere of reach is not wholly behind one of the view's
// planes. A light outside the view still counts if its range extends into it, and one near a
// corner may be kept without being visible.
unsigned MeshBatcher::LightsInView(const Mat4& viewProj, const LightSetup& lights) {
  // The view's six planes from the matrix's rows (w +- x, y, z), each facing in.
  const float* m = viewProj.m;
  auto row = [m](int r, int c) { return m[c * 4 + r]; };
  float planes[6][4];
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side)
      for (int c = 0; c < 4; ++c)
        planes[axis * 2 + side][c] = row(3, c) + (side == 0 ? row(axis, c) : -row(axis, c));
  const int n = std::min<int>(kMaxPointLights, static_cast<int>(lights.points.size()));
  unsigned mask = 0;
  for (int i = 0; i < n; ++i) {
    const PointLightData& l = lights.points[static_cast<size_t>(i)];
    // The same margin as for the instances it reaches.
    const float reach = std::max(l.range, 0.01f) * 1.01f + 0.01f;
    bool seen = true;
    for (const auto& p : planes) {
      // The planes are not normalised, so the plane equation yields the distance times this
      // length; scaling the reach by it makes the two comparable.
      const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (p[0] * l.position.x + p[1] * l.position.y + p[2] * l.position.z + p[3] < -reach * length)
        seen = false;
    }
    if (seen) mask |= 1u << i;
  }
  return mask;
}

// Point lights reaching this far (world units) are lit at the vertices: over a block, or a cell of
// a sheet's grid (the track's are 5 long), their light changes too little to show the difference.
constexpr float kVertexLightRange = 20;

// Names the pass that the meter books a group's draw under; the drawing itself does not depend on
// it. The texture decides first, so a transparent group with a listed texture does not count under
// Effects.
DrawPass MeshBatcher::PassOf(int group) const {
  const std::string_view texture = TextureNames()[static_cast<size_t>(TextureOf(group))];
  if (texture == "nebula" || texture == "stars") return DrawPass::Sky;
  if (texture == "track") return DrawPass::Track;
  if (texture == "grid" || texture == "rails" || texture == "dust") return DrawPass::Layers;
  return group % 2 == 0 ? DrawPass::Opaque : DrawPass::Effects;
}

// Finds the lit, opaque plane that small lights are drawn over as spots, or -1. It must be the
// only instance of its group: DrawSpot reads element 0 alone, while Draw takes the spot lights
// away from the whole group.
int MeshBatcher::SpotSurface() const {
  const int lit = static_cast<int>(ShadeMode::Lit);
  for (int t = 0; t < textureCount_; ++t) {
    const int g = GroupIndex(MeshShape::Plane, t, lit, false);
    const auto& group = groups_[static_cast<size_t>(g)];
    if (group.size() == 1 && SheetStack::LiesFlat(group[0].m)) return g;
  }
  return -1;
}

// Adds one point light to the group's single sheet by drawing a square around the point below the
// light. Returns the number of draw calls. Draw has set the additive blending and depth state
// beforehand; the spot's program stays bound afterwards.
int MeshBatcher::DrawSpot(int group, const PointLightData& light, const Mat4& viewProj, Vec3 eye,
                          const LightSetup& lights) {
  const Packed& p = groups_[static_cast<size_t>(group)][0];
  const float* m = p.m;
  // The sheet faces -z in its own space.
  Vec3 n = Vec3{-m[8], -m[9], -m[10]}.Normalized();
  const Vec3 origin{m[12], m[13], m[14]};
  const float range = std::max(light.range, 0.01f);
  const float height = Vec3::Dot(n, light.position - origin);
  // Behind the surface or beyond its reach the light adds nothing to it.
  if (height <= 0 || height >= range) return 0;
  // The light's sphere cuts the sheet's plane in a circle: range 5 at height 3 gives a radius of
  // sqrt(25 - 9) = 4, which the margin widens to 4.05. The height test above keeps the root's
  // argument positive.
  const float reach = std::sqrt(range * range - height * height) * 1.01f + 0.01f;
  const Vec3 u = Vec3{m[0], m[1], m[2]}.Normalized(), v = Vec3{m[4], m[5], m[6]}.Normalized();
  const Vec3 foot = light.position - n * height;
  const Vec3 corner = foot - u * reach - v * reach, edgeU = u * (2 * reach), edgeV = v * (2 * reach);
  // Turns a world point into the sheet's own x and y: the dot product with column / length², less
  // the origin's share. For a sheet 10 wide along x and centred at x = 20 this is 0.1 * x - 2, so
  // x = 25 gives 0.5, its edge. Neither column may have zero length.
  float axis[2][4];
  for (int a = 0; a < 2; ++a) {
    const float* col = m + a * 4;
    const float len2 = col[0] * col[0] + col[1] * col[1] + col[2] * col[2];
    for (int k = 0; k < 3; ++k) axis[a][k] = col[k] / len2;
    axis[a][3] = -(m[12] * col[0] + m[13] * col[1] + m[14] * col[2]) / len2;
  }
  spot_.gl.Use();
  glUniformMatrix4fv(spot_.uViewProj, 1, GL_FALSE, viewProj.m);
  glUniform3f(spot_.uCorner, corner.x, corner.y, corner.z);
  glUniform3f(spot_.uEdgeU, edgeU.x, edgeU.y, edgeU.z);
  glUniform3f(spot_.uEdgeV, edgeV.x, edgeV.y, edgeV.z);
  glUniform4fv(spot_.uAxisU, 1, axis[0]);
  glUniform4fv(spot_.uAxisV, 1, axis[1]);
  glUniform4fv(spot_.uUvST, 1, p.uvST);
  glUniform4fv(spot_.uColor, 1, p.color);
  glUniform3f(spot_.uNormal, n.x, n.y, n.z);
  glUniform4f(spot_.uPoint, light.position.x, light.position.y, light.position.z, range);
  glUniform3f(spot_.uPointColor, light.color.r * light.intensity, light.color.g * light.intensity,
              light.color.b * light.intensity);
  glUniform3f(spot_.uEye, eye.x, eye.y, eye.z);
  glUniform2f(spot_.uFogRange, lights.fogStart, lights.fogEnd);
  glUniform1i(spot_.uTex, 0);
  glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(TextureOf(group))]);
  glBindVertexArray(spotVao_);
  // Vertex ids 0 to 3 become the corners (0,0), (1,0), (0,1) and (1,1), the order a strip needs
  // for two triangles.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  return 1;
}

// Draws all that was added since Begin, in two passes, and returns the number of draw calls.
// `meter` may be null; otherwise it is told before and after each group and each spot. The caller
// cannot count on its earlier blend, depth, culling or program state afterwards.
int MeshBatcher::Draw(const Mat4& viewProj, Vec3 eye, const LightSetup& lights, PassMeter* meter) {
  glActiveTexture(GL_TEXTURE0);
  // Outer faces wind clockwise on screen here, the opposite of GL's default.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  // The stack has to take its sheets before Upload copies the groups, or they would be drawn
  // twice.
  GatherSheets(eye);
  Upload(eye);
  const unsigned inView = LightsInView(viewProj, lights);
  // Lights with a range of 20 or more: one of 25 is worked out at the vertices, one of 8 in the
  // pixels or as a spot.
  unsigned wide = 0;
  for (int i = 0; i < std::min<int>(kMaxPointLights, static_cast<int>(lights.points.size())); ++i)
    if (lights.points[static_cast<size_t>(i)].range >= kVertexLightRange) wide |= 1u << i;
  // The small lights on the track: each a spot drawn over it once it is shaded.
  const int spotGroup = SpotSurface();
  unsigned spots = 0;
  if (spotGroup >= 0) {
    const unsigned small = LightsReaching(spotGroup, lights) & inView & ~wide;
    // At most kMaxSpots lights become spots, the lowest indices first. Those left over stay in the
    // sheet's pixel mask, so they still light it.
    for (int i = 0, taken = 0; i < kMaxPointLights && taken < kMaxSpots; ++i)
      if (small & (1u << i)) {
        spots |= 1u << i;
        ++taken;
      }
  }
  int calls = 0;
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 0) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    } else {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that it adds up as coverage: a source of 0.5 over a target of
      // 1 gives 0.5 + 1 * 0.5 = 1. With the colour's factors it would drop to 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    for (int m = 0; m < kModes; ++m) {
      order_.clear();
      // Steps through the shapes and textures of one mode and pass. With 3 modes, the transparent
      // groups of mode 2 are 5, 11, 17 and so on. Transparent groups stay in this index order and
      // are not sorted by distance.
      for (int g = m * 2 + pass; g < static_cast<int>(groups_.size()); g += kModes * 2)
        if (!groups_[static_cast<size_t>(g)].empty()) order_.push_back(g);
      // Opaque groups too go nearest first, by their nearest instance: the far blocks of a field
      // then meet the depth of the near ones instead of being shaded and covered.
      if (pass == 0)
        std::stable_sort(order_.begin(), order_.end(), [this, eye](int a, int b) {
          return Distance2(groups_[static_cast<size_t>(a)][0], eye) <
                 Distance2(groups_[static_cast<size_t>(b)][0], eye);
        });
      // Starts out null for each mode, so the uniforms are written anew after the spots or an
      // earlier mode have bound other programs.
      const Program* bound = nullptr;
      unsigned boundMask = 0;
      // The sheet stack goes where its first sheet's group would have been drawn.
      const bool stackHere = pass == 1 && m == static_cast<int>(ShadeMode::Unlit) && stackGroup_ >= 0;
      bool stackDrawn = false;
      auto drawStack = [&] {
        calls += stack_.Draw(viewProj, eye, lights.fog, lights.fogStart, lights.fogEnd, meter);
        stackDrawn = true;
        bound = nullptr;  // the stack's program is bound now
      };
      for (int g : order_) {
        // The test is >= because stackGroup_ itself may have lost all its sheets to the stack and
        // then is not in order_.
        if (stackHere && !stackDrawn && g >= stackGroup_) drawStack();
        // Lit groups are shaded only with the point lights that reach one of their instances: the
        // others would add exactly nothing, at the cost of the rest of the shader each. The wide
        // ones are worked out at the vertices.
        const unsigned reaching = m == 0 ? LightsReaching(g, lights) & inView : 0;
        // Splits the lights that reach the group: wide ones to the vertices, the others to the
        // pixels, less those that the spot sheet gets as squares later. No light may be in two of
        // these, or it would be added twice.
        const unsigned mask = reaching & ~wide & (g == spotGroup ? ~spots : ~0u),
                       vertexMask = reaching & wide;
        const bool outline = ShapeOf(g) == MeshShape::SphereOutline;
        const Program& p = outline ? impostor_ : ProgramFor(m, std::popcount(mask), TextureOf(g) != 0);
        // Comparing `reaching` is enough, since both masks follow from it except for the spot
        // sheet. There, the lights taken out lower the count and so select another program: of
        // three small lights with two as spots, it uses the program for one light, not for three.
        if (&p != bound || reaching != boundMask) SetUniforms(p, viewProj, eye, lights, mask, vertexMask);
        bound = &p;
        boundMask = reaching;
        if (meter) meter->Before(PassOf(g));
        calls += DrawGroup(g);
        if (meter) meter->After(PassOf(g));
      }
      // No remaining group came at or after the stack's place, so it is drawn last in this mode.
      if (stackHere && !stackDrawn) drawStack();
    }
    if (pass == 0 && spots) {
      // Added over the shaded track, under all that is drawn after it; in front of its depth.
      glEnable(GL_BLEND);
      // Adds the colour to what is there and leaves the target's alpha as it is.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // The square lies in the sheet's own plane but has other vertices, so its depths can differ
      // by rounding. The negative offset draws it slightly nearer so that it passes the depth
      // test, while objects in front of the sheet still hide it.
      glPolygonOffset(-1, -2);
      for (int i = 0; i < kMaxPointLights; ++i) {
        if (!(spots & (1u << i))) continue;
        if (meter) meter->Before(DrawPass::Track);
        calls += DrawSpot(spotGroup, lights.points[static_cast<size_t>(i)], viewProj, eye, lights);
        if (meter) meter->After(DrawPass::Track);
      }
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
  }
  // glClear obeys the depth mask too, so leaving writes off after the blended pass would keep the
  // next clear from resetting the depth buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
  return calls;
}

}  // namespace sl::sdl
