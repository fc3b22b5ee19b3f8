#pragma once
// The numbers that rise from a block on every hit ("-1.75") and fade out in half a second. A fixed
// set of texts made with the scene and reused oldest first, so a hit costs no allocation; the
// texts stay in the scene and are drawn only while they show.
#include <array>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace sl {

class WorldText;

class DamageNumbers : public Component {
 public:
  static constexpr size_t kCount = 24;
  static constexpr float kSeconds = 0.5f;
  /// How far a number rises in its half second, in world units.
  static constexpr float kRise = 1.8f;

  static DamageNumbers* instance;
  /// The texts to use (editor): each starts hidden (alpha 0).
  std::array<WorldText*, kCount> texts{};

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Shows "-amount" rising from `at`.
  void Show(Vec3 at, float amount);

  /// The numbers on show, in no particular order; calls `fn(text, age)` for each.
  template <class F>
  void ForEachShown(F&& fn) const {
    for (size_t i = 0; i < kCount; ++i)
      if (texts[i] && age_[i] < kSeconds) fn(*texts[i], age_[i]);
  }

 private:
  std::array<float, kCount> age_{};
  std::array<Vec3, kCount> start_{};
  size_t next_ = 0;
};

}  // namespace sl
