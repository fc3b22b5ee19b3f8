#include "platform/sdl/SpriteBatcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace sl::sdl {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iAxisX;
layout(location = 3) in vec4 iAxisY;
layout(location = 4) in vec4 iUv;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec3 vKind;
flat out vec4 vBack;
void main() {
  vec3 p = iCentre.xyz + iAxisX.xyz * (aCorner.x - 0.5) + iAxisY.xyz * (aCorner.y - 0.5);
  vUv = vec2(mix(iUv.x, iUv.z, aCorner.x), mix(iUv.w, iUv.y, aCorner.y));
  vLocal = aCorner * 2.0 - 1.0;
  vColor = iColor;
  vKind = vec3(iCentre.w, iAxisX.w, iAxisY.w);
  vBack = iUv;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";
// The body of the fragment shader; KIND is defined per program, so that the software rasteriser
// shades each sprite with its own kind's work only (it would evaluate every branch of a switch).
const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec3 vKind;
flat in vec4 vBack;
uniform sampler2D uGlyphs;
uniform sampler2D uIcons;
out vec4 fragColor;
void main() {
  vec3 rgb = vColor.rgb;
  float a;
#if KIND == 3
  // Bar: the fill from the left edge, the background beyond it.
  bool filled = vLocal.x * 0.5 + 0.5 <= vKind.z;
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
  a = clamp(1.0 - dot(vLocal, vLocal), 0.0, 1.0) * vColor.a;
#endif
  if (a < 0.004) discard;
  // Premultiplied: additive sprites leave the destination's coverage alone.
  fragColor = vec4(rgb * a, vKind.y > 0.5 ? 0.0 : a);
}
)";
}  // namespace

SpriteBatcher::~SpriteBatcher() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  GLuint b[2] = {quadVbo_, instanceVbo_};
  glDeleteBuffers(2, b);
}

bool SpriteBatcher::Init() {
  const char* names[kKinds] = {"sprite disc", "sprite glyph", "sprite icon", "sprite bar"};
  for (int k = 0; k < kKinds; ++k) {
    std::string fragment = "#version 300 es\n#define KIND " + std::to_string(k) + "\n" + kFragment;
    Program& p = programs_[k];
    if (!p.gl.Build(names[k], kVertex, fragment.c_str())) return false;
    p.uViewProj = p.gl.Uniform("uViewProj");
    p.uGlyphs = p.gl.Uniform("uGlyphs");
    p.uIcons = p.gl.Uniform("uIcons");
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  const float quad[12] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (int k = 0; k < 5; ++k) {
    GLuint loc = static_cast<GLuint>(1 + k);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(Packed),
                          reinterpret_cast<void*>(static_cast<uintptr_t>(k * 16)));
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  sprites_.reserve(4096);
  runs_.reserve(64);
  return true;
}

void SpriteBatcher::Push(SpriteKind kind, const Packed& p) {
  // Sprites of one kind in a row share a run, drawn by that kind's program in one call.
  if (runs_.empty() || runs_.back().kind != kind) runs_.push_back(Run{kind, sprites_.size(), 0});
  ++runs_.back().count;
  sprites_.push_back(p);
}

void SpriteBatcher::Add(SpriteKind kind, Vec3 c, Vec3 ax, Vec3 ay, float u0, float v0, float u1, float v1,
                        Color color, bool additive) {
  Push(kind, Packed{{c.x, c.y, c.z, static_cast<float>(kind)},
                    {ax.x, ax.y, ax.z, additive ? 1.0f : 0.0f},
                    {ay.x, ay.y, ay.z, 0},
                    {u0, v0, u1, v1},
                    {color.r, color.g, color.b, color.a}});
}

void SpriteBatcher::AddBar(Vec3 c, Vec3 ax, Vec3 ay, float fill, Color f, Color b) {
  Push(SpriteKind::Bar, Packed{{c.x, c.y, c.z, static_cast<float>(SpriteKind::Bar)},
                               {ax.x, ax.y, ax.z, 0},
                               {ay.x, ay.y, ay.z, fill},
                               {b.r, b.g, b.b, b.a},
                               {f.r, f.g, f.b, f.a}});
}

int SpriteBatcher::Draw(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture) {
  if (sprites_.empty()) return 0;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, iconTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphTexture);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (sprites_.size() > capacity_) {
    capacity_ = std::max(sprites_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Packed)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(sprites_.size() * sizeof(Packed)),
                  sprites_.data());
  int calls = 0;
  int bound = -1;
  for (const Run& run : runs_) {
    const int k = static_cast<int>(run.kind);
    if (k != bound) {
      const Program& p = programs_[k];
      p.gl.Use();
      glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, viewProj.m);
      glUniform1i(p.uGlyphs, 0);
      glUniform1i(p.uIcons, 1);
      bound = k;
    }
    for (int a = 0; a < 5; ++a)
      glVertexAttribPointer(
          static_cast<GLuint>(1 + a), 4, GL_FLOAT, GL_FALSE, sizeof(Packed),
          reinterpret_cast<void*>(run.first * sizeof(Packed) + static_cast<size_t>(a) * 16));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(run.count));
    ++calls;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return calls;
}

}  // namespace sl::sdl
