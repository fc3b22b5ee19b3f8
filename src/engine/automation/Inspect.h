#pragma once
// What automation reports of one scene object, and the screen fractions it speaks in.
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/ui/Rect.h"

namespace sl {

class Input;
class SceneObject;

/// A screen rectangle in pixels (origin bottom-left) as [x, y, w, h] in fractions of the screen,
/// x from the left and y from the top, as `tap` takes points.
nlohmann::json ScreenFractions(const Rect& pixels, const Input& input);

/// The screen rectangle in pixels (origin bottom-left) that the boxes of the drawn meshes of a world
/// object and its shown children cover through the main camera; none when nothing of it is drawn
/// or a box reaches behind the camera.
std::optional<Rect> ProjectedBounds(const SceneObject& object);

/// One object: name, active, activeInHierarchy, position (world), and where they apply (else null)
/// screenRect (a control's, or a world object's ProjectedBounds), text, fillAmount, color [r, g, b, a],
/// interactable, and alpha (the graphic's alpha times every group and animator above it, as drawn).
nlohmann::json InspectObject(const SceneObject& object);

}  // namespace sl
