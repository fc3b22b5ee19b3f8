#pragma once
// Draws the scene's interface draw list: images (colour, sprite, horizontal/vertical/radial fill),
// gradients, outlines, shadows, cut corners and text labels with their rich-text runs, each with
// the element's fade alpha and button tint. Label layouts are cached until their text, box or
// size changes, so steady frames lay nothing out again.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/TextLayout.h"

namespace sl {
class Scene;
struct UiDrawItem;
class TextLabel;
}  // namespace sl

namespace sl::sdl {

class Renderer;

class UiDrawer {
 public:
  explicit UiDrawer(Renderer& renderer) : r_(renderer) {}
  void Add(Scene& scene);

 private:
  struct CachedText {
    std::string text;
    float width = 0, height = 0, scale = 0, fontSize = 0;
    int alignment = 0;
    bool bold = false, wrap = false;
    Color color;
    std::vector<PlacedGlyph> glyphs;  // relative to the box's bottom-left corner
    bool used = false;
    bool valid = false;
  };
  void DrawImage(const UiDrawItem& item);
  void DrawText(const UiDrawItem& item);
  const CachedText& Layout(const TextLabel& label, const Rect& box, float scale);
  /// A shape (rect, cut corners, fill) in one colour or the gradient, offset by (dx, dy).
  void Shape(const UiDrawItem& item, Rect rect, const Color corners[4], float dx, float dy, bool useSprite);

  Renderer& r_;
  std::unordered_map<const TextLabel*, CachedText> texts_;
  std::vector<StyledRun> runs_;
  std::vector<float> poly_;
};

}  // namespace sl::sdl
