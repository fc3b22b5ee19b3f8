#include "game/presentation/DamageNumbers.h"

#include <cstdio>

#include "engine/render/WorldText.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace sl {

DamageNumbers* DamageNumbers::instance = nullptr;

void DamageNumbers::Awake() {
  instance = this;
  age_.fill(kSeconds);
  for (WorldText* t : texts)
    if (t) t->color.a = 0;
}

void DamageNumbers::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void DamageNumbers::Show(Vec3 at, float amount) {
  const size_t i = next_;
  next_ = (next_ + 1) % kCount;
  WorldText* t = texts[i];
  if (!t) return;
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "-%.7g", static_cast<double>(amount));
  t->text.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);  // short: kept in the string itself
  t->color.a = 1;
  t->transform().SetPosition(at);
  start_[i] = at;
  age_[i] = 0;
}

void DamageNumbers::Update() {
  // Real time: the slow motion after the tank is hit does not hold the numbers up.
  const float dt = time().unscaledDeltaTime();
  for (size_t i = 0; i < kCount; ++i) {
    if (age_[i] >= kSeconds || !texts[i]) continue;
    age_[i] += dt;
    WorldText& t = *texts[i];
    const float k = age_[i] >= kSeconds ? 1.0f : age_[i] / kSeconds;
    // Quick at first, slowing towards the top; the fade follows the second half.
    t.transform().SetPosition(start_[i] + Vec3{0, kRise * (1 - (1 - k) * (1 - k)), 0});
    t.color.a = k >= 1 ? 0.0f : (k < 0.5f ? 1.0f : 1.0f - (k - 0.5f) * 2.0f);
  }
}

}  // namespace sl
