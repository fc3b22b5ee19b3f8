#pragma once
// scene/FieldFixture.h: a saturated field in the real game scene, the one the logic benchmark
// (bench/FieldBench.cpp) and the window's render benchmark (--bench-render --field) measure: six
// packs of 36 blocks held still, 40 of the tank's bullets in flight (10 of them homing), 20 enemy
// shots, the flame on or off. Blocks have a huge life so the field stays full while every hit runs
// its whole sequence: combo, label text, bar, white flash, knockback, hit effect and sound.
//
// The scene keeps its saves and preferences in a scratch folder of its own, removed with the
// fixture, so a benchmark never reads or writes a player's data.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/enemies/PackLayout.h"
#include "game/scene/SceneParts.h"

namespace sl {

class SceneObject;

/// A fresh folder under the system's temporary directory, unique to the process and the instance,
/// removed with everything in it on destruction.
class ScratchDataDir {
 public:
  ScratchDataDir();
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct FieldOptions {
  bool flame = false;
  /// Shows the in-play interface instead of the menu over the field (for the picture; the logic
  /// benchmark keeps the menu it has always measured).
  bool showHud = false;
  /// Keeps the hit vignette up over the field, as if the tank were hit every frame (the render
  /// benchmark measures the field with it).
  bool vignette = false;
  /// Frames run before the field counts as steady: every pooled copy has been shown once.
  int warmUpFrames = 900;
};

class FieldFixture {
 public:
  static constexpr int kPacks = 6;
  static constexpr int kStandardBullets = 30;
  static constexpr int kHomingBullets = 10;
  static constexpr int kEnemyShots = 20;
  static constexpr float kFrame = 1 / 60.0f;

  /// Builds the game scene with `base`'s content folder, seed and screen size (its data folder is
  /// replaced by a scratch one), fills the field and runs the warm-up frames.
  FieldFixture(SceneOptions base, FieldOptions options);

  Scene& scene() { return *scene_; }
  SceneParts& parts() { return parts_; }
  /// Keeps the bullets and shots in flight at their counts, then runs one frame of `dt`.
  void Frame(float dt = kFrame);

 private:
  bool vignette_ = false;
  float Lane(int avoid);

  ScratchDataDir dir_;  // first: it outlives the scene that writes into it
  std::unique_ptr<Scene> scene_;
  SceneParts parts_;
  PackLayout layout_;
  std::vector<SceneObject*> bullets_, homing_, shots_;
  uint32_t next_ = 0;
};

}  // namespace sl
