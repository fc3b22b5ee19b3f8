#pragma once
// The root of an interface tree, laid out for a portrait reference size and scaled to the screen.
//
// Scale (pixels per canvas unit), by `scaleMode`:
// - MatchWidthOrHeight blends the width ratio and the height ratio in log space,
//     scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight),
//   so 0 keeps the reference width across the screen, 1 the reference height, and 0.5 splits the
//   difference on screens taller or wider than the reference. Parts of the reference may then
//   fall off a screen of another shape.
// - Expand takes the largest scale at which the whole reference rectangle fits the safe area, so
//   a layout made inside the reference fits every shape; the spare room on a taller or wider
//   screen goes to the anchors (corners stay in the corners, centres in the centre).
// - ShorterSide is Expand on a portrait screen; on a landscape one the safe height holds what the
//   portrait width holds (scale = safe height / reference width), so text is as large as on a
//   portrait phone of that width, as long as the safe width holds `landscapeMinWidth` units. Only a
//   layout kept to the corners and edges fits that way; a canvas nested under it (on a full-screen
//   panel) can keep Expand for a layout that needs the whole reference.
// The canvas always covers the whole screen: its size in canvas units is the screen size divided
// by the scale. Its children are laid out in the safe area: the canvas less `safeInsets`, which are
// fractions of the screen's shorter side, so a status bar or a camera cut-out keeps the same room
// on every screen. Backgrounds that must reach the screen's edges extend past it themselves.
#include "engine/math/Vec.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiSpace.h"

namespace sl {

enum class CanvasScaleMode { MatchWidthOrHeight, Expand, ShorterSide };

/// Room kept clear at each screen edge, as fractions of the screen's shorter side.
struct SafeInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class Canvas : public UiBehaviour {
 public:
  Canvas() : UiBehaviour(UiPart::Other) {}

  Vec2 referenceResolution{1080, 1920};
  CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  /// ShorterSide: the least width, in canvas units, a landscape screen's safe area keeps.
  float landscapeMinWidth = 2000;
  SafeInsets safeInsets;
  /// Canvases with a higher order are drawn later (on top) and hit first.
  int sortingOrder = 0;

  /// Pixels per canvas unit for the current screen size.
  float scaleFactor() const;
  /// The canvas size in canvas units.
  Vec2 size() const;
  /// The safe area in canvas units, within (0, 0)..size().
  Rect safeArea() const;
  /// The space the canvas's children are laid out in: the safe area, scaled to pixels.
  UiSpace RootSpace() const;
  /// A screen pixel in canvas units.
  Vec2 ScreenToCanvas(Vec2 pixel) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The insets in pixels for the current screen.
  SafeInsets InsetPixels() const;
};

}  // namespace sl
