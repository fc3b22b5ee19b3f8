#pragma once
// The interface's triangles in screen pixels (origin bottom-left), drawn in one call per frame:
// solid shapes, glyphs (from the glyph atlas) and icons (from the icon atlas) share one shader.
// Triangles added under a clip rectangle (a scroll view's viewport) are drawn with that scissor:
// each change of clip between consecutive triangles costs one more call.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/PassMeter.h"

namespace sl::sdl {

enum class UiFill : uint8_t { Solid = 0, Glyph = 1, Icon = 2 };

struct UiVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
  float mode;
};

class UiBatcher {
 public:
  UiBatcher() = default;
  ~UiBatcher();
  UiBatcher(const UiBatcher&) = delete;
  UiBatcher& operator=(const UiBatcher&) = delete;

  bool Init();
  void Begin(int width, int height);
  /// An axis-aligned rectangle; colours at bottom-left, bottom-right, top-right, top-left.
  void Rect(float x0, float y0, float x1, float y1, const Color corners[4]);
  void Rect(float x0, float y0, float x1, float y1, Color c) {
    const Color cs[4] = {c, c, c, c};
    Rect(x0, y0, x1, y1, cs);
  }
  /// A textured rectangle; (u0, v0) is sampled at the top-left corner.
  void Textured(UiFill fill, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                Color c);
  /// One triangle of solid colour (fills, cut corners).
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, Color c0, Color c1, Color c2);
  /// One triangle sampling `fill`'s atlas at the given coordinates.
  void TriangleUv(UiFill fill, const float xy[6], const float uv[6], Color c0, Color c1, Color c2);
  /// Triangles added from now on are cut to `clip` (screen pixels), or not cut when `clipped` is
  /// false.
  void SetClip(bool clipped, const sl::Rect& clip);
  /// Draws what was added with the two atlases; returns the draw calls made (one per clip run).
  int Draw(unsigned glyphTexture, unsigned iconTexture, PassMeter* meter = nullptr);
  size_t vertexCount() const { return vertices_.size(); }

 private:
  void Push(float x, float y, float u, float v, Color c, UiFill fill);
  struct Run {
    size_t first = 0;  // first vertex
    bool clipped = false;
    int x = 0, y = 0, w = 0, h = 0;  // scissor, whole pixels
  };

  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  std::vector<UiVertex> vertices_;
  std::vector<Run> runs_;
  int width_ = 1, height_ = 1;
  int uScreen_ = -1, uGlyphs_ = -1, uIcons_ = -1;
};

}  // namespace sl::sdl
