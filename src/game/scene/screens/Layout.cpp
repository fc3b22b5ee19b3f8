/*
 * Assembles the pieces several screens share from the widget builders, each made under the
 * SceneObject passed in and named from the caller's strings. The functions keep no state: what a
 * caller needs later comes back as a reference or as a ScreenHeader of pointers. Click handlers
 * are moved into the buttons they belong to.
 */
#include "game/scene/screens/Layout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/LevelUI.h"
#include "game/localisation/LocalizedText.h"

namespace sl::screens {

ScreenHeader Header(SceneObject& panel, const HeaderNames& names, const std::string& titleKey,
                    std::function<void()> onBack, float titleFont) {
  ScreenHeader h;
  h.title = &Animated(Localized(panel, names.title, kScreenTitle, titleKey, titleFont).gameObject());
  h.back = &Animated(
      MakeButton(panel, names.back, kBackButton, "BACK", palette::kCard, std::move(onBack)).gameObject());
  return h;
}

SceneObject& Explanation(SceneObject& panel, const std::string& name, const std::string& key, float height,
                         float fontSize) {
  return Animated(
      Localized(panel, name, ScreenExplanation(height), key, fontSize, palette::kMuted).gameObject());
}

TextLabel& PointsCorner(SceneObject& panel, const std::string& name) {
  SceneObject& points = Node(panel, name, kPointsCorner);
  Localized(points, name + "Label", Fill(), "SKILL_POINTS", 32, palette::kMuted);
  return SkillPointBadge(points, name + "_sp");
}

SceneObject& OverlayCard(SceneObject& panel, const std::string& prefix, const char* titleKey, float height,
                         std::function<void()> close) {
  // The title takes the card's top 160 units and the close button its bottom 180, whatever the
  // height. A 1500 tall card therefore leaves 1160 between them for the caller.
  SceneObject& card = Card(panel, prefix + "_card", At(0.5f, 0.5f, 0, 0, 940, height), palette::kCard);
  Localized(card, prefix + "_title", At(0.5f, 1, 0, -100, 800, 120), titleKey, 68);
  MakeButton(card, prefix + "_buttonClose", At(0.5f, 0, 0, 110, 520, 140), "CLOSE", palette::kSecondary,
             std::move(close));
  return card;
}

LevelUI& LevelLine(SceneObject& area, const std::string& prefix, float barWidth) {
  LevelUI& ui = area.AddComponent<LevelUI>();
  ui.levelText = &Text(area, prefix + "levelText", kLineLeftLabel, "LV. 1", 44);
  // The bar must leave room for the 180 wide labels at both ends: in a 900 wide area a 480 bar
  // ends 30 units short of each.
  ui.levelBar = &Bar(area, prefix + "levelBar", At(0.5f, 0.5f, 0, 0, barWidth, 36), palette::kBarBack,
                     palette::kBarFill);
  ui.spText = &Text(area, prefix + "spText", kLineRightLabel, "SP: 1", 44, palette::kMuted);
  return ui;
}

}  // namespace sl::screens
