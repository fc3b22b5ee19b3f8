#pragma once
// Instanced drawing of the 3D world: instances are collected per (mesh shape, texture, blending)
// group and each group is one draw call, so a field of 200 blocks costs a handful of calls. All
// groups' instances go up in one buffer, once a frame, so no upload rewrites data that an earlier
// draw of the same frame reads.
#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/Mat4.h"
#include "platform/sdl/MeshFactory.h"
#include "platform/sdl/PassMeter.h"
#include "platform/sdl/ProceduralTextures.h"
#include "platform/sdl/SheetStack.h"

namespace sl::sdl {

/// How a material is shaded.
enum class ShadeMode { Lit = 0, Gradient = 1, Unlit = 2 };

struct MeshInstance {
  Mat4 model;
  Color color;
  Color color1;                // second gradient colour
  Vec2 uvOffset;               // main texture offset
  Vec2 uvScale{1, 1};          // main texture tiling
  Color emission{0, 0, 0, 1};  // light the surface gives off, added to the lit colour
  ShadeMode mode = ShadeMode::Lit;
  Vec3 bevel;  // bevelled boxes: the radius as a fraction of the size per axis
};

struct PointLightData {
  Vec3 position;
  Color color;
  float intensity = 1;
  float range = 10;
};

struct LightSetup {
  Vec3 direction{0.3f, -1, 0.5f};  // where the directional light shines to
  Color color{1, 1, 1, 1};
  float intensity = 1;
  Color ambient{0.25f, 0.22f, 0.35f, 1};
  Color fog{0.04f, 0.02f, 0.10f, 1};
  float fogStart = 60, fogEnd = 400;
  std::vector<PointLightData> points;  // the first eight are used
};

class MeshBatcher {
 public:
  static constexpr int kMaxPointLights = 8;
  MeshBatcher() = default;
  ~MeshBatcher();
  MeshBatcher(const MeshBatcher&) = delete;
  MeshBatcher& operator=(const MeshBatcher&) = delete;

  bool Init();
  /// The texture index of a procedural texture name (0, "white", for unknown names).
  int TextureIndex(std::string_view name) const;
  /// Starts a frame: empties every group and keeps its capacity.
  void Begin();
  void Add(MeshShape shape, int texture, bool transparent, const MeshInstance& instance);
  /// Draws opaque groups, then transparent ones; returns the draw calls made. A `meter` sees each
  /// draw, with the pass it belongs to.
  int Draw(const Mat4& viewProj, Vec3 eye, const LightSetup& lights, PassMeter* meter = nullptr);
  int instanceCount() const { return instances_; }
  /// Whether flat sheets below the eye are drawn as one stack (on by default; off draws them one
  /// by one, the picture the stack must match).
  void SetSheetStacking(bool on) { stacking_ = on; }

 private:
  struct Gpu {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct Packed {
    float m[16];
    float color[4];
    float color1[4];
    float uvST[4];    // uv offset, uv scale
    float params[4];  // emission rgb, mode
    float bevel[4];   // bevel fractions xyz; w is 1 for bevelled shapes
  };
  static constexpr int kInstanceAttributes = static_cast<int>(sizeof(Packed) / 16);  // vec4s
  static constexpr int kShapes = static_cast<int>(MeshShape::Count);
  static constexpr int kModes = 3;
  /// Groups are ordered by shape, texture, shading mode, then opaque/transparent.
  int GroupIndex(MeshShape shape, int texture, int mode, bool transparent) const {
    return ((static_cast<int>(shape) * textureCount_ + texture) * kModes + mode) * 2 + (transparent ? 1 : 0);
  }
  /// Sorts the opaque groups nearest to `eye` first, copies every group into one buffer and
  /// uploads it; fills groupFirst_.
  void Upload(Vec3 eye);
  int DrawGroup(int group);
  /// Takes the flat, transparent, unlit sheets below `eye` out of their groups into the sheet
  /// stack when there are two or more (they are then drawn as one); sets stackGroup_.
  void GatherSheets(Vec3 eye);
  /// The pass table's group of a draw: by the set's textures (sky, track, the floors' layers),
  /// else opaque or transparent.
  DrawPass PassOf(int group) const;
  static float Distance2(const Packed& p, Vec3 eye);
  /// The one large, flat, opaque lit surface (the track), or -1: its small point lights are
  /// added as spots (DrawSpot) instead of worked out in every pixel of it.
  int SpotSurface() const;
  /// Adds point light `light` to the surface of group `group` over the square its range covers,
  /// as the surface's own shader would have; returns the draw calls.
  int DrawSpot(int group, const PointLightData& light, const Mat4& viewProj, Vec3 eye,
               const LightSetup& lights);
  struct Program {
    GlProgram gl;
    int uViewProj = -1, uEye = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uFogColor = -1,
        uFogRange = -1, uPointPos = -1, uPointColor = -1, uTex = -1, uVertexPointPos = -1,
        uVertexPointColor = -1, uVertexPoints = -1;
  };
  /// Binds `p` with the frame's uniforms, the point lights of `lightMask` (bit i: light i) for its
  /// pixels and those of `vertexMask` for its vertices.
  void SetUniforms(const Program& p, const Mat4& viewProj, Vec3 eye, const LightSetup& lights,
                   unsigned lightMask, unsigned vertexMask);
  /// The point lights (of the first kMaxPointLights) whose range meets an instance of `group`.
  unsigned LightsReaching(int group, const LightSetup& lights) const;
  /// The point lights (of the first kMaxPointLights) whose range meets the view of `viewProj`: the
  /// others light no pixel that is seen.
  static unsigned LightsInView(const Mat4& viewProj, const LightSetup& lights);
  int TextureOf(int group) const { return (group / 2 / kModes) % textureCount_; }
  MeshShape ShapeOf(int group) const { return static_cast<MeshShape>(group / 2 / kModes / textureCount_); }
  static void FindUniforms(Program& p);
  /// Texture 0 is plain white: its groups are drawn by programs that do not sample it.
  Program& ProgramFor(int mode, int points, bool textured) {
    return mode == 0 ? lit_[textured][points] : programs_[textured][mode];
  }

  Program programs_[2][kModes];          // gradient and unlit, plain and textured; [.][0] unused
  Program lit_[2][kMaxPointLights + 1];  // lit, plain and textured, by the number of point lights
  Program impostor_;                     // unlit, plain spheres drawn as their outline
  struct SpotProgram {
    GlProgram gl;
    int uViewProj = -1, uCorner = -1, uEdgeU = -1, uEdgeV = -1, uAxisU = -1, uAxisV = -1, uUvST = -1,
        uColor = -1, uNormal = -1, uPoint = -1, uPointColor = -1, uEye = -1, uFogRange = -1, uTex = -1;
  };
  SpotProgram spot_;
  unsigned spotVao_ = 0;
  static constexpr int kMaxSpots = 2;  // more small lights on the surface stay in its pixels
  std::array<Gpu, kShapes> meshes_{};
  std::vector<unsigned> textures_;
  int textureCount_ = 0;
  std::vector<std::vector<Packed>> groups_;
  std::vector<size_t> groupFirst_;  // each group's first instance in the frame's buffer
  std::vector<Packed> frame_;       // all groups, back to back
  std::vector<int> order_;          // the groups of one program, in the order drawn
  SheetStack stack_;
  int stackGroup_ = -1;  // the group the stack is drawn in place of (-1: none this frame)
  bool stacking_ = true;
  unsigned instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  int instances_ = 0;
};

}  // namespace sl::sdl
