/*
 * Finds the texts in the interface's draw list that can be seen, and the colours behind them.
 * Position in the list is what decides: fills after a text lie over it and may hide or dim it,
 * fills before it lie under it and are blended into its background. Fill settles which items count
 * as fills and what area each covers. TextsJson writes the result as JSON.
 */
#include "engine/automation/TextReport.h"

#include <algorithm>

#include "engine/automation/Inspect.h"
#include "engine/automation/StateJson.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawItem.h"

namespace sl {
namespace {

// A fill this opaque hides what lies under it (the backdrops are 0.92).
constexpr float kOpaque = 0.9f;
// Below this alpha a text is faded out.
constexpr float kShownAlpha = 0.05f;

// Rectangles that do not meet give size 0, never a negative one: x spans 0 to 10 and 20 to 30 give
// a low edge of 20 and a high edge of 10, which is raised to 20.
Rect Intersect(const Rect& a, const Rect& b) {
  const Vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
  const Vec2 hi{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
  return Rect::MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// A plain fill's colour as drawn (alpha with the fades), and the rectangle it covers.
bool Fill(const UiDrawItem& item, Color& color, Rect& covers) {
  if (!item.image || !item.image->sprite.empty()) return false;  // icons have holes
  color = Mul(item.image->color, item.tint);
  // A gradient is reduced to the colour halfway between its two ends, so each fill has a single
  // colour.
  if (item.gradient) color = Mul(color, Color::Lerp(item.gradient->color1, item.gradient->color2, 0.5f));
  color.a *= item.alpha;
  covers = item.image->FilledRect(item.screenRect);
  if (item.clipped) covers = Intersect(covers, item.clip);
  // On false the outputs may be unset or half worked out, so callers must not read them.
  return color.a > 0 && covers.width > 0 && covers.height > 0;
}

/// `c` drawn with its alpha over an opaque `under`.
Color Over(Color under, Color c) {
  // White at alpha 0.25 over black gives a grey of 0.25, stored as opaque so that the next fill
  // can go over it.
  Color mixed = Color::Lerp(under, c, c.a);
  mixed.a = 1;
  return mixed;
}

// Touching edges count as inside, so a fill of exactly the text's size contains it.
bool Contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

nlohmann::json ColorJson(const Color& c) {
  return {StateNumber(c.r), StateNumber(c.g), StateNumber(c.b), StateNumber(c.a)};
}

}  // namespace

std::vector<ShownText> ShownTexts(Scene& scene) {
  std::vector<ShownText> out;
  const std::vector<UiDrawItem>& items = scene.ui().BuildDrawList();
  for (size_t i = 0; i < items.size(); ++i) {
    const UiDrawItem& item = items[i];
    if (!item.text) continue;
    const TextLabel& label = *item.text;
    ShownText t;
    t.object = item.object;
    t.text = label.plainText();
    if (t.text.find_first_not_of(" \n\t") == std::string::npos) continue;
    t.color = Mul(label.color, item.tint);
    t.color.a *= item.alpha;
    // Tested before the layout, so a faded-out text costs none.
    if (t.color.a < kShownAlpha) continue;
    const TextBlock block = LayOutText(label, item.screenRect, item.scale.y);
    t.rect = block.rect;
    t.box = item.screenRect;
    t.fits = block.fits;
    t.pixels = block.minPixels;
    t.lines = block.lines;
    if (item.clipped) {
      // Only `rect` is cut to the viewport; `box`, `fits` and the line count still describe the
      // whole label.
      t.rect = Intersect(t.rect, item.clip);
      if (t.rect.width <= 0 || t.rect.height <= 0) continue;
    }
    // Taken after the cut, so it is the centre of the part in view.
    const Vec2 centre = t.rect.center();
    bool hidden = false;
    float seen = 1;  // how much of it shows through the fills drawn over it
    for (size_t j = i + 1; j < items.size() && !hidden; ++j) {
      Color c;
      Rect covers;
      if (!Fill(items[j], c, covers)) continue;
      // One fill has to contain the whole text: two opaque halves side by side do not hide it.
      hidden = c.a >= kOpaque && Contains(covers, t.rect);
      // What shows through multiplies: two fills of alpha 0.3 leave 0.7 × 0.7 = 0.49, which counts
      // as dimmed, while one leaves 0.7, which does not.
      if (covers.Contains(centre)) seen *= 1 - c.a;
    }
    if (hidden) continue;
    t.dimmed = seen <= 0.5f;
    // The two start as far apart as they can and draw closer with each fill: one of alpha 0.9
    // leaves a tenth of the difference.
    t.backgroundOverBlack = Color::Black();
    t.backgroundOverWhite = Color::White();
    for (size_t j = 0; j < i; ++j) {
      Color c;
      Rect covers;
      if (!Fill(items[j], c, covers) || !covers.Contains(centre)) continue;
      t.backgroundOverBlack = Over(t.backgroundOverBlack, c);
      t.backgroundOverWhite = Over(t.backgroundOverWhite, c);
      // The background starts at the first opaque fill, taken as fully solid; translucent fills
      // before it are left out, and every later fill is blended over it.
      if (c.a >= kOpaque && !t.background)
        t.background = Color{c.r, c.g, c.b, 1};
      else if (t.background)
        t.background = Over(*t.background, c);
    }
    if (item.outline) t.edge = item.outline->effectColor;
    out.push_back(std::move(t));
  }
  return out;
}

nlohmann::json TextsJson(Scene& scene) {
  // Made an array up front, so that a screen without texts reports [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const ShownText& t : ShownTexts(scene))
    list.push_back({{"name", t.object->name()},
                    {"text", t.text},
                    {"rect", ScreenFractions(t.rect, scene.input())},
                    {"px", StateNumber(t.pixels)},
                    {"lines", t.lines},
                    {"fits", t.fits},
                    {"color", ColorJson(t.color)},
                    {"background", t.background ? ColorJson(*t.background) : nlohmann::json()},
                    {"dimmed", t.dimmed}});
  return list;
}

}  // namespace sl
