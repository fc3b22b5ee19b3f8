#pragma once
// Quads in the world: particles (soft discs), the glyphs of world-space text, icons of world
// sprites and world bars (background and fill in one quad). They are drawn in the order added,
// blended with premultiplied alpha so that additive particles and alpha-blended glyphs mix in one
// pass. Sprites of one kind added in a row are one instanced draw call with that kind's own
// program, so a frame that adds particles, then bars, icons and text costs four calls.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Mat4.h"

namespace sl::sdl {

enum class SpriteKind { Disc = 0, Glyph = 1, Icon = 2, Bar = 3 };

class SpriteBatcher {
 public:
  SpriteBatcher() = default;
  ~SpriteBatcher();
  SpriteBatcher(const SpriteBatcher&) = delete;
  SpriteBatcher& operator=(const SpriteBatcher&) = delete;

  bool Init();
  void Begin() {
    sprites_.clear();
    runs_.clear();
  }
  /// A quad centred at `centre` spanning `axisX` and `axisY` (half of each to either side).
  /// `additive` adds light instead of covering what is behind.
  void Add(SpriteKind kind, Vec3 centre, Vec3 axisX, Vec3 axisY, float u0, float v0, float u1, float v1,
           Color color, bool additive);
  /// A bar: `background` over the whole quad, `fillColor` over its first `fill` (0..1) of axisX.
  void AddBar(Vec3 centre, Vec3 axisX, Vec3 axisY, float fill, Color fillColor, Color background);
  int Draw(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture);
  size_t count() const { return sprites_.size(); }

 private:
  struct Packed {
    float centre[4];  // xyz, kind
    float axisX[4];   // xyz, additive
    float axisY[4];   // xyz, bar fill
    float uv[4];      // atlas rectangle; a bar's background colour
    float color[4];
  };
  struct Run {
    SpriteKind kind;
    size_t first, count;
  };
  struct Program {
    GlProgram gl;
    int uViewProj = -1, uGlyphs = -1, uIcons = -1;
  };
  static constexpr int kKinds = 4;
  void Push(SpriteKind kind, const Packed& p);

  Program programs_[kKinds];
  unsigned vao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  size_t capacity_ = 0;
  std::vector<Packed> sprites_;
  std::vector<Run> runs_;
};

}  // namespace sl::sdl
