#pragma once
// Layout by name: the places the screens share, so they line up and move together. Canvas units
// of the 1080x1920 reference layout (see InterfaceBuilderWidgets.h for Place and At).
#include <functional>
#include <string>

#include "game/scene/InterfaceBuilderWidgets.h"

namespace sl {

class LevelUI;

namespace screens {

using namespace widgets;

// A side screen's header, anchored to the top of the screen.
/// The title, centred under the top edge.
inline const Place kScreenTitle = At(0.5f, 1, 0, -230, 900, 150);
/// The back button, in the top-left corner beside the title.
inline const Place kBackButton = At(0, 1, 150, -90, 240, 120);
/// The explanation under the title, `height` tall.
inline Place ScreenExplanation(float height) { return At(0.5f, 1, 0, -380, 900, height); }
/// The skill points in the top-right corner, opposite the back button.
inline const Place kPointsCorner = At(1, 1, -190, -90, 300, 110);
inline constexpr float kScreenTitleFont = 80;
inline constexpr float kExplanationFont = 40;

// The main menu's bottom row of side-screen buttons, and the shop's bar in the same place.
inline const Place kMenuBottomRow = At(0.5f, 0, 0, 170, 1040, 200);
inline const Place kShopBottomBar = At(0.5f, 0, 0, 200, 980, 260);

// The HUD's strip along the top: pause and progress on the left, the boost badges on the right,
// the level line under it.
inline const Place kHudLeftCorner = At(0, 1, 380, -110, 720, 160);
inline const Place kHudRightCorner = At(1, 1, -190, -140, 340, 240);
inline const Place kHudLevelStrip = At(0.5f, 1, 0, -300, 900, 110);

/// An earned star or mission (the win screen's, the get-ready missions').
inline constexpr Color kEarned = Color::Hex(0xffc94a);

/// The labels at the two ends of a line (the level line, a skill tree's gauge), inside its area.
inline const Place kLineLeftLabel = At(0, 0.5f, 90, 0, 180, 80);
inline const Place kLineRightLabel = At(1, 0.5f, -90, 0, 180, 80);

/// A screen's title and back button, both animated (the screens fade them out when left).
struct ScreenHeader {
  SceneObject* title = nullptr;
  SceneObject* back = nullptr;
};
/// The object names of a header: "<prefix>title" and "<prefix>buttonBack" by default.
struct HeaderNames {
  std::string title;
  std::string back;
  static HeaderNames Prefixed(const std::string& prefix) { return {prefix + "title", prefix + "buttonBack"}; }
  /// "<prefix>Title" and "<prefix>BackButton", the skill screens' spelling.
  static HeaderNames Suffixed(const std::string& prefix) { return {prefix + "Title", prefix + "BackButton"}; }
};
ScreenHeader Header(SceneObject& panel, const HeaderNames& names, const std::string& titleKey,
                    std::function<void()> onBack, float titleFont = kScreenTitleFont);

/// An animated explanation under a header.
SceneObject& Explanation(SceneObject& panel, const std::string& name, const std::string& key, float height,
                         float fontSize = kExplanationFont);

/// The skill-point corner of a screen: a caption with the badge of unspent points; returns the
/// badge's number label for the screen manager.
TextLabel& PointsCorner(SceneObject& panel, const std::string& name);

/// A centred card on a dimmed overlay with a title and a close button; returns the card.
SceneObject& OverlayCard(SceneObject& panel, const std::string& prefix, const char* titleKey, float height,
                         std::function<void()> close);

/// The level line: "LV. n", the experience bar `barWidth` wide and "SP: n", across `area`.
LevelUI& LevelLine(SceneObject& area, const std::string& prefix, float barWidth);

}  // namespace screens
}  // namespace sl
