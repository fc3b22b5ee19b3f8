#pragma once
// What automation reports of one scene object, and the screen fractions it speaks in.
#include <nlohmann/json.hpp>

#include "engine/ui/Rect.h"

namespace sl {

class Input;
class SceneObject;

/// A screen rectangle in pixels (origin bottom-left) as [x, y, w, h] in fractions of the screen,
/// x from the left and y from the top, as `tap` takes points.
nlohmann::json ScreenFractions(const Rect& pixels, const Input& input);

/// One object: name, active, activeInHierarchy, position (world), and where they apply (else null)
/// screenRect, text, fillAmount, color [r, g, b, a], interactable, and alpha (the graphic's alpha
/// times every group and animator above it, as drawn).
nlohmann::json InspectObject(const SceneObject& object);

}  // namespace sl
