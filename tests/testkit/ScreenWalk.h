#pragma once
// A walk through every screen of the real game scene by the buttons a player would press, from
// the first start's language panel to the win panel, stopping at each screen for a look: the
// layout tests check every control there, the screen tests take a picture.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Rect.h"

namespace sl {
class Scene;
class Button;
}  // namespace sl

namespace sl::testkit {

/// Runs the walk on a freshly built game scene (a first start). `frames(n)` runs n frames;
/// `look(screen)` is called at each screen once its panel change has ended. Returns the problems
/// met on the way (a control that could not be pressed), empty when the walk went through.
std::vector<std::string> WalkEveryScreen(Scene& scene, const std::function<void(int)>& frames,
                                         const std::function<void(const std::string&)>& look);

/// A control a player could reach now: its object's name, its screen rectangle (pixels, origin
/// bottom-left), and whether a tap at its centre would press it (nothing lies over it).
struct ShownButton {
  std::string name;
  Rect rect;
  bool uncovered = false;
  const Button* button = nullptr;
};
/// Every button that is shown and interactable now.
std::vector<ShownButton> ShownButtons(Scene& scene);

}  // namespace sl::testkit
