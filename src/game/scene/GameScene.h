#pragma once
// The scene builder entry: runs the game's per-subsystem builders in order (managers and the tank,
// the set, the interface, the level displays), filling their editor fields and wiring the
// interface to them.
#include <span>

#include "game/scene/SceneParts.h"

namespace sl {

class Scene;

/// The builders of the game scene, in creation (and so update) order.
std::span<const SceneBuilder> GameSceneBuilders();

/// Runs `builders` into an empty `scene`, wrapped in a load so Awake runs at the end. Tests pass a
/// prefix or a selection of GameSceneBuilders() to build a smaller scene from the same pieces.
SceneParts BuildScene(Scene& scene, std::span<const SceneBuilder> builders);

/// Builds the whole game scene.
void BuildGameScene(Scene& scene);

}  // namespace sl
