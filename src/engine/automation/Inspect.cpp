/*
 * Builds the JSON report of one scene object by reading its transform, its interface rect and the
 * components it happens to have. Fields that don't apply are written as null rather than left out,
 * so a reader finds the same keys on each object. Pixel positions, whose origin is bottom-left,
 * are turned into screen fractions counted from the top, and numbers pass through StateNumber.
 */
#include "engine/automation/Inspect.h"

#include "engine/automation/StateJson.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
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
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (const auto* a = o->GetComponent<Animator>(); a && a->enabled()) alpha *= a->alpha();
    if (const auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      alpha *= g->alpha;
      // The group's own alpha is already in the product; the break leaves out everything above it,
      // animators as well as groups. A group at 0.5 that ignores its parents gives 0.5 even under
      // one at 0.2.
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
    // A main camera that belongs to another scene says nothing about where this object appears.
    if (!camera || &camera->scene() != &object.scene()) return nullptr;
    const Vec3 p = camera->WorldToScreenPoint(object.transform().position());
    if (p.z <= camera->nearClipPlane) return nullptr;
    pixel = {p.x, p.y};
  }
  const Input& input = object.scene().input();
  // A screen size of 0 is taken as 1 to avoid dividing by zero. The result is not clamped, so a
  // point off the screen gives fractions outside 0 to 1.
  const float w = static_cast<float>(std::max(input.screenWidth(), 1));
  const float h = static_cast<float>(std::max(input.screenHeight(), 1));
  return {StateNumber(pixel.x / w), StateNumber(1.0f - pixel.y / h)};
}

}  // namespace

nlohmann::json ScreenFractions(const Rect& r, const Input& input) {
  const float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
  // The top edge is y + height in pixels: on a screen 600 high, a rect at y 100 with height 50
  // gets 1 - 150 / 600 = 0.75.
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
  j["screenRect"] = rect ? ScreenFractions(rect->screenRect(), scene.input()) : json();
  j["screenPoint"] = ScreenPoint(object, rect);

  const auto* label = object.GetComponent<TextLabel>();
  const auto* worldText = object.GetComponent<WorldText>();
  j["text"] = label ? json(label->text) : worldText ? json(worldText->text) : json();
  const auto* image = object.GetComponent<Image>();
  j["fillAmount"] = image ? StateNumber(image->fillAmount) : json();
  // The image wins when an object has both; colour and alpha then describe it, while the text
  // still comes from the label.
  const Graphic* graphic = image ? static_cast<const Graphic*>(image) : label;
  j["color"] = graphic ? ColorJson(graphic->color) : json();
  const auto* button = object.GetComponent<Button>();
  j["interactable"] = button ? json(button->IsInteractable()) : json();
  // Without an image or label the object counts as opaque itself, so this is just the inherited
  // alpha.
  j["alpha"] = StateNumber((graphic ? graphic->color.a : 1.0f) * InheritedAlpha(object));
  return j;
}

}  // namespace sl
