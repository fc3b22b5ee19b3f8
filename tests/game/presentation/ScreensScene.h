#pragma once
#include <set>
#include <string>
// The game's interface on a small scene: the core managers, a tank, and everything BuildInterface
// makes, wired as the scene builder wires them. Tests move between screens by calling the screen
// manager or by pressing buttons by name.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilder.h"
#include "testkit/SceneHarness.h"

namespace sl::testkit {

/// A little past the 0.4 s panel change (and any frame rounding).
inline constexpr float kAfterChange = 0.5f;

class ScreensHarness {
 public:
  ScreensHarness();

  SceneHarness& harness() { return harness_; }
  Scene& scene() { return harness_.scene(); }
  UIManager& ui() { return *UIManager::instance; }
  GameManager& gm() { return *GameManager::instance; }
  const InterfaceObjects& objects() const { return objects_; }

  SceneObject& Find(const std::string& name);
  /// Clicks the button on the named object (it must be shown and interactable).
  void Press(const std::string& name);
  /// Hides every full-screen panel, then shows `panel` alone (a quick way to a starting screen).
  void ShowOnly(SceneObject* panel);
  /// Runs frames until `seconds` of real time have passed.
  void Seconds(float seconds) { harness_.Seconds(seconds); }
  void Frames(int n) { harness_.Frames(n); }
  /// Primary pointer down and up at the centre of the screen.
  void Tap() { harness_.Tap(0.5f, 0.5f); }
  bool Shown(const SceneObject* object) const { return object && object->activeInHierarchy(); }
  /// The full-screen panels shown now, by name, for readable expectations.
  std::set<std::string> ShownPanels() const;

 private:
  InterfaceObjects objects_;
  SceneHarness harness_;
};

}  // namespace sl::testkit
