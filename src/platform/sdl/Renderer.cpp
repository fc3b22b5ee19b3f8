#include "platform/sdl/Renderer.h"

#include <GLES3/gl3.h>

#include "engine/util/Log.h"
#include "platform/sdl/StartupTimes.h"

namespace sl::sdl {

bool Renderer::Init(const std::filesystem::path& svgFolder, std::string& error) {
  {
    StartupPhase phase("shaders");
    if (!meshes_.Init() || !sprites_.Init() || !ui_.Init()) {
      error = "the GPU does not accept the game's shaders (see the log above)";
      return false;
    }
  }
  int icons = 0;
  {
    StartupPhase phase("icons");
    icons = icons_.LoadFolder(svgFolder);
  }
  StartupPhase phase("textures");
  glyphs_.CreateTexture();
  icons_.CreateTexture();
  Log::Info("Icons loaded: " + std::to_string(icons));
  return true;
}

void Renderer::BeginFrame(int width, int height, const CameraView& camera) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  camera_ = camera;
  float aspect = static_cast<float>(width_) / static_cast<float>(height_);
  viewProj_ = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
              Mat4::View(camera.position, camera.rotation);
  meshes_.Begin();
  sprites_.Begin();
  ui_.Begin(width_, height_);
  lights_.points.clear();
}

int Renderer::EndFrame() {
  glyphs_.Upload();
  glViewport(0, 0, width_, height_);
  glClearColor(camera_.clear.r, camera_.clear.g, camera_.clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  int calls = meshes_.Draw(viewProj_, camera_.position, lights_);
  calls += sprites_.Draw(viewProj_, glyphs_.texture(), icons_.texture());
  calls += ui_.Draw(glyphs_.texture(), icons_.texture());
  return calls;
}

}  // namespace sl::sdl
