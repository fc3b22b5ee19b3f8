/*
 * Turns the scene's interface draw list into triangles for the renderer's batcher. Add walks the
 * list in order, sets the clip of each element and sends it to DrawImage or DrawText, which draw
 * the outline or shadow copies first and the graphic over them. Images become a fan of triangles
 * in Shape; labels become glyph rectangles taken from a layout kept per label. The lists runs_ and
 * poly_ are scratch space shared between calls, so their contents last only until the next label
 * or shape.
 */
#include "platform/sdl/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/ui/CutCorners.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextBlock.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiDrawItem.h"
#include "platform/sdl/Renderer.h"

namespace sl::sdl {

namespace {
constexpr float kPi = 3.14159265f;

// Canvas units an outline or shadow reaches beyond its element, for culling clipped elements.
constexpr float kEffectReach = 64;

// The comparisons are strict, so rectangles that merely touch do not overlap when grow is 0.
bool Overlaps(const Rect& a, const Rect& b, float grow) {
  return a.x - grow < b.x + b.width && b.x < a.x + a.width + grow && a.y - grow < b.y + b.height &&
         b.y < a.y + a.height + grow;
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

/// Colour at a point of the rect from its four corner colours (bl, br, tr, tl).
Color Bilinear(const Color c[4], float fx, float fy) {
  Color bottom = Color::Lerp(c[0], c[1], fx), top = Color::Lerp(c[3], c[2], fx);
  return Color::Lerp(bottom, top, fy);
}
/// The copies an outline (four, one per diagonal) or a shadow (one) draws under a graphic, as
/// `draw(effect, dx, dy)` with the offset in canvas units.
template <class F>
void ForEachEffectCopy(const UiDrawItem& item, F&& draw) {
  // An element with both effects gets the outline's four copies and no separate shadow.
  if (item.outline) {
    Vec2 d = item.outline->effectDistance;
    draw(*item.outline, d.x, d.y);
    draw(*item.outline, -d.x, d.y);
    draw(*item.outline, d.x, -d.y);
    draw(*item.outline, -d.x, -d.y);
  } else if (item.shadow) {
    draw(*item.shadow, item.shadow->effectDistance.x, item.shadow->effectDistance.y);
  }
}

}  // namespace

void UiDrawer::Add(Scene& scene) {
  // Layout sets the mark again for each label it serves; what is still unmarked at the end is
  // erased. A label that is faded out or scrolled away is therefore laid out anew when it returns.
  for (auto& [label, cached] : texts_) cached.used = false;
  for (const UiDrawItem& item : scene.ui().BuildDrawList()) {
    if (item.alpha <= 0.001f) continue;
    // Scrolled wholly out of its viewport: nothing of it would show (its effects stay near it).
    if (item.clipped &&
        !Overlaps(item.screenRect, item.clip, kEffectReach * std::max(item.scale.x, item.scale.y)))
      continue;
    r_.ui().SetClip(item.clipped, item.clip);
    if (item.image)
      DrawImage(item);
    else if (item.text)
      DrawText(item);
  }
  // Forget labels not drawn this frame (destroyed or hidden), so a reused address lays out anew.
  for (auto it = texts_.begin(); it != texts_.end();) it = it->second.used ? std::next(it) : texts_.erase(it);
}

// Builds a centre point and a border in poly_, then draws the fan between them. The offset is in
// pixels here, already scaled by the caller.
void UiDrawer::Shape(const UiDrawItem& item, Rect rect, const Color cs[4], float dx, float dy,
                     bool useSprite) {
  const Image& img = *item.image;
  UiBatcher& ui = r_.ui();
  // Without a sprite, or when the atlas has no such icon, the shape is drawn in its plain colours.
  const IconRect* icon = useSprite && !img.sprite.empty() ? r_.icons().Find(img.sprite) : nullptr;
  UiFill fill = icon ? UiFill::Icon : UiFill::Solid;
  // Texture coordinates and colours are measured against the whole moved rectangle, not the filled
  // part, so a partly filled image shows a part of its sprite and gradient instead of squeezing
  // them in.
  Rect full = rect;
  full.x += dx;
  full.y += dy;
  auto uvAt = [&](float x, float y, float out[2]) {
    if (!icon) {
      out[0] = out[1] = 0;
      return;
    }
    float fx = full.width > 0 ? (x - full.x) / full.width : 0;
    float fy = full.height > 0 ? (y - full.y) / full.height : 0;
    out[0] = icon->u0 + (icon->u1 - icon->u0) * fx;
    out[1] = icon->v1 + (icon->v0 - icon->v1) * fy;  // v0 is the icon's top
  };
  auto colourAt = [&](float x, float y) {
    float fx = full.width > 0 ? (x - full.x) / full.width : 0;
    float fy = full.height > 0 ? (y - full.y) / full.height : 0;
    return Bilinear(cs, std::clamp(fx, 0.0f, 1.0f), std::clamp(fy, 0.0f, 1.0f));
  };
  poly_.clear();
  float f = img.fill();
  if (img.type == ImageType::Filled && img.fillMethod == FillMethod::Radial360) {
    if (f <= 0) return;
    // A fan from the centre sweeping `f` of a turn from the origin side.
    float start = img.fillOrigin == FillOrigin::Bottom  ? -90
                  : img.fillOrigin == FillOrigin::Right ? 0
                  : img.fillOrigin == FillOrigin::Top   ? 90
                                                        : 180;
    // Angles grow anticlockwise because y points up, so a clockwise fill counts down.
    float dir = img.fillClockwise ? -1.0f : 1.0f;
    Vec2 c = full.center();
    // A full turn takes 48 steps of 7.5 degrees; a quarter takes 12. At least two are used, so a
    // tiny fill still forms a fan.
    int steps = std::max(2, static_cast<int>(std::ceil(48 * f)));
    float r = std::hypot(full.width, full.height);
    poly_.insert(poly_.end(), {c.x, c.y});
    for (int i = 0; i <= steps; ++i) {
      float a = (start + dir * 360.0f * f * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180.0f;
      // Cast the ray to the rect's border.
      float vx = std::cos(a), vy = std::sin(a);
      // The nearer of the vertical and horizontal sides is where the ray leaves. A ray parallel to
      // one pair of sides gets the full diagonal for it, which is longer than either half side and
      // so loses the min. In a 200 by 100 rectangle at 0 degrees, tx = 100 wins over r of about
      // 224.
      float tx = std::fabs(vx) > 1e-6f ? (full.width * 0.5f) / std::fabs(vx) : r;
      float ty = std::fabs(vy) > 1e-6f ? (full.height * 0.5f) / std::fabs(vy) : r;
      float t = std::min(tx, ty);
      poly_.insert(poly_.end(), {c.x + vx * t, c.y + vy * t});
    }
  } else {
    Rect shown = img.type == ImageType::Filled ? img.FilledRect(full) : full;
    if (shown.width <= 0 || shown.height <= 0) return;
    float x0 = shown.x, y0 = shown.y, x1 = shown.x + shown.width, y1 = shown.y + shown.height;
    float tl = 0, tr = 0, bl = 0, br = 0;
    if (item.cutCorners) {
      float s = item.scale.x;
      // A cut stops at half the shorter side, so two cuts on one side cannot cross. In a 100 by 40
      // shape the limit is 20, and a cut of 16 at scale 2 comes down from 32 to 20.
      float lim = std::min(shown.width, shown.height) * 0.5f;
      tl = std::min(item.cutCorners->topLeft * s, lim);
      tr = std::min(item.cutCorners->topRight * s, lim);
      bl = std::min(item.cutCorners->bottomLeft * s, lim);
      br = std::min(item.cutCorners->bottomRight * s, lim);
    }
    Vec2 c = shown.center();
    poly_.insert(poly_.end(), {c.x, c.y});
    // Round the border anticlockwise from the bottom-left; a zero cut repeats a corner (harmless).
    poly_.insert(poly_.end(), {x0 + bl, y0, x1 - br, y0, x1, y0 + br, x1, y1 - tr, x1 - tr, y1, x0 + tl, y1,
                               x0, y1 - tl, x0, y0 + bl, x0 + bl, y0});
  }
  // Fan triangles from the centre.
  size_t n = poly_.size() / 2;
  // Point 0 is the centre and the rest are the border. A cut-corner border ends on its first point
  // again, so its nine points close into eight triangles.
  for (size_t i = 1; i + 1 < n; ++i) {
    float xy[6] = {poly_[0], poly_[1], poly_[i * 2], poly_[i * 2 + 1], poly_[i * 2 + 2], poly_[i * 2 + 3]};
    // Two equal border points, as an uncut corner gives, would make a triangle without area.
    if (xy[2] == xy[4] && xy[3] == xy[5]) continue;
    float uv[6];
    uvAt(xy[0], xy[1], uv);
    uvAt(xy[2], xy[3], uv + 2);
    uvAt(xy[4], xy[5], uv + 4);
    ui.TriangleUv(fill, xy, uv, colourAt(xy[0], xy[1]), colourAt(xy[2], xy[3]), colourAt(xy[4], xy[5]));
  }
}

void UiDrawer::DrawImage(const UiDrawItem& item) {
  const Image& img = *item.image;
  Color base = WithAlpha(Mul(img.color, item.tint), item.alpha);
  Color cs[4] = {base, base, base, base};
  if (item.gradient) {
    const Gradient& g = *item.gradient;
    // The gradient multiplies the tinted and faded base colour, so a disabled or fading look still
    // applies to it.
    Color a = Mul(base, g.color1), b = Mul(base, g.color2);
    if (g.direction == GradientDirection::Vertical) {
      cs[0] = cs[1] = b;  // color2 at the bottom
      cs[2] = cs[3] = a;
    } else {
      cs[0] = cs[3] = a;  // color1 on the left
      cs[1] = cs[2] = b;
    }
  }
  auto effect = [&](const Shadow& s, float dx, float dy) {
    Color e = s.effectColor;
    // Effects follow the element's fade but not its tint. With effect alpha 0.5, item alpha 0.5
    // and graphic alpha 0.8 the copy gets 0.2 when useGraphicAlpha is set, else 0.25.
    e.a *= item.alpha * (s.useGraphicAlpha ? img.color.a : 1.0f);
    Color es[4] = {e, e, e, e};
    Shape(item, item.screenRect, es, dx * item.scale.x, dy * item.scale.y, true);
  };
  ForEachEffectCopy(item, effect);
  Shape(item, item.screenRect, cs, 0, 0, true);
}

// Returns the label's glyphs, laying them out only when something they depend on has changed. The
// returned reference points into texts_ and is good until Add erases the entry.
const UiDrawer::CachedText& UiDrawer::Layout(const TextLabel& label, const Rect& box, float scale) {
  CachedText& c = texts_[&label];
  c.used = true;
  const std::string& plain = label.plainText();
  // The box's position, the tint, the fade and the gradient are left out because DrawText applies
  // them later, so a moving or fading label keeps its layout. The label's colour is compared
  // because it is stored in the glyphs. A new field that affects the layout must be added both
  // here and to the copies below.
  bool same = c.valid && c.text == label.text && c.width == box.width && c.height == box.height &&
              c.scale == scale && c.fontSize == label.fontSize &&
              c.alignment == static_cast<int>(label.alignment) && c.bold == label.bold &&
              c.wrap == label.wordWrap && c.color == label.color;
  if (same) return c;
  c.valid = true;
  c.text = label.text;
  c.width = box.width;
  c.height = box.height;
  c.scale = scale;
  c.fontSize = label.fontSize;
  c.alignment = static_cast<int>(label.alignment);
  c.bold = label.bold;
  c.wrap = label.wordWrap;
  c.color = label.color;
  runs_.clear();
  for (const sl::TextRun& er : label.runs()) {
    StyledRun run;
    // The run's begin and length count bytes of the plain text, so the cut is made before
    // decoding.
    run.text = DecodeUtf8(std::string_view(plain).substr(er.begin, er.length));
    run.bold = er.bold;
    if (er.hasColor) run.color = er.color;
    run.size = er.size > 0 ? static_cast<int>(std::lround(er.size)) : 0;
    runs_.push_back(std::move(run));
  }
  TextStyle style;
  style.fontSize = label.fontSize;
  style.bold = label.bold;
  style.color = label.color;
  // The alignment numbers form a grid of three columns and three rows: 5 gives 5 % 3 = 2, right,
  // and 5 / 3 = 1, middle.
  int a = static_cast<int>(label.alignment);
  style.h = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
  style.v = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
  // The engine fits the size and breaks the lines, so the window draws what a headless run reports.
  const TextBlock block = LayOutText(label, box, scale);
  style.fontSize = block.fontSize;
  style.wrap = false;
  // Breaks are positions in decoded characters counted across all runs, in ascending order. The
  // character at a break is overwritten, not moved: for a break at 5 in "hello world" the space
  // becomes the newline, and later positions stay right.
  size_t next = 0, index = 0;
  for (StyledRun& run : runs_)
    for (char32_t& ch : run.text) {
      if (next < block.breaks.size() && block.breaks[next] == index) {
        ch = U'\n';
        ++next;
      }
      ++index;
    }
  // The layout call appends, so the old glyphs must go first.
  c.glyphs.clear();
  r_.text().Layout(runs_, style, 0, 0, box.width, box.height, scale, c.glyphs);
  return c;
}

void UiDrawer::DrawText(const UiDrawItem& item) {
  const TextLabel& label = *item.text;
  const CachedText& c = Layout(label, item.screenRect, item.scale.y);
  float ox = item.screenRect.x, oy = item.screenRect.y;
  UiBatcher& ui = r_.ui();
  // Draws all glyphs once at an offset. A fixed colour is used as it is, since the effect has
  // already put the fade into it; without one the glyph's own colour takes tint, fade and
  // gradient.
  auto put = [&](float dx, float dy, const Color* fixed) {
    for (const PlacedGlyph& g : c.glyphs) {
      Color col = fixed ? *fixed : Mul(g.color, item.tint);
      col.a *= fixed ? 1.0f : item.alpha;
      if (!fixed && item.gradient) {
        // Two-colour text: blend by the glyph's height in the box.
        float fy = item.screenRect.height > 0 ? ((g.y0 + g.y1) * 0.5f) / item.screenRect.height : 0.5f;
        // Each glyph gets one colour, taken at its middle. In a box 100 high, a glyph from 60 to
        // 80 gives 0.7, so 70 percent of color1, the top colour.
        Color gc = Color::Lerp(item.gradient->color2, item.gradient->color1, std::clamp(fy, 0.0f, 1.0f));
        col = Mul(col, gc);
      }
      ui.Textured(UiFill::Glyph, ox + g.x0 + dx, oy + g.y0 + dy, ox + g.x1 + dx, oy + g.y1 + dy, g.u0, g.v0,
                  g.u1, g.v1, col);
    }
  };
  auto effect = [&](const Shadow& s, float dx, float dy) {
    Color e = s.effectColor;
    e.a *= item.alpha * (s.useGraphicAlpha ? label.color.a : 1.0f);
    put(dx * item.scale.x, dy * item.scale.y, &e);
  };
  ForEachEffectCopy(item, effect);
  put(0, 0, nullptr);
}

}  // namespace sl::sdl
