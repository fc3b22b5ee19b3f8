/*
 * Sets and reads which full-screen panels are shown by walking the manager's table of panels,
 * passing over its overlays.
 */
#include "ScreensScene.h"

namespace sl::testkit {

void ScreensHarness::ShowOnly(SceneObject* panel) {
  for (const UIManager::PanelEntry& p : UIManager::kPanels)
    if (!p.overlay) (ui().*p.field)->SetActive(false);
  // Comes after the loop, which can hide this panel too.
  panel->SetActive(true);
}

std::set<std::string> ScreensHarness::ShownPanels() {
  std::set<std::string> shown;
  for (const UIManager::PanelEntry& p : UIManager::kPanels)
    if (SceneObject* panel = ui().*p.field; !p.overlay && Shown(panel)) shown.insert(panel->name());
  return shown;
}

}  // namespace sl::testkit
