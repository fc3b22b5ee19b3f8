#pragma once
// Transparent, unlit, textured sheets lying flat below the eye (the neon floors under the track),
// drawn as one: a quad on the highest sheet, whose pixels follow the eye's ray down to every sheet
// and blend them in the order they would have been drawn one by one. Each pixel of the floors is
// then shaded and blended once instead of once per sheet, with the same texels (the sheets' uv
// are worked out exactly, so the texture levels chosen are the same) and the fog of each sheet's
// own point. Nothing opaque may lie between the sheets: it would show the lower sheets over it
// (nothing does: the floors lie below the track, and everything else above it).
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Mat4.h"
#include "platform/sdl/PassMeter.h"

namespace sl::sdl {

class SheetStack {
 public:
  static constexpr int kMaxSheets = 6;
  /// One sheet: the model matrix of a unit quad in the XY plane, its colour, uv offset and
  /// tiling, and the texture it shows.
  struct Sheet {
    float model[16];
    float color[4];
    float uvST[4];
    unsigned texture = 0;
  };
  SheetStack() = default;
  ~SheetStack();
  SheetStack(const SheetStack&) = delete;
  SheetStack& operator=(const SheetStack&) = delete;

  bool Init();
  /// Whether a sheet of this model matrix lies flat (so it can join a stack).
  static bool LiesFlat(const float* model);
  /// Empties the stack.
  void Clear() { count_ = 0; }
  /// Adds a sheet on top of the ones added before; false when the stack is full.
  bool Add(const Sheet& sheet);
  int size() const { return count_; }
  /// Whether every sheet lies below `eye`, so the stack can be drawn as one from there.
  bool Below(Vec3 eye) const;
  /// Draws the stack (blending on, depth test on, depth writes off); returns the draw calls (1).
  int Draw(const Mat4& viewProj, Vec3 eye, Color fog, float fogStart, float fogEnd, PassMeter* meter);

 private:
  struct Program {
    GlProgram gl;
    int uViewProj = -1, uEye = -1, uRect = -1, uTop = -1, uFogColor = -1, uFogRange = -1, uHeight = -1,
        uAxisU = -1, uAxisV = -1, uUvST = -1, uColor = -1;
    std::array<int, kMaxSheets> uTex{};
  };
  /// Programs by the number of sheets (index 2 and up; fewer are drawn as sheets of their own).
  std::array<Program, kMaxSheets + 1> programs_;
  std::array<Sheet, kMaxSheets> sheets_{};
  int count_ = 0;
  unsigned vao_ = 0;
};

}  // namespace sl::sdl
