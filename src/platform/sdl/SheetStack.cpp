/*
 * Merges two to six flat transparent sheets into one blended quad, shading the covered pixels
 * once. Init builds a shader program for each possible count, with the per-sheet code written out
 * as text. Per stack, Clear and then Add fill the list bottom to top; LiesFlat tests whether a
 * sheet qualifies and Below whether the eye stands high enough. Draw relies on both having held,
 * since it divides by the eye's height over each sheet and by the squared axis lengths.
 */
#include "platform/sdl/SheetStack.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace sl::sdl {

namespace {
// The quad on the highest sheet, from uRect (x0, z0, x1, z1) at height uTop.
const char* kVertex = R"(#version 300 es
uniform highp mat4 uViewProj;
uniform highp vec4 uRect;
uniform highp float uTop;
out highp vec3 vWorld;
void main() {
  vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  vWorld = vec3(mix(uRect.x, uRect.z, c.x), uTop, mix(uRect.y, uRect.w, c.y));
  gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// SHEETS is defined per program, and the main function written out for each sheet (SheetLines): a
// sampler cannot be chosen by a loop's index in this GLSL.
const char* kFragment = R"(
precision highp float;
in highp vec3 vWorld;
uniform highp vec3 uEye;
uniform vec3 uFogColor;
uniform highp vec2 uFogRange;
uniform highp float uHeight[SHEETS];
uniform highp vec4 uAxisU[SHEETS];  // world point -> the quad's x (-0.5 .. 0.5 on it)
uniform highp vec4 uAxisV[SHEETS];  // and its y
uniform highp vec4 uUvST[SHEETS];   // uv offset, tiling
uniform vec4 uColor[SHEETS];
out vec4 fragColor;
// What the sheets blended one over the other leave: premultiplied colour, and how much of what
// lies below still shows.
vec3 sum = vec3(0.0);
float keep = 1.0;
void Blend(int i, vec4 texel, vec2 local, vec3 hit) {
  vec4 c = uColor[i] * texel;
  float a = c.a * step(abs(local.x), 0.5) * step(abs(local.y), 0.5);
  float fog = clamp((length(hit - uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * 0.85;
  sum = sum * (1.0 - a) + mix(c.rgb, uFogColor, fog) * a;
  keep *= 1.0 - a;
}
)";

/// The main function's lines for sheet `i`: where the ray meets it, and its texel blended in.
std::string SheetLines(int i) {
  // The ray runs from the eye to the point on the highest sheet and is not normalised, so its
  // factor is 1 there and larger below: eye at 10, top at 0, sheet at -10 gives (-10 - 10) / -10 =
  // 2.
  const std::string k = std::to_string(i);
  return "  {\n    vec3 hit = uEye + ray * ((uHeight[" + k + "] - uEye.y) / ray.y);\n" +
         "    vec2 local = vec2(dot(uAxisU[" + k + "].xyz, hit) + uAxisU[" + k + "].w, dot(uAxisV[" + k +
         "].xyz, hit) + uAxisV[" + k + "].w);\n" + "    Blend(" + k + ", texture(uTex" + k +
         ", (local + 0.5) * uUvST[" + k + "].zw + uUvST[" + k + "].xy), local, hit);\n  }\n";
}
}  // namespace

SheetStack::~SheetStack() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SheetStack::Init() {
  for (int n = 2; n <= kMaxSheets; ++n) {
    std::string fragment = "#version 300 es\n#define SHEETS " + std::to_string(n) + "\n" + kFragment;
    for (int i = 0; i < n; ++i) fragment += "uniform sampler2D uTex" + std::to_string(i) + ";\n";
    fragment += "void main() {\n  vec3 ray = vWorld - uEye;\n";
    // Later sheets blend over earlier ones, so the order of Add decides what covers what; heights
    // are never sorted.
    for (int i = 0; i < n; ++i) fragment += SheetLines(i);
    fragment += "  fragColor = vec4(sum, 1.0 - keep);\n}\n";
    Program& p = programs_[static_cast<size_t>(n)];
    const std::string name = "floor sheets " + std::to_string(n);
    // The first failed build ends Init before the vertex array exists.
    if (!p.gl.Build(name.c_str(), kVertex, fragment.c_str())) return false;
    p.uViewProj = p.gl.Uniform("uViewProj");
    p.uEye = p.gl.Uniform("uEye");
    p.uRect = p.gl.Uniform("uRect");
    p.uTop = p.gl.Uniform("uTop");
    p.uFogColor = p.gl.Uniform("uFogColor");
    p.uFogRange = p.gl.Uniform("uFogRange");
    p.uHeight = p.gl.Uniform("uHeight");
    p.uAxisU = p.gl.Uniform("uAxisU");
    p.uAxisV = p.gl.Uniform("uAxisV");
    p.uUvST = p.gl.Uniform("uUvST");
    p.uColor = p.gl.Uniform("uColor");
    for (int i = 0; i < n; ++i)
      p.uTex[static_cast<size_t>(i)] = p.gl.Uniform(("uTex" + std::to_string(i)).c_str());
  }
  // Holds no attributes: the vertex shader derives the four corners from gl_VertexID.
  glGenVertexArrays(1, &vao_);
  return true;
}

bool SheetStack::LiesFlat(const float* m) {
  // The quad's x and y axes (the first two columns) level and square to each other.
  const float x2 = m[0] * m[0] + m[1] * m[1] + m[2] * m[2], y2 = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
  const float dot = m[0] * m[4] + m[1] * m[5] + m[2] * m[6];
  // Compared with squared lengths, so an axis may rise by about a thousandth of its length. A
  // zero-length axis fails, which keeps Draw's division by len2 valid.
  constexpr float kTolerance = 1e-6f;
  return x2 > 0 && y2 > 0 && m[1] * m[1] <= kTolerance * x2 && m[5] * m[5] <= kTolerance * y2 &&
         dot * dot <= kTolerance * x2 * y2;
}

bool SheetStack::Add(const Sheet& sheet) {
  if (count_ >= kMaxSheets) return false;
  // The texture is held by name only, so it must still exist when Draw binds it.
  sheets_[static_cast<size_t>(count_++)] = sheet;
  return true;
}

bool SheetStack::Below(Vec3 eye) const {
  // A margin, so the ray never runs nearly along a sheet.
  constexpr float kMargin = 0.05f;
  // Element 13 is the model's y translation; it speaks for the whole sheet only because the sheet
  // is level.
  for (int i = 0; i < count_; ++i)
    if (sheets_[static_cast<size_t>(i)].model[13] > eye.y - kMargin) return false;
  return count_ > 0;
}

int SheetStack::Draw(const Mat4& viewProj, Vec3 eye, Color fog, float fogStart, float fogEnd,
                     PassMeter* meter) {
  const int n = count_;
  // No program is built for fewer than two sheets; 0 tells the caller nothing was drawn.
  if (n < 2) return 0;
  const Program& p = programs_[static_cast<size_t>(n)];
  float top = sheets_[0].model[13];
  for (int i = 1; i < n; ++i) top = std::max(top, sheets_[static_cast<size_t>(i)].model[13]);
  // Every sheet's corners seen from the eye on the highest one: the quad drawn bounds them all.
  float x0 = 1e30f, z0 = 1e30f, x1 = -1e30f, z1 = -1e30f;
  float height[kMaxSheets], axisU[kMaxSheets * 4], axisV[kMaxSheets * 4], uvST[kMaxSheets * 4],
      color[kMaxSheets * 4];
  for (int i = 0; i < n; ++i) {
    const Sheet& s = sheets_[static_cast<size_t>(i)];
    const float* m = s.model;
    // Scales a corner's offset from the eye to where its sight line crosses the top height. With
    // the eye at 10, top 0 and a sheet at -10 it is 10 / 20 = 0.5, so a corner 8 away lands 4
    // away; for the highest sheet it is 1.
    const float toward = (eye.y - top) / (eye.y - m[13]);
    for (int c = 0; c < 4; ++c) {
      const float sx = (c & 1) ? 0.5f : -0.5f, sy = (c & 2) ? 0.5f : -0.5f;
      const float px = m[12] + m[0] * sx + m[4] * sy, pz = m[14] + m[2] * sx + m[6] * sy;
      const float x = eye.x + (px - eye.x) * toward, z = eye.z + (pz - eye.z) * toward;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      z0 = std::min(z0, z);
      z1 = std::max(z1, z);
    }
    height[i] = m[13];
    // x = (point - origin) . column / |column|^2, for each of the quad's two axes.
    for (int axis = 0; axis < 2; ++axis) {
      const float* col = m + axis * 4;
      const float len2 = col[0] * col[0] + col[1] * col[1] + col[2] * col[2];
      float* out = (axis == 0 ? axisU : axisV) + i * 4;
      for (int k = 0; k < 3; ++k) out[k] = col[k] / len2;
      // For a column (4, 0, 0) and origin x = 10 this gives 0.25 and -2.5, so world x = 12 maps to
      // 0.5, the quad's edge.
      out[3] = -(m[12] * col[0] + m[13] * col[1] + m[14] * col[2]) / len2;
    }
    for (int k = 0; k < 4; ++k) {
      uvST[i * 4 + k] = s.uvST[k];
      color[i * 4 + k] = s.color[k];
    }
  }
  p.gl.Use();
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, viewProj.m);
  glUniform3f(p.uEye, eye.x, eye.y, eye.z);
  glUniform4f(p.uRect, x0, z0, x1, z1);
  glUniform1f(p.uTop, top);
  glUniform3f(p.uFogColor, fog.r, fog.g, fog.b);
  glUniform2f(p.uFogRange, fogStart, fogEnd);
  glUniform1fv(p.uHeight, n, height);
  glUniform4fv(p.uAxisU, n, axisU);
  glUniform4fv(p.uAxisV, n, axisV);
  glUniform4fv(p.uUvST, n, uvST);
  glUniform4fv(p.uColor, n, color);
  for (int i = 0; i < n; ++i) {
    // Sampler i reads texture unit i, matching the binding below.
    glUniform1i(p.uTex[static_cast<size_t>(i)], i);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
    glBindTexture(GL_TEXTURE_2D, sheets_[static_cast<size_t>(i)].texture);
  }
  glActiveTexture(GL_TEXTURE0);
  // The sum is premultiplied; alpha as the sheets' own blending leaves it.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Makes the strip's winding irrelevant; culling stays off after the call.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  if (meter) meter->Before(DrawPass::Layers);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  if (meter) meter->After(DrawPass::Layers);
  // Puts back blending for colours not premultiplied, a fixed setting rather than the one found on
  // entry.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return 1;
}

}  // namespace sl::sdl
