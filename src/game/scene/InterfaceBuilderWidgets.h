#pragma once
// Small builders for the interface: each makes one named scene object with its rect and widget, so
// the panel code reads as a layout. Positions are in canvas reference pixels (1080x1920 portrait),
// y up, relative to the anchor point inside the parent.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace sl {

class Scene;
class SceneObject;
class TextLabel;
class Button;
class Image;
class LocalizedText;

namespace widgets {

/// Where a rect sits in its parent: anchors (fractions of the parent), pivot, offset and size.
struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{};
};

/// Fills the parent.
Place Fill();
/// A rect of `w` x `h` centred `x`, `y` away from the anchor point (`ax`, `ay`) of the parent.
Place At(float ax, float ay, float x, float y, float w, float h);
/// A full-width strip between the fractions `yMin` and `yMax` of the parent's height.
Place Strip(float yMin, float yMax);

namespace palette {
inline constexpr Color kBackdrop = Color::Hex(0x10131f, 0.92f);
inline constexpr Color kOverlay = Color::Hex(0x000000, 0.6f);
inline constexpr Color kCard = Color::Hex(0x232a44);
inline constexpr Color kPrimary = Color::Hex(0xff8a1f);
// Deep enough for white text (4.5:1 and more) where they carry labels.
inline constexpr Color kSecondary = Color::Hex(0x2f6fe0);
inline constexpr Color kDanger = Color::Hex(0xd62839);
inline constexpr Color kText = Color::Hex(0xffffff);
/// Dark text, for light fills such as the orange buttons (white on orange is only 2.4:1).
inline constexpr Color kInk = Color::Hex(0x14110c);
inline constexpr Color kMuted = Color::Hex(0xb8c0e0);
inline constexpr Color kBadge = Color::Hex(0xd62839);
inline constexpr Color kBarBack = Color::Hex(0x0b0d16);
inline constexpr Color kBarFill = Color::Hex(0x2ec4b6);
/// Marks the chosen one of a set of choices (the current language).
inline constexpr Color kSelected = Color::Hex(0x2ec4b6);

/// Red for words (titles on the dark overlays): the buttons' red is too dark to read on them.
inline constexpr Color kDangerText = Color::Hex(0xff5c5c);

/// Contrast targets: body text, and the labels of buttons (large, bold-looking captions).
inline constexpr float kBodyContrast = 4.5f;
inline constexpr float kLabelContrast = 3.0f;

/// Relative luminance of an sRGB colour (alpha ignored), 0 for black to 1 for white.
float Luminance(Color c);
/// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
float Contrast(Color a, Color b);
/// White or dark text, whichever reads better on `fill`.
Color TextOn(Color fill);
}  // namespace palette

/// The smallest font size of any text, in canvas units: 14 pixels at the smallest phone (540x960,
/// 0.48 pixels a unit inside its safe area). Captions shrink to fit down to it, no further.
inline constexpr float kMinFontSize = 30;
/// The outline of a text drawn straight over the 3D scene or a translucent overlay, where it must
/// read on whatever lies beneath: canvas units, and the outline's colour for a text colour.
inline constexpr float kTextEdge = 2.5f;
Color EdgeFor(Color text);

/// A plain rect with no widget (a container).
SceneObject& Node(SceneObject& parent, const std::string& name, const Place& place);
/// Canvas units a panel's background reaches past the safe area on every side.
inline constexpr float kBackgroundBleed = 400;
/// A full-screen panel with a background colour (clear for none) that covers the whole screen.
SceneObject& Panel(SceneObject& parent, const std::string& name, Color background);
/// A coloured rect with cut corners (cards, frames).
SceneObject& Card(SceneObject& parent, const std::string& name, const Place& place, Color color);
/// An image bar that fills from the left by its fill amount.
Image& Bar(SceneObject& parent, const std::string& name, const Place& place, Color back, Color fill);
/// An icon from the interface's icon set (content/svg, by file name without ".svg"), tinted.
Image& Icon(SceneObject& parent, const std::string& name, const Place& place, const std::string& sprite,
            Color color);
/// A label with a fixed text (numbers, symbols, texts built by code). One with no opaque fill
/// under it in its parents gets an outline, so it reads over the field and the overlays.
TextLabel& Text(SceneObject& parent, const std::string& name, const Place& place, const std::string& text,
                float fontSize, Color color = palette::kText);
/// A label filled from the language table by `key`.
LocalizedText& Localized(SceneObject& parent, const std::string& name, const Place& place,
                         const std::string& key, float fontSize, Color color = palette::kText);
/// A button with a localised caption (`key`, or none when empty) that calls `onClick`. The
/// caption is white or dark, whichever reads better on `color`.
Button& MakeButton(SceneObject& parent, const std::string& name, const Place& place, const std::string& key,
                   Color color, std::function<void()> onClick);
/// Gives an element the fade animation and the AnimatedUI the screens trigger.
SceneObject& Animated(SceneObject& element);
/// Lets `element` move between `portrait` and `landscape` as the screen turns, through the
/// OrientedLayout on `root` (added the first time).
void Turns(SceneObject& root, SceneObject* element, const Place& portrait, const Place& landscape);
/// Gives the captions of a row (or column) of sibling buttons one fixed size, so that a longer
/// translation does not shrink its button's caption below its neighbours'.
void OneCaptionSize(std::initializer_list<Button*> buttons, float fontSize);
/// Over the whole tree under `root`: every group of two or more sibling buttons of one size (a row
/// or a column) whose captions still shrink to fit gets one fixed caption size, the one a single
/// button of that height starts from.
void OneCaptionSizePerRow(SceneObject& root);
/// A skill-point badge (a red disc holding a number label) at a corner of `parent`; returns the
/// label, whose parent is the badge.
TextLabel& SkillPointBadge(SceneObject& parent, const std::string& name);

}  // namespace widgets
}  // namespace sl
