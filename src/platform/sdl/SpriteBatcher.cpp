#include "platform/sdl/SpriteBatcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace sl::sdl {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBack;
layout(location = 4) in vec2 aParams;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out vec2 vParams;
flat out vec4 vBack;
void main() {
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  vBack = aBack;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// The body of the fragment shader; KIND is defined per program, so that the software rasteriser
// shades each sprite with its own kind's work only (it would evaluate every branch of a switch).
const char* kFragment = R"(
precision mediump float;
in highp vec2 vUv;
in vec4 vColor;
flat in vec2 vParams;
flat in vec4 vBack;
uniform sampler2D uGlyphs;
uniform sampler2D uIcons;
uniform sampler2D uLabels;
#if SCENE_DEPTH
uniform highp sampler2D uSceneDepth;
uniform highp vec2 uSceneScale;
#endif
out vec4 fragColor;
void main() {
#if SCENE_DEPTH
  // This sprite's own depth slope, across one of the scene's (larger) pixels.
  highp float slope = max(abs(dFdx(gl_FragCoord.z)), abs(dFdy(gl_FragCoord.z))) /
                      min(uSceneScale.x, uSceneScale.y);
#endif
  vec3 rgb = vColor.rgb;
  float a;
#if KIND == 4
  if (any(lessThan(vUv, vBack.xy)) || any(greaterThan(vUv, vBack.zw))) discard;  // beyond the label
  a = texture(uLabels, vUv).r * vColor.a;
#elif KIND == 3
  if (vUv.x > 1.0 || vUv.y > 1.0) discard;  // beyond the bar
  // Bar: the fill from the left edge, the background beyond it.
  bool filled = vUv.x * 0.5 + 0.5 <= vParams.y;
  vec4 c = filled ? vColor : vBack;
  rgb = c.rgb;
  a = c.a;
#elif KIND == 2
  vec4 t = texture(uIcons, vUv);
  rgb *= t.rgb;
  a = t.a * vColor.a;
#elif KIND == 1
  a = texture(uGlyphs, vUv).r * vColor.a;
#else
  a = clamp(1.0 - dot(vUv, vUv), 0.0, 1.0) * vColor.a;
#endif
  if (a < 0.004) discard;
#if SCENE_DEPTH
  // The scene was drawn smaller: its depth where this pixel falls in it stands in for the depth
  // test (read last, for the pixels still drawn).
  highp ivec2 at = min(ivec2(gl_FragCoord.xy * uSceneScale), textureSize(uSceneDepth, 0) - 1);
  if (gl_FragCoord.z > texelFetch(uSceneDepth, at, 0).r + slope) discard;
#endif
  // Premultiplied: additive sprites leave the destination's coverage alone.
  fragColor = vec4(rgb * a, vParams.x > 0.5 ? 0.0 : a);
}
)";
}  // namespace

SpriteBatcher::~SpriteBatcher() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  GLuint b[2] = {vbo_, ibo_};
  glDeleteBuffers(2, b);
}

bool SpriteBatcher::Init() {
  const char* names[kKinds] = {"sprite disc", "sprite glyph", "sprite icon", "sprite bar", "sprite label"};
  for (int overlay = 0; overlay < 2; ++overlay)
    for (int k = 0; k < kKinds; ++k) {
      std::string fragment = "#version 300 es\n#define KIND " + std::to_string(k) + "\n#define SCENE_DEPTH " +
                             std::to_string(overlay) + "\n" + kFragment;
      Program& p = programs_[overlay][k];
      const std::string name = std::string(names[k]) + (overlay ? " overlay" : "");
      if (!p.gl.Build(name.c_str(), kVertex, fragment.c_str())) return false;
      p.uViewProj = p.gl.Uniform("uViewProj");
      p.uGlyphs = p.gl.Uniform("uGlyphs");
      p.uIcons = p.gl.Uniform("uIcons");
      p.uLabels = p.gl.Uniform("uLabels");
      p.uSceneDepth = p.gl.Uniform("uSceneDepth");
      p.uSceneScale = p.gl.Uniform("uSceneScale");
    }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const struct {
    int size;
    size_t offset;
  } attributes[] = {{3, offsetof(Vertex, pos)},
                    {2, offsetof(Vertex, uv)},
                    {4, offsetof(Vertex, color)},
                    {4, offsetof(Vertex, back)},
                    {2, offsetof(Vertex, params)}};
  for (GLuint loc = 0; loc < 5; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, attributes[loc].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(static_cast<uintptr_t>(attributes[loc].offset)));
  }
  glGenBuffers(1, &ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // kept by the vertex array
  glBindVertexArray(0);
  vertices_.reserve(4 * 4096);
  runs_.reserve(64);
  return true;
}

namespace {
// Bars, labels and discs are one triangle each, round the quad or the disc with the overhang
// discarded: the rasteriser's set-up per triangle costs more than the few pixels they add.
bool OneTriangle(SpriteKind kind) {
  return kind == SpriteKind::Bar || kind == SpriteKind::Label || kind == SpriteKind::Disc;
}
}  // namespace

void SpriteBatcher::Push(SpriteKind kind, Vec3 c, Vec3 ax, Vec3 ay, const float uv[4], Color color,
                         Color back, float additive, float fill) {
  // The overlay's labels are drawn at the screen's resolution, where they are large enough for
  // the triangle's overhang to cost more than a second triangle.
  const bool single = OneTriangle(kind) && !(kind == SpriteKind::Label && overlayFirst_ != kNoOverlay);
  // Quads index their corners in fours: they start on a multiple of four vertices.
  if (!single)
    while (vertices_.size() % 4 != 0) vertices_.push_back(vertices_.back());
  // Sprites of one kind in a row share a run, drawn by that kind's program in one call.
  if (runs_.empty() || runs_.back().kind != kind || runs_.size() == overlayFirst_)
    runs_.push_back(Run{kind, vertices_.size(), 0, single});
  ++runs_.back().count;
  if (kind == SpriteKind::Label) {
    // The atlas rectangle, for the overhang to be cut off.
    back =
        Color{std::min(uv[0], uv[2]), std::min(uv[1], uv[3]), std::max(uv[0], uv[2]), std::max(uv[1], uv[3])};
  }
  // Corners in the quad's axes, (0,0) at its bottom left and (1,1) at its top right: a quad's four,
  // a triangle with twice the quad's sides along them for bars and labels, an equilateral one round
  // the inscribed circle for discs. Discs and bars read the corner itself (-1..1 over the quad),
  // glyphs, icons and labels their atlas rectangle (its top edge at the quad's top).
  static constexpr float kQuadX[4] = {0, 1, 1, 0}, kQuadY[4] = {0, 0, 1, 1};
  static constexpr float kRightX[3] = {0, 2, 0}, kRightY[3] = {0, 0, 2};
  static constexpr float kRoundX[3] = {0.5f, 0.5f + 0.8660254f, 0.5f - 0.8660254f}, kRoundY[3] = {1.5f, 0, 0};
  const bool local = kind == SpriteKind::Disc || kind == SpriteKind::Bar;
  const float* xs = kind == SpriteKind::Disc ? kRoundX : single ? kRightX : kQuadX;
  const float* ys = kind == SpriteKind::Disc ? kRoundY : single ? kRightY : kQuadY;
  for (int k = 0; k < (single ? 3 : 4); ++k) {
    const float cx = xs[k], cy = ys[k];
    const Vec3 p = c + ax * (cx - 0.5f) + ay * (cy - 0.5f);
    Vertex v{{p.x, p.y, p.z},
             {local ? cx * 2 - 1 : uv[0] + cx * (uv[2] - uv[0]),
              local ? cy * 2 - 1 : uv[3] + cy * (uv[1] - uv[3])},
             {color.r, color.g, color.b, color.a},
             {back.r, back.g, back.b, back.a},
             {additive, fill}};
    vertices_.push_back(v);
  }
}

void SpriteBatcher::Add(SpriteKind kind, Vec3 c, Vec3 ax, Vec3 ay, float u0, float v0, float u1, float v1,
                        Color color, bool additive) {
  const float uv[4] = {u0, v0, u1, v1};
  Push(kind, c, ax, ay, uv, color, Color{0, 0, 0, 0}, additive ? 1.0f : 0.0f, 0);
}

void SpriteBatcher::AddBar(Vec3 c, Vec3 ax, Vec3 ay, float fill, Color f, Color b) {
  const float uv[4] = {0, 0, 0, 0};
  Push(SpriteKind::Bar, c, ax, ay, uv, f, b, 0, fill);
}

int SpriteBatcher::Draw(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture,
                        unsigned labelTexture, PassMeter* meter, bool withOverlay) {
  const size_t last = withOverlay ? runs_.size() : std::min(overlayFirst_, runs_.size());
  glEnable(GL_DEPTH_TEST);
  return DrawRuns(viewProj, glyphTexture, iconTexture, labelTexture, 0, last, false, {1, 1}, meter);
}

int SpriteBatcher::DrawOverlay(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture,
                               unsigned labelTexture, unsigned sceneDepth, Vec2 sceneScale,
                               PassMeter* meter) {
  if (overlayFirst_ >= runs_.size()) return 0;
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, sceneDepth);
  glDisable(GL_DEPTH_TEST);  // the shader tests against the scene's depth
  const int calls = DrawRuns(viewProj, glyphTexture, iconTexture, labelTexture, overlayFirst_, runs_.size(),
                             true, sceneScale, meter);
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  return calls;
}

int SpriteBatcher::DrawRuns(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture,
                            unsigned labelTexture, size_t first, size_t last, bool overlay, Vec2 sceneScale,
                            PassMeter* meter) {
  if (first >= last) return 0;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, labelTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, iconTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphTexture);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  const size_t quads = (vertices_.size() + 3) / 4;
  if (quads > indexCapacity_) {
    // Two triangles a quad, over its corners 0 1 2 and 0 2 3; the pattern only ever grows.
    indexCapacity_ = std::max(quads, indexCapacity_ * 2);
    std::vector<uint32_t> indices(indexCapacity_ * 6);
    for (size_t q = 0; q < indexCapacity_; ++q) {
      const auto b = static_cast<uint32_t>(q * 4);
      const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  // Once a frame (the overlay's draws read the same buffer).
  if (!uploaded_) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices_.size() > capacity_) {
      capacity_ = std::max(vertices_.size(), capacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                   GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    uploaded_ = true;
  }
  int calls = 0;
  int bound = -1;
  for (size_t r = first; r < last; ++r) {
    const Run& run = runs_[r];
    const int k = static_cast<int>(run.kind);
    if (k != bound) {
      const Program& p = programs_[overlay ? 1 : 0][k];
      p.gl.Use();
      glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, viewProj.m);
      glUniform1i(p.uGlyphs, 0);
      glUniform1i(p.uIcons, 1);
      glUniform1i(p.uLabels, 2);
      if (overlay) {
        glUniform1i(p.uSceneDepth, 3);
        glUniform2f(p.uSceneScale, sceneScale.x, sceneScale.y);
      }
      bound = k;
    }
    const DrawPass pass = run.kind == SpriteKind::Disc ? DrawPass::Effects : DrawPass::Labels;
    if (meter) meter->Before(pass);
    if (run.triangles)
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count * 3));
    else
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(run.first / 4 * 6 * sizeof(uint32_t)));
    if (meter) meter->After(pass);
    ++calls;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return calls;
}

}  // namespace sl::sdl
