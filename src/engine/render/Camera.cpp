/*
 * Converts between screen pixels and world points, and picks the current scene's main camera. Both
 * conversions take the view's half height at a depth from VerticalFieldOfView and its half width
 * from that times the aspect, so a change to one must be mirrored in the other. Screen size is
 * read from the scene's input on each call, so a resize needs no notification here.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sl {
namespace {

const std::string kMainCameraTag = "MainCamera";

Camera* EnabledCameraOf(const SceneObject& object) {
  Camera* camera = object.GetComponent<Camera>();
  return camera && camera->enabled() ? camera : nullptr;
}

}  // namespace

int Camera::pixelWidth() const { return scene().input().screenWidth(); }
int Camera::pixelHeight() const { return scene().input().screenHeight(); }

float Camera::aspect() const {
  int w = pixelWidth(), h = pixelHeight();
  return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

float Camera::VerticalFieldOfView() const {
  const float a = aspect();
  // Widening in proportion to fitAspect / a keeps the horizontal extent fixed: with fieldOfView
  // 60, fitAspect 1 and aspect 0.5, half is 0.577 * 2 = 1.155, giving about 98 degrees.
  if (fitAspect <= 0 || a >= fitAspect) return fieldOfView;
  const float half = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad) * fitAspect / a;
  return 2.0f * std::atan(half) * Mathf::kRad2Deg;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // At least one pixel, so a screen without a size does not divide by zero.
  float w = static_cast<float>(std::max(pixelWidth(), 1));
  float h = static_cast<float>(std::max(pixelHeight(), 1));
  // Normalised device coordinates in [-1, 1], then the view plane at the requested depth.
  float nx = 2.0f * screen.x / w - 1.0f;
  float ny = 2.0f * screen.y / h - 1.0f;
  float halfHeight = screen.z * std::tan(VerticalFieldOfView() * 0.5f * Mathf::kDeg2Rad);
  Vec3 local{nx * halfHeight * aspect(), ny * halfHeight, screen.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  float w = static_cast<float>(std::max(pixelWidth(), 1));
  float h = static_cast<float>(std::max(pixelHeight(), 1));
  const Transform& t = transform();
  Vec3 local = t.rotation().Normalized().Inverse() * (world - t.position());
  // At the camera's own plane halfHeight would be about zero and the divisions below would blow
  // up.
  if (std::fabs(local.z) < 1e-12f) return {w * 0.5f, h * 0.5f, local.z};
  float halfHeight = local.z * std::tan(VerticalFieldOfView() * 0.5f * Mathf::kDeg2Rad);
  float nx = local.x / (halfHeight * aspect());
  float ny = local.y / halfHeight;
  return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, local.z};
}

Camera* Camera::main() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  // The usual case, one tagged object with its camera, costs one search; otherwise look further.
  if (SceneObject* tagged = scene->FindWithTag(kMainCameraTag))
    if (Camera* camera = EnabledCameraOf(*tagged)) return camera;
  Camera* found = nullptr;
  scene->ForEachObject([&found](SceneObject& object) {
    // The callback cannot end the walk, so the test of found keeps the first match.
    if (!found && object.activeInHierarchy() && object.tag() == kMainCameraTag)
      found = EnabledCameraOf(object);
  });
  return found;
}

}  // namespace sl
