#include "game/stages/BGScroll.h"

#include <cmath>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/time/Time.h"

namespace sl {
namespace {

struct TagSpeed {
  std::string_view tag;
  float speed;
};
constexpr TagSpeed kSpeeds[] = {
    {"BGLayer_0", 0.02f}, {"BGLayer_1", 0.1f},  {"BGLayer_2", 0.25f}, {"BGLayer_3", 0.4f},
    {"BGLayer_4", 0.6f},  {"BGLayer_5", 0.75f}, {"BGLayer_6", 1.f},   {"Track", -2.f},
};

}  // namespace

float BGScroll::SpeedOf(const std::string& tag, float fallback) {
  for (const TagSpeed& s : kSpeeds)
    if (s.tag == tag) return s.speed;
  return fallback;
}

void BGScroll::Start() {
  back = GetComponent<MeshRenderer>();
  nomeBack = gameObject().tag();
}

void BGScroll::CheckWiring(WiringProblems& p) const { p.Require(GetComponent<MeshRenderer>(), "back"); }

void BGScroll::Update() {
  Material* material = back ? back->material() : nullptr;
  if (!material) return;
  vel = SpeedOf(nomeBack, vel);
  // The texture repeats every whole unit, so the offset wraps there instead of growing until the
  // float loses the fraction (and the scrolling turns jerky after hours of play).
  float& y = material->mainTextureOffset.y;
  y = std::fmod(y + vel * time().deltaTime(), 1.f);
  if (y < 0) y += 1.f;
}

}  // namespace sl
