#pragma once
// Small builders for the interface: each makes one named scene object with its rect and widget, so
// the panel code reads as a layout. Positions are in canvas reference pixels (1080x1920 portrait),
// y up, relative to the anchor point inside the parent.
#include <functional>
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
inline constexpr Color kSecondary = Color::Hex(0x3a86ff);
inline constexpr Color kDanger = Color::Hex(0xe63946);
inline constexpr Color kText = Color::Hex(0xffffff);
inline constexpr Color kMuted = Color::Hex(0xb8c0e0);
inline constexpr Color kBadge = Color::Hex(0xe63946);
inline constexpr Color kBarBack = Color::Hex(0x0b0d16);
inline constexpr Color kBarFill = Color::Hex(0x2ec4b6);
}  // namespace palette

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
/// A label with a fixed text (numbers, symbols, texts built by code).
TextLabel& Text(SceneObject& parent, const std::string& name, const Place& place, const std::string& text,
                float fontSize, Color color = palette::kText);
/// A label filled from the language table by `key`.
LocalizedText& Localized(SceneObject& parent, const std::string& name, const Place& place,
                         const std::string& key, float fontSize, Color color = palette::kText);
/// A button with a localised caption (`key`, or none when empty) that calls `onClick`.
Button& MakeButton(SceneObject& parent, const std::string& name, const Place& place, const std::string& key,
                   Color color, std::function<void()> onClick);
/// Gives an element the fade animation and the AnimatedUI the screens trigger.
SceneObject& Animated(SceneObject& element);
/// A skill-point badge (a red disc holding a number label) at a corner of `parent`; returns the
/// label, whose parent is the badge.
TextLabel& SkillPointBadge(SceneObject& parent, const std::string& name);

}  // namespace widgets
}  // namespace sl
