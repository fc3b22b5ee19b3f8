#pragma once
// The scene builder entry: creates the game's manager objects and the tank, fills their editor
// fields, then builds the interface and wires it to them.

namespace sl {

class Scene;

/// Builds the whole game scene into an empty `scene` (wrapped in a load, so Awake runs at the end).
void BuildGameScene(Scene& scene);

}  // namespace sl
