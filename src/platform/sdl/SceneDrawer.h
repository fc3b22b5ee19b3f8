#pragma once
// Turns what the scene holds into the renderer's batches each frame: the main camera's view,
// mesh renderers with their materials, lights, particle effects, world-space text, bars and
// sprites. The
// interface is UiDrawer's. Lists keep their capacity, so steady frames do not allocate.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderInstance.h"
#include "engine/ui/TextAlignment.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/UiDrawer.h"

namespace sl {
class Scene;
class Material;
struct Mesh;
class WorldText;
class WorldBar;
class WorldSprite;
}  // namespace sl

namespace sl::sdl {

class SceneDrawer {
 public:
  explicit SceneDrawer(Renderer& renderer) : r_(renderer), ui_(renderer) {}
  /// Fills and draws one frame of `scene` at the given framebuffer size; returns draw calls.
  int Draw(Scene& scene, int width, int height);

 private:
  CameraView MainCamera() const;
  void AddLights(Scene& scene);
  void AddMeshes(Scene& scene);
  void AddInstance(const RenderInstance& ri);
  /// An unlit, untextured sphere as its outline turned to the eye (false: draw it as a mesh).
  bool AddSphereOutline(Vec3 centre, const Mesh& mesh, Vec3 scale, bool transparent, MeshInstance& in);
  void AddParticles(Scene& scene);
  /// Where and how large a world text shows this frame.
  struct TextFrame {
    Vec3 origin, right, up;
    float px = 12;     // the size it is laid out at
    float unit = 1;    // world units per layout pixel
    float minFit = 0;  // the least FitOf that keeps the text's least size on the screen
  };
  TextFrame FrameOf(const WorldText& text) const;
  /// The layout's scale down (at most 1) so its glyphs fit the text's `maxWidth`.
  static float FitOf(const WorldText& text, const TextFrame& frame, const std::vector<PlacedGlyph>& glyphs);
  /// The same for a layout `layoutWidth` pixels wide.
  static float FitOf(const WorldText& text, const TextFrame& frame, float layoutWidth);
  /// A world text as one quad of its composited image; texts that cannot be composited (several
  /// colours, no room) are kept for AddTextGlyphs, drawn after the others.
  void AddWorldTexts(Scene& scene);
  void AddWorldText(const WorldText& text);
  void AddTextGlyphs(const WorldText& text);
  void AddTextQuad(const TextFrame& f, float x0, float y0, float x1, float y1, SpriteKind kind, float u0,
                   float v0, float u1, float v1, Color color);
  void AddWorldBar(const WorldBar& bar);
  void AddWorldSprite(const WorldSprite& sprite);

  /// Pixels across a sphere of `diameter` world units at `position` would cover on screen.
  float ScreenPixels(Vec3 position, float diameter) const;
  /// Screen pixels per world unit at `depth` along the camera's forward axis.
  float PixelsPerUnit(float depth) const;

  Renderer& r_;
  UiDrawer ui_;
  int height_ = 1;         // of the frame being filled, in pixels
  float shorterSide_ = 1;  // of the screen, in the same pixels
  /// A world text's composited image and what it was made from.
  struct Label {
    std::string text;
    float px = 0;
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    Color color;
    bool glyphByGlyph = false;  // several colours: never composited
    bool used = false;          // drawn this frame; labels not drawn are forgotten
    Color drawColor;
    LabelAtlas::Slot slot;
    LabelAtlas::Image image;
  };
  std::unordered_map<const WorldText*, Label> labels_;
  std::vector<const WorldText*> glyphTexts_;  // this frame's texts drawn glyph by glyph
  std::vector<RenderInstance> instances_;
  std::vector<StyledRun> runs_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace sl::sdl
