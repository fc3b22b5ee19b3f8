#pragma once
// stages/BGScroll.h: scrolls the main texture of a background layer or of the track, at a speed set
// by the object's tag (the far layers slow, the track backwards). Added by scene/StageRunBuilder.cpp
// to the set's layers and track. Hooks: Start (takes the renderer and the tag), Update (scrolls in
// every game state; a time scale of 0 stops it).
#include <string>

#include "engine/scene/Component.h"

namespace sl {

class MeshRenderer;

class BGScroll : public Component {
 public:
  /// The object's own renderer, taken before the first frame.
  MeshRenderer* back = nullptr;
  /// Texture units per second for an object whose tag has no speed of its own (editor).
  float vel = 0;
  /// The object's tag, read before the first frame.
  std::string nomeBack;

  void Start() override;
  void Update() override;
  void CheckWiring(WiringProblems& problems) const override;

  /// The speed of a tag: "BGLayer_0" .. "BGLayer_6" and "Track"; `fallback` for any other.
  static float SpeedOf(const std::string& tag, float fallback);
};

}  // namespace sl
