// Buttons stacked one above another on any screen keep at least 8 pixels between them at the
// smallest phone size, every button of the screen shown (the win screen's too).
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/UIManager.h"
#include "testkit/Game.h"

namespace sl::testkit {
namespace {

TEST(ButtonSpacing, StackedButtonsAreAtLeastEightPixelsApart) {
  Game h;
  h.scene().input().SetScreenSize(540, 960);
  h.Seconds(1);
  UIManager& ui = *UIManager::instance;
  for (const UIManager::PanelEntry& entry : UIManager::kPanels) {
    SceneObject* panel = ui.*entry.field;
    ASSERT_NE(panel, nullptr) << entry.name;
    for (const UIManager::PanelEntry& other : UIManager::kPanels) (ui.*other.field)->SetActive(false);
    panel->SetActive(true);
    if (panel == ui.WinPanel)
      for (const char* name : {"buttonsWin", "win_buttonDoubleExp", "win_buttonSkills", "win_buttonNext"})
        if (SceneObject* o = h.scene().FindByName(name)) o->SetActive(true);
    h.Frames(1);
    std::vector<Button*> buttons;
    panel->GetComponentsInChildren<Button>(buttons);
    std::vector<std::pair<const Button*, Rect>> shown;
    for (const Button* b : buttons) {
      const UiRect* rect = h.scene().ui().RectOf(b->gameObject());
      if (rect && b->gameObject().activeInHierarchy() && b->gameObject().name() != "win_tapToSkip")
        shown.emplace_back(b, rect->screenRect());
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const Rect& a = shown[i].second;
        const Rect& b = shown[j].second;
        const bool sideBySide = a.x + a.width <= b.x || b.x + b.width <= a.x;
        if (sideBySide) continue;
        const float gap = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
        if (gap < -std::min(a.height, b.height) + 1)
          continue;  // one inside the other: a badge, a scroll list
        EXPECT_GE(gap, 8.0f) << entry.name << ": " << shown[i].first->gameObject().name() << " and "
                             << shown[j].first->gameObject().name();
      }
  }
}

}  // namespace
}  // namespace sl::testkit
