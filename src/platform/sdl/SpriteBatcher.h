#pragma once
// Quads in the world: particles (soft discs), the glyphs of world-space text or whole labels
// (LabelAtlas), icons of world sprites and world bars (background and fill in one quad). They are drawn in
// the order added, blended with premultiplied alpha so that additive particles and alpha-blended glyphs mix
// in one pass. Sprites of one kind added in a row are one draw call with that kind's own program, so a frame
// that adds particles, then bars, icons and text costs four calls. Bars, labels and particles are one
// triangle each, the others quads. Each sprite's corners are worked out here rather than by instancing: a
// software rasteriser runs its whole vertex pipeline once per instance, which for a field of labelled blocks
// cost more than the pixels.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Mat4.h"
#include "platform/sdl/PassMeter.h"

namespace sl::sdl {

enum class SpriteKind { Disc = 0, Glyph = 1, Icon = 2, Bar = 3, Label = 4 };

class SpriteBatcher {
 public:
  SpriteBatcher() = default;
  ~SpriteBatcher();
  SpriteBatcher(const SpriteBatcher&) = delete;
  SpriteBatcher& operator=(const SpriteBatcher&) = delete;

  bool Init();
  void Begin() {
    vertices_.clear();
    runs_.clear();
    overlayFirst_ = kNoOverlay;
    uploaded_ = false;
  }
  /// Sprites added from here on are the overlay: with the scene drawn at a lower resolution they
  /// are drawn after it, at the screen's (DrawOverlay), so text stays sharp.
  void MarkOverlay() { overlayFirst_ = runs_.size(); }
  /// A quad centred at `centre` spanning `axisX` and `axisY` (half of each to either side).
  /// `additive` adds light instead of covering what is behind.
  void Add(SpriteKind kind, Vec3 centre, Vec3 axisX, Vec3 axisY, float u0, float v0, float u1, float v1,
           Color color, bool additive);
  /// A bar: `background` over the whole quad, `fillColor` over its first `fill` (0..1) of axisX.
  void AddBar(Vec3 centre, Vec3 axisX, Vec3 axisY, float fill, Color fillColor, Color background);
  /// Draws the sprites into the scene: all of them, or with `withOverlay` false those before the
  /// overlay's mark. Returns the draw calls.
  int Draw(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture, unsigned labelTexture,
           PassMeter* meter = nullptr, bool withOverlay = true);
  /// Draws the overlay onto the screen over the scene's picture, hidden where the scene's depth
  /// (`sceneDepth`, a depth texture `sceneScale` of the screen's size per axis) is nearer.
  int DrawOverlay(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture, unsigned labelTexture,
                  unsigned sceneDepth, Vec2 sceneScale, PassMeter* meter = nullptr);
  size_t count() const {
    size_t n = 0;
    for (const Run& r : runs_) n += r.count;
    return n;
  }

 private:
  struct Vertex {
    float pos[3];
    float uv[2];      // in the atlas (glyphs, icons), or the corner in -1..1 (discs, bars)
    float color[4];   // a bar's fill colour
    float back[4];    // a bar's background colour
    float params[2];  // additive, bar fill
  };
  struct Run {
    SpriteKind kind;
    size_t first, count;  // first vertex; sprites
    bool triangles;       // one triangle a sprite, else a quad
  };
  struct Program {
    GlProgram gl;
    int uViewProj = -1, uGlyphs = -1, uIcons = -1, uLabels = -1, uSceneDepth = -1, uSceneScale = -1;
  };
  static constexpr size_t kNoOverlay = static_cast<size_t>(-1);
  /// Draws runs [first, last) with the programs of `overlay` (scene depth read by the shader).
  int DrawRuns(const Mat4& viewProj, unsigned glyphTexture, unsigned iconTexture, unsigned labelTexture,
               size_t first, size_t last, bool overlay, Vec2 sceneScale, PassMeter* meter);
  static constexpr int kKinds = 5;
  /// Appends the quad's four corners; `uv` is (u0, v0, u1, v1) with v0 at the top edge.
  void Push(SpriteKind kind, Vec3 centre, Vec3 axisX, Vec3 axisY, const float uv[4], Color color, Color back,
            float additive, float fill);

  Program programs_[2][kKinds];  // [overlay][kind]
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t capacity_ = 0;       // vertices the buffer holds
  size_t indexCapacity_ = 0;  // quads the index buffer covers
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  size_t overlayFirst_ = kNoOverlay;  // the overlay's first run
  bool uploaded_ = false;             // this frame's vertices are in the buffer
};

}  // namespace sl::sdl
