/*
 * Gathers a frame's interface triangles in memory, uploads them in one go and draws them in the
 * order they were added. Shapes, glyphs and icons go through Push into one vertex list, while
 * SetClip splits that list into runs that each hold a scissor state. Begin must come first in a
 * frame: it clears both lists and opens the run that SetClip compares against. Init must have
 * succeeded before Draw, which needs the program, vertex array and buffer made there.
 */
#include "platform/sdl/UiBatcher.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace sl::sdl {

namespace {
// Maps pixels to clip space: on a 540 pixel wide screen x = 270 becomes 270 / 540 * 2 - 1 = 0, the
// middle. The mode travels as a float, so adding 0.5 before the cast rounds it to the nearest
// whole number.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The mode numbers must match UiFill. A glyph takes its colour from the vertex and its coverage
// from the atlas's red channel; an icon is multiplied by the vertex colour, so white leaves it
// unchanged.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uGlyphs;
uniform sampler2D uIcons;
out vec4 fragColor;
void main() {
  if (vMode == 1) fragColor = vec4(vColor.rgb, vColor.a * texture(uGlyphs, vUv).r);
  else if (vMode == 2) fragColor = vColor * texture(uIcons, vUv);
  else fragColor = vColor;
}
)";
// Rounds to the nearest step, so 0.5 gives 128. The clamp comes first because casting a float
// outside the byte's range is undefined.
uint8_t Byte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

UiBatcher::~UiBatcher() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

// The attribute numbers 0 to 3 below must match the locations in the vertex shader, and the
// offsets follow UiVertex, so a change to one needs the others changed too.
bool UiBatcher::Init() {
  if (!program_.Build("interface", kVertex, kFragment)) return false;
  uScreen_ = program_.Uniform("uScreen");
  uGlyphs_ = program_.Uniform("uGlyphs");
  uIcons_ = program_.Uniform("uIcons");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<void*>(offsetof(UiVertex, mode)));
  glBindVertexArray(0);
  // Room for 16384 vertices, about 2730 rectangles at six each, before the list has to grow.
  vertices_.reserve(1 << 14);
  return true;
}

// The first run is unclipped and starts at vertex 0. Sizes are kept at 1 or more because the
// shader divides by them.
void UiBatcher::Begin(int width, int height) {
  vertices_.clear();
  runs_.clear();
  runs_.push_back(Run{});
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

void UiBatcher::SetClip(bool clipped, const sl::Rect& clip) {
  Run next;
  next.first = vertices_.size();
  next.clipped = clipped;
  if (clipped) {
    // Whole pixels that hold the rectangle's inside; an empty clip shows nothing.
    next.x = static_cast<int>(std::floor(clip.x + 0.5f));
    next.y = static_cast<int>(std::floor(clip.y + 0.5f));
    // Both edges are rounded and the size is their difference, so neighbouring clips meet without
    // a gap. With x = 10.4 and width 20.3 the edges become 10 and 31, which gives a width of 21.
    next.w = std::max(0, static_cast<int>(std::floor(clip.x + clip.width + 0.5f)) - next.x);
    next.h = std::max(0, static_cast<int>(std::floor(clip.y + clip.height + 0.5f)) - next.y);
  }
  Run& last = runs_.back();
  bool same =
      last.clipped == next.clipped &&
      (!next.clipped || (last.x == next.x && last.y == next.y && last.w == next.w && last.h == next.h));
  // Two unclipped states count as equal whatever their rectangles hold, so repeated calls add no
  // run and no draw call.
  if (same) return;
  if (last.first == next.first)
    last = next;  // nothing drawn under the previous clip
  else
    runs_.push_back(next);
}

void UiBatcher::Push(float x, float y, float u, float v, Color c, UiFill fill) {
  vertices_.push_back(
      UiVertex{x, y, u, v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), static_cast<float>(fill)});
}

// Two triangles that share the diagonal from bottom-left to top-right.
void UiBatcher::Rect(float x0, float y0, float x1, float y1, const Color cs[4]) {
  Push(x0, y0, 0, 0, cs[0], UiFill::Solid);
  Push(x1, y0, 0, 0, cs[1], UiFill::Solid);
  Push(x1, y1, 0, 0, cs[2], UiFill::Solid);
  Push(x0, y0, 0, 0, cs[0], UiFill::Solid);
  Push(x1, y1, 0, 0, cs[2], UiFill::Solid);
  Push(x0, y1, 0, 0, cs[3], UiFill::Solid);
}

void UiBatcher::Textured(UiFill fill, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, Color c) {
  // (u0, v0) is the top-left texel, so the bottom edge samples v1.
  Push(x0, y0, u0, v1, c, fill);
  Push(x1, y0, u1, v1, c, fill);
  Push(x1, y1, u1, v0, c, fill);
  Push(x0, y0, u0, v1, c, fill);
  Push(x1, y1, u1, v0, c, fill);
  Push(x0, y1, u0, v0, c, fill);
}

void UiBatcher::Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c0, Color c1,
                         Color c2) {
  Push(x0, y0, 0, 0, c0, UiFill::Solid);
  Push(x1, y1, 0, 0, c1, UiFill::Solid);
  Push(x2, y2, 0, 0, c2, UiFill::Solid);
}

void UiBatcher::TriangleUv(UiFill fill, const float xy[6], const float uv[6], Color c0, Color c1, Color c2) {
  Push(xy[0], xy[1], uv[0], uv[1], c0, fill);
  Push(xy[2], xy[3], uv[2], uv[3], c1, fill);
  Push(xy[4], xy[5], uv[4], uv[5], c2, fill);
}

int UiBatcher::Draw(unsigned glyphTexture, unsigned iconTexture, PassMeter* meter) {
  if (vertices_.empty()) return 0;
  program_.Use();
  glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
  glUniform1i(uGlyphs_, 0);
  glUniform1i(uIcons_, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, iconTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphTexture);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour is blended with straight alpha; the alpha channel has its own factors, so source alpha
  // is not multiplied by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The buffer at least doubles when it is too small: with room for 1000 vertices, 1200 make it
  // 2000. Later frames of a similar size then reuse it.
  if (vertices_.size() > capacity_) {
    capacity_ = std::max(vertices_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(UiVertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
                  vertices_.data());
  int calls = 0;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    // A run ends where the next one begins, and the last one ends with the vertex list.
    size_t end = i + 1 < runs_.size() ? runs_[i + 1].first : vertices_.size();
    if (end <= run.first || (run.clipped && (run.w == 0 || run.h == 0))) continue;
    if (run.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(run.x, run.y, run.w, run.h);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (meter) meter->Before(DrawPass::Interface);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(end - run.first));
    if (meter) meter->After(DrawPass::Interface);
    ++calls;
  }
  // The scissor also cuts glClear, so it must not stay on after the interface.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace sl::sdl
