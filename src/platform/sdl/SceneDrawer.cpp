#include "platform/sdl/SceneDrawer.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace sl::sdl {

CameraView SceneDrawer::MainCamera(Scene&) const {
  CameraView view;
  if (const Camera* cam = Camera::main()) {
    view.position = cam->transform().position();
    view.rotation = cam->transform().rotation();
    view.fieldOfView = cam->fieldOfView;
    view.nearClip = cam->nearClipPlane;
    view.farClip = cam->farClipPlane;
  }
  return view;
}

int SceneDrawer::Draw(Scene& scene, int width, int height) {
  r_.BeginFrame(width, height, MainCamera(scene));
  return r_.EndFrame();
}

}  // namespace sl::sdl
