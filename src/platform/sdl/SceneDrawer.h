#pragma once
// Turns what the scene holds into the renderer's batches each frame: the main camera's view,
// mesh renderers with their materials, lights, particle effects, world-space text and the
// canvases of the interface.
#include <vector>

#include "platform/sdl/Renderer.h"

namespace sl {
class Scene;
}

namespace sl::sdl {

class SceneDrawer {
 public:
  explicit SceneDrawer(Renderer& renderer) : r_(renderer) {}
  /// Fills and draws one frame of `scene` at the given framebuffer size; returns draw calls.
  int Draw(Scene& scene, int width, int height);

 private:
  CameraView MainCamera(Scene& scene) const;
  Renderer& r_;
};

}  // namespace sl::sdl
