/*
 * Copies the tank's shield value to the HUD each frame, comparing it with the last number shown to
 * time the hit colour.
 */
#include "game/presentation/ShieldCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/player/PlayerMovement.h"

namespace sl {

void ShieldCounter::Update() {
  if (!tank) return;
  if (counter) counter->SetActive(tank->shield);
  if (!tank->shield) return;
  const int left = static_cast<int>(std::lround(std::max(0.0f, tank->shieldValue)));
  // Only a fall flashes: 3 to 2 does, 2 to 3 does not, nor does the first value after -1.
  if (left < shown_) hitLeft_ = kHitSeconds;
  if (left != shown_ && count) count->text = std::to_string(left);
  shown_ = left;
  hitLeft_ = std::max(0.0f, hitLeft_ - time().unscaledDeltaTime());
  const Color c = hitLeft_ > 0 ? kHitColor : left > 0 ? kUpColor : kDownColor;
  if (count) count->color = c;
  if (icon) icon->color = c;
}

}  // namespace sl
