#pragma once
// The game's own scene for tests of its interface. Tests move between screens by calling the
// screen manager or by pressing buttons by name.
#include <set>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/presentation/UIManager.h"
#include "game/scene/InterfaceBuilder.h"
#include "testkit/Game.h"

namespace sl::testkit {

/// A little past the 0.4 s panel change (and any frame rounding).
inline constexpr float kAfterChange = 0.5f;

class ScreensHarness : public Game {
 public:
  SceneHarness& harness() { return h(); }
  UIManager& ui() { return *UIManager::instance; }
  const InterfaceObjects& objects() { return parts().ui; }

  /// Hides every full-screen panel, then shows `panel` alone (a quick way to a starting screen).
  void ShowOnly(SceneObject* panel);
  /// Primary pointer down and up at the centre of the screen.
  void Tap() { h().Tap(0.5f, 0.5f); }
  /// The full-screen panels shown now, by name, for readable expectations.
  std::set<std::string> ShownPanels();
};

}  // namespace sl::testkit
