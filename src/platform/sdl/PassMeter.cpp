/*
 * Measures a frame's draws pass by pass, either in time or in pixels written. BeginFrame settles
 * the mode, then Before and After bracket one draw at a time without nesting, since a single pair
 * of start clocks and a single stencil tally serve them all; results add up in totals_ until
 * Reset. Timing waits for the GPU on both sides of a draw. Counting lets the stencil buffer tally
 * the draw's fragments, then reads the tally back by painting over the colour buffer, so a counted
 * frame is for its numbers and not for showing.
 */
#include "platform/sdl/PassMeter.h"

#include <GLES3/gl3.h>

#include <vector>

namespace sl::sdl {

namespace {
// A triangle over the whole frame, white.
const char* kVertex = R"(#version 300 es
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
// White puts 255 in the channels that the colour mask leaves open, which is what CountStencil
// looks for when it reads the pixels back.
const char* kFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";
}  // namespace

const char* DrawPassName(DrawPass pass) {
  switch (pass) {
    case DrawPass::Sky:
      return "sky";
    case DrawPass::Track:
      return "track";
    case DrawPass::Layers:
      return "grid layers";
    case DrawPass::Opaque:
      return "opaque blocks";
    case DrawPass::Effects:
      return "transparent effects";
    case DrawPass::Labels:
      return "labels";
    case DrawPass::Compose:
      return "scene to screen";
    case DrawPass::Interface:
      return "interface";
    case DrawPass::Count:
      break;
  }
  return "";
}

// Prepare makes both renderbuffers together, so testing one id covers the two. A meter that has
// only timed still has ids of 0 and deletes nothing here.
PassMeter::~PassMeter() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  GLuint rb[2] = {color_, depthStencil_};
  if (color_) glDeleteRenderbuffers(2, rb);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Creates the GL objects on first use and gives the renderbuffers new storage when the frame's
// size changes. Framebuffer 0 is left bound after such a change, so BeginFrame binds fbo_ itself.
bool PassMeter::Prepare(int width, int height) {
  if (!fill_.id() && !fill_.Build("pass meter fill", kVertex, kFragment)) return false;
  if (!vao_) glGenVertexArrays(1, &vao_);
  if (fbo_ && width == width_ && height == height_) return true;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depthStencil_);
  }
  width_ = width;
  height_ = height;
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// The frame is added to the count of the mode it really ran in, so a counting frame that fell back
// to timing does not spoil an average of pixels per frame.
void PassMeter::BeginFrame(Mode mode, int width, int height) {
  mode_ = mode;
  if (mode == Mode::Count && !Prepare(width, height)) mode_ = Mode::Time;  // cannot count here: time
  if (mode_ == Mode::Count) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    ++totals_.countedFrames;
  } else {
    ++totals_.timedFrames;
  }
}

void PassMeter::EndFrame() {
  if (mode_ == Mode::Count) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void PassMeter::Before(DrawPass pass) {
  // Draws are counted in both modes, unlike the other totals. The pass is used as an index, so
  // DrawPass::Count must not be passed.
  ++totals_.draws[static_cast<size_t>(pass)];
  if (mode_ == Mode::Time) {
    glFinish();  // what came before is not this pass's
    cpuBegin_ = std::clock();
    wallBegin_ = std::chrono::steady_clock::now();
    return;
  }
  // Each pass counts from a stencil of zero: every fragment it writes adds one.
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  // glClear obeys the scissor box and the stencil write mask; with either one narrowed, old counts
  // would survive outside it and be added to this pass.
  glDisable(GL_SCISSOR_TEST);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, 0xff);
  // Only fragments that pass the depth test add one, so hidden ones are not counted. GL_INCR stops
  // at 255, which caps what one draw can count at a pixel.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
}

void PassMeter::After(DrawPass pass) {
  const size_t i = static_cast<size_t>(pass);
  if (mode_ == Mode::Time) {
    glFinish();
    // Processor time covers the whole process, so a renderer working on several threads can show
    // more of it than wall time.
    totals_.cpuMs[i] += 1000.0 * static_cast<double>(std::clock() - cpuBegin_) / CLOCKS_PER_SEC;
    totals_.wallMs[i] +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBegin_).count();
    return;
  }
  if (pass == DrawPass::Compose) {
    // A copy, not a draw: it passes no stencil test, and writes every pixel of the screen.
    totals_.pixels[i] += static_cast<double>(width_) * height_;
    return;
  }
  totals_.pixels[i] += CountStencil();
}

// Draws the stencil into the colour buffer one bit per channel, then sums the bits by weight. A
// pixel with stencil 5 (binary 101) lights channels 0 and 2 of the first picture and adds 1 + 4 =
// 5.
double PassMeter::CountStencil() {
  // The draw's state, put back afterwards: the batchers keep their program and vertex array bound
  // between draws.
  GLint program = 0, vao = 0, viewport[4];
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST), depth = glIsEnabled(GL_DEPTH_TEST),
                  blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE);
  GLboolean depthMask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The frame being drawn: the screen's, or the scene's own when it is drawn scaled.
  const int w = viewport[2], h = viewport[3];
  // The fill must not change the stencil it is testing, or the later bits would be read from
  // altered counts.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  fill_.Use();
  glBindVertexArray(vao_);
  // The stencil's eight bits, four to a picture: bit b lights channel b % 4 where it is set.
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  double total = 0;
  for (int half = 0; half < 2; ++half) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int c = 0; c < 4; ++c) {
      const GLuint bit = 1u << (half * 4 + c);
      glColorMask(c == 0, c == 1, c == 2, c == 3);
      // With the bit as both reference and mask, the test passes exactly where that bit is set,
      // whatever the other seven hold.
      glStencilFunc(GL_EQUAL, static_cast<GLint>(bit), bit);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    long set[4] = {};
    for (size_t p = 0; p < pixels.size(); p += 4)
      for (int c = 0; c < 4; ++c) set[c] += pixels[p + static_cast<size_t>(c)] > 127;
    for (int c = 0; c < 4; ++c)
      total += static_cast<double>(set[c]) * static_cast<double>(1 << (half * 4 + c));
  }
  glDisable(GL_STENCIL_TEST);
  glUseProgram(static_cast<GLuint>(program));
  glBindVertexArray(static_cast<GLuint>(vao));
  if (scissor) glEnable(GL_SCISSOR_TEST);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (blend) glEnable(GL_BLEND);
  if (cull) glEnable(GL_CULL_FACE);
  glDepthMask(depthMask);
  return total;
}

}  // namespace sl::sdl
