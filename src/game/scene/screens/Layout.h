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

// The HUD keeps the field clear: a thin strip along the top (pause, the stage's progress over the
// level line; on the right the damage per shot over the milestone and the best combo) and the
// bottom corners (the power-up bar, the combo and the shield on the left; the jump control, the
// boost badges and the level-up notice on the right). Each group is anchored to a corner, so in
// landscape they sit beside the field rather than over it. The strip's rows end 130 units under
// the safe area's top: within 12% of the screen's height on every shape from 9:21 to 16:9.
inline constexpr float kHudRowTop = -30;
inline constexpr float kHudRowBottom = -90;
inline constexpr float kHudRowHeight = 56;
inline constexpr float kHudFont = 40;
inline constexpr float kHudCaptionFont = 30;
/// The strip's left group and its parts (in the group).
inline const Place kHudLeftCorner = At(0, 1, 335, -60, 650, 120);
inline const Place kHudPause = At(0, 0.5f, 62, 0, 104, 104);
inline const Place kHudProgress = At(0, 1, 390, kHudRowTop, 500, 30);
inline const Place kHudLevelStrip = At(0, 1, 390, kHudRowBottom, 500, kHudRowHeight);
inline constexpr float kHudLevelBarWidth = 130;
/// The strip's right group and its parts (in the group).
inline const Place kHudRightCorner = At(1, 1, -190, -60, 380, 120);
inline const Place kHudDamageCaption = At(0, 1, 125, kHudRowTop, 230, kHudRowHeight);
inline const Place kHudDamage = At(1, 1, -70, kHudRowTop, 140, kHudRowHeight);
inline const Place kHudMilestoneIcon = At(0, 1, 25, kHudRowBottom, 44, 44);
inline const Place kHudMilestone = At(0, 1, 110, kHudRowBottom, 110, kHudRowHeight);
inline const Place kHudBestCaption = At(1, 1, -155, kHudRowBottom, 130, kHudRowHeight);
inline const Place kHudBestCombo = At(1, 1, -45, kHudRowBottom, 90, kHudRowHeight);
/// In landscape the strip is one row, as thin as the portrait one on the larger interface: the
/// left group (pause, progress, level line) and the right group (damage, milestone, best) side by
/// side, their parts anchored to the group's left edge.
inline const Place kHudLeftCornerWide = At(0, 1, 530, -40, 1060, 72);
inline const Place kHudPauseWide = At(0, 0.5f, 36, 0, 72, 72);
inline const Place kHudProgressWide = At(0, 0.5f, 300, 0, 400, 30);
inline const Place kHudLevelStripWide = At(0, 0.5f, 790, 0, 500, kHudRowHeight);
inline const Place kHudRightCornerWide = At(1, 1, -420, -40, 840, 72);
inline const Place kHudDamageCaptionWide = At(0, 0.5f, 115, 0, 230, kHudRowHeight);
inline const Place kHudDamageWide = At(0, 0.5f, 305, 0, 140, kHudRowHeight);
inline const Place kHudMilestoneIconWide = At(0, 0.5f, 410, 0, 44, 44);
inline const Place kHudMilestoneWide = At(0, 0.5f, 495, 0, 110, kHudRowHeight);
inline const Place kHudBestCaptionWide = At(0, 0.5f, 635, 0, 130, kHudRowHeight);
inline const Place kHudBestComboWide = At(0, 0.5f, 770, 0, 90, kHudRowHeight);
/// The bottom-left corner.
inline const Place kHudPowerIcon = At(0, 0, 80, 110, 96, 96);
inline const Place kHudPowerBar = At(0, 0, 260, 110, 240, 30);
inline const Place kHudCombo = At(0, 0, 170, 240, 300, 110);
inline const Place kHudShield = At(0, 0, 140, 350, 220, 90);
/// The bottom-right corner.
inline const Place kHudJump = At(1, 0, -130, 130, 200, 200);
inline Place HudBoostBadge(int i) { return At(1, 0, -180, 300 + 85.0f * static_cast<float>(i), 320, 70); }
inline const Place kHudLevelUp = At(1, 0, -220, 500, 400, 80);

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
