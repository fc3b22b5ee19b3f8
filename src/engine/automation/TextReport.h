#pragma once
// Every text a player can see now, where it lands and what it is drawn on: for the `texts`
// command and the readability tests. Built from the frame's draw list, so a text counts as shown
// exactly when the front end would draw it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"

namespace sl {

class Scene;
class SceneObject;

struct ShownText {
  const SceneObject* object = nullptr;
  std::string text;  // markup removed
  /// Screen pixels, origin bottom-left: the laid-out text (TextBlock), cut to its scroll viewport.
  Rect rect;
  /// The label's own rectangle, which the text should keep inside (`fits`).
  Rect box;
  bool fits = true;
  /// Pixel size of its smallest glyphs, and the lines it takes.
  float pixels = 0;
  int lines = 0;
  /// As drawn: the label's colour with every fade above it in the alpha.
  Color color;
  /// The colour the fills drawn under its centre make together, or none when the nearest opaque
  /// fill is missing (the text is drawn over the 3D field or a picture).
  std::optional<Color> background;
  /// The same fills over a black and over a white scene: what lies under the text at worst.
  Color backgroundOverBlack, backgroundOverWhite;
  /// The label draws an outline (which reads on any scene), in this colour.
  std::optional<Color> edge;
  /// Translucent fills drawn over it (an overlay's backdrop) hide half of it or more: it is behind
  /// the screen in front, not for reading now.
  bool dimmed = false;
};

/// Texts drawn this frame that are not wholly hidden: not faded out, not blank, not scrolled out
/// of view and not covered by an opaque fill drawn over them. In drawing order.
std::vector<ShownText> ShownTexts(Scene& scene);

/// `{"name", "text", "rect", "px", "lines", "fits", "color", "background", "dimmed"}`, rect in
/// screen fractions as `buttons` gives them, background null over the field.
nlohmann::json TextsJson(Scene& scene);

}  // namespace sl
