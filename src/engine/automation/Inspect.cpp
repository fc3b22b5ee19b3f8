/*
 * Builds a JSON report of one scene object and turns pixel rectangles into screen fractions.
 * InspectObject first asks the interface for the object's control rectangle: with one, the place
 * and tap point come from it, without one they come from projecting through the main camera. The
 * same keys are written for every object, with null where a value does not apply, so a reader can
 * rely on their presence.
 */
#include "engine/automation/Inspect.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/automation/StateJson.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

namespace sl {
namespace {

nlohmann::json Vector(Vec3 v) { return {StateNumber(v.x), StateNumber(v.y), StateNumber(v.z)}; }

nlohmann::json ColorJson(const Color& c) {
  return {StateNumber(c.r), StateNumber(c.g), StateNumber(c.b), StateNumber(c.a)};
}

/// Groups and animators from the object up, as the interface multiplies them when drawing.
float InheritedAlpha(const SceneObject& object) {
  // Disabled animators and groups are passed over. A group at 0.5 under another at 0.5 gives 0.25.
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (const auto* a = o->GetComponent<Animator>(); a && a->enabled()) alpha *= a->alpha();
    if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      alpha *= g->alpha;
      // The break ends the whole walk, so animators above this object stop counting too, not just
      // groups. The group's own alpha is already in.
      if (g->ignoreParentGroups) break;
    }
  }
  return alpha;
}

/// Where a script taps to touch the object: a control's centre, or the pixel a world object's
/// origin projects to through the main camera; null for a world object behind the camera.
nlohmann::json ScreenPoint(const SceneObject& object, const UiRect* rect) {
  Vec2 pixel;
  if (rect) {
    pixel = rect->screenRect().center();
  } else {
    const Camera* camera = Camera::main();
    // The main camera may belong to another scene, whose view says nothing about this object.
    if (!camera || &camera->scene() != &object.scene()) return nullptr;
    const Vec3 p = camera->WorldToScreenPoint(object.transform().position());
    if (p.z <= camera->nearClipPlane) return nullptr;
    pixel = {p.x, p.y};
  }
  // The sizes are held to at least 1 so that the divisions below are defined before the screen has
  // a size.
  const Input& input = object.scene().input();
  const float w = static_cast<float>(std::max(input.screenWidth(), 1));
  const float h = static_cast<float>(std::max(input.screenHeight(), 1));
  // Pixels count from the bottom and fractions from the top: y 180 on a 720 pixel screen gives
  // 0.75. Nothing is clamped, so an object off the screen gives values outside 0 to 1.
  return {StateNumber(pixel.x / w), StateNumber(1.0f - pixel.y / h)};
}

}  // namespace

std::optional<Rect> ProjectedBounds(const SceneObject& object) {
  const Camera* camera = Camera::main();
  if (!camera || &camera->scene() != &object.scene() || !object.activeInHierarchy()) return std::nullopt;
  std::vector<MeshRenderer*> renderers;
  object.GetComponentsInChildren<MeshRenderer>(renderers);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const MeshRenderer* r : renderers) {
    if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
    const Vec3 half = r->mesh.size * 0.5f;
    const Transform& t = r->transform();
    // The three low bits of `corner` pick the sign on each axis: 5 (binary 101) is +x, -y, +z. All
    // eight corners are needed because rotation and perspective can make any of them the
    // outermost.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                       corner & 4 ? half.z : -half.z};
      const Vec3 p = camera->WorldToScreenPoint(t.TransformPoint(local));
      // A box reaching behind the eye has no rectangle on the screen.
      if (p.z <= camera->nearClipPlane) return std::nullopt;
      // The first corner sets the bounds outright; growing from the initial zeros would stretch
      // the rectangle to the screen's origin.
      x0 = any ? std::min(x0, p.x) : p.x;
      x1 = any ? std::max(x1, p.x) : p.x;
      y0 = any ? std::min(y0, p.y) : p.y;
      y1 = any ? std::max(y1, p.y) : p.y;
      any = true;
    }
  }
  if (!any) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

nlohmann::json ScreenFractions(const Rect& r, const Input& input) {
  const float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
  // The top edge, r.y + r.height, becomes the y: a rectangle at y 100 and 50 high on a 200 pixel
  // screen starts at 1 - 150/200 = 0.25.
  return {StateNumber(r.x / w), StateNumber(1.0f - (r.y + r.height) / h), StateNumber(r.width / w),
          StateNumber(r.height / h)};
}

nlohmann::json InspectObject(const SceneObject& object) {
  using nlohmann::json;
  json j;
  j["name"] = object.name();
  j["active"] = object.activeSelf();
  j["activeInHierarchy"] = object.activeInHierarchy();
  j["position"] = Vector(object.transform().position());
  Scene& scene = object.scene();
  const UiRect* rect = scene.ui().RectOf(object);
  if (rect) {
    j["screenRect"] = ScreenFractions(rect->screenRect(), scene.input());
  } else {
    const std::optional<Rect> bounds = ProjectedBounds(object);
    j["screenRect"] = bounds ? ScreenFractions(*bounds, scene.input()) : json();
  }
  j["screenPoint"] = ScreenPoint(object, rect);

  const auto* label = object.GetComponent<TextLabel>();
  const auto* worldText = object.GetComponent<WorldText>();
  j["text"] = label ? json(label->text) : worldText ? json(worldText->text) : json();
  const auto* image = object.GetComponent<Image>();
  j["fillAmount"] = image ? StateNumber(image->fillAmount) : json();
  // An image wins over a label on the same object, for both the colour and the alpha.
  const Graphic* graphic = image ? static_cast<const Graphic*>(image) : label;
  j["color"] = graphic ? ColorJson(graphic->color) : json();
  const auto* button = object.GetComponent<Button>();
  j["interactable"] = button ? json(button->IsInteractable()) : json();
  // Without a graphic the product starts at 1, so a plain container still reports the fade it
  // passes on.
  j["alpha"] = StateNumber((graphic ? graphic->color.a : 1.0f) * InheritedAlpha(object));
  return j;
}

}  // namespace sl
