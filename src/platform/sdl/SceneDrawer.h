#pragma once
// Turns what the scene holds into the renderer's batches each frame: the main camera's view,
// mesh renderers with their materials, lights, particle effects, world-space text, bars and
// sprites. The
// interface is UiDrawer's. Lists keep their capacity, so steady frames do not allocate.
#include <vector>

#include "engine/render/RenderInstance.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/UiDrawer.h"

namespace sl {
class Scene;
class Material;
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
  void AddParticles(Scene& scene);
  void AddWorldText(const WorldText& text, int height);
  void AddWorldBar(const WorldBar& bar);
  void AddWorldSprite(const WorldSprite& sprite);

  /// Pixels across a sphere of `diameter` world units at `position` would cover on screen.
  float ScreenPixels(Vec3 position, float diameter) const;

  Renderer& r_;
  UiDrawer ui_;
  int height_ = 1;  // of the frame being filled, in pixels
  std::vector<RenderInstance> instances_;
  std::vector<StyledRun> runs_;
  std::vector<PlacedGlyph> glyphs_;
};

}  // namespace sl::sdl
