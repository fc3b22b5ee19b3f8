#include "game/scene/PowerUpBuilder.h"

#include <string>

#include "engine/physics/BoxTrigger.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldSprite.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/PoolingManager.h"
#include "game/player/PlayerMovement.h"
#include "game/presentation/KeyControls.h"
#include "game/progression/PowerUp.h"
#include "game/progression/PowerUpController.h"
#include "game/progression/PowerUpKinds.h"
#include "game/scene/InterfaceBuilderWidgets.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Layout.h"

namespace sl {
namespace {

using namespace widgets;

// A pickup: the icon on top, floating over a glowing pad, inside a volume the tank drives into.
constexpr float kIconSize = 2.6f;
constexpr Vec3 kVolume{1.4f, 1.6f, 1.4f};
constexpr Vec3 kPad{1.6f, 0.12f, 1.6f};
constexpr float kPadY = -1.1f;
// Copies made at set-up per kind: one drop every 10 s at the fastest, and a pickup that is missed
// rides on until the next get-ready clears the track, so a pool may grow in a long stage.
constexpr int32_t kCopiesPerKind = 2;

// The power bar under the level line, the jump control low on the right.
constexpr Color kPowerFill = Color::Hex(0xffc94a);

Prefab PickupPrefab(const PowerUpKind& kind) {
  MaterialPtr pad = Material::Create("PowerUpPad_" + std::string(kind.icon), kind.color);
  pad->shader = "Unlit";
  pad->emission = kind.color;
  return Prefab{"PowerUp_" + std::string(kind.name), [&kind, pad](SceneObject& o) {
                  auto& box = o.AddComponent<BoxTrigger>();
                  box.size = kVolume;
                  auto& icon = o.AddComponent<WorldSprite>();
                  icon.sprite = std::string(kind.icon);
                  icon.color = kind.color;
                  icon.size = {kIconSize, kIconSize};
                  o.AddComponent<PowerUp>().type = kind.type;
                  SceneObject& base = o.scene().CreateObject("pad", &o);
                  base.transform().SetLocalPosition({0, kPadY, 0});
                  auto& r = base.AddComponent<MeshRenderer>();
                  r.mesh = Mesh::BevelledBox(kPad, 0.05f);
                  r.SetMaterials({pad, pad});
                }};
}

/// Passes hits through: taps over the bar still steer the tank.
void NoHits(SceneObject& o) {
  if (auto* image = o.GetComponent<Image>()) image->raycastTarget = false;
}

void BuildHudParts(SceneParts& p, PowerUpController& c) {
  SceneObject* area = p.ui.hud.powerArea;
  if (!area) {
    Log::Error("Power-ups need the HUD's \"hudPowerArea\": no power bar or jump control built");
    return;
  }
  // The bar is the node around the fill and its back, so both hide together.
  SceneObject& bar = Node(*area, "powerUPbar", screens::kHudPowerBar);
  Image& fill = Bar(bar, "powerUpFill", Fill(), palette::kBarBack, kPowerFill);
  NoHits(*fill.gameObject().parent());
  fill.raycastTarget = false;
  c.powerUPbar = &bar;
  c.fillBar = &fill;

  SceneObject& holder = Card(*area, "powerUpIconHolder", screens::kHudPowerIcon, palette::kCard);
  NoHits(holder);
  c.powerUpIconHolder = &holder;
  c.powerUpIcon = &Icon(holder, "powerUpIcon", At(0.5f, 0.5f, 0, 0, 72, 72), "", palette::kText);

  PlayerMovement* tank = p.tank;
  Button& jump = MakeButton(*area, kJumpControl, screens::kHudJump, "", palette::kCard, [tank] {
    if (tank) tank->Jump();
  });
  const PowerUpKind& jumpKind = PowerUpKindOf(PowerUpType::JUMP);
  Icon(jump.gameObject(), "hud_jumpIcon", At(0.5f, 0.5f, 0, 0, 130, 130), std::string(jumpKind.icon),
       jumpKind.color);
  c.jumpButton = &jump.gameObject();
}

}  // namespace

const std::array<const Prefab*, kPowerUpTypeCount>& GetPowerUpTemplates() {
  static const std::array<Prefab, kPowerUpTypeCount> prefabs = [] {
    std::array<Prefab, kPowerUpTypeCount> out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = PickupPrefab(kPowerUpKinds[i]);
    return out;
  }();
  static const std::array<const Prefab*, kPowerUpTypeCount> pointers = [] {
    std::array<const Prefab*, kPowerUpTypeCount> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = &prefabs[i];
    return out;
  }();
  return pointers;
}

void BuildPowerUps(SceneParts& p) {
  auto& c = p.scene.CreateObject("PowerUpController").AddComponent<PowerUpController>();
  for (const Prefab* prefab : GetPowerUpTemplates()) {
    c.powerUpPrefabs.push_back(prefab);
    if (p.pool) p.pool->poolItems.push_back({prefab, kCopiesPerKind, true});
  }
  if (!p.pool) Log::Error("Power-ups need the pool: no pickup copies made");

  // One spawn point at the far end of each lane.
  SceneObject& points = p.scene.CreateObject("PowerUpSpawnPoints");
  for (int lane = 0; lane < 6; ++lane) {
    SceneObject& point = p.scene.CreateObject("PowerUpSpawnPoint_" + std::to_string(lane), &points);
    const float x = PlayerMovement::kMinLaneX + 2.0f * static_cast<float>(lane);
    point.transform().SetPosition({x, PowerUpPoses::kSpawnY, PowerUpPoses::kSpawnZ});
    c.spawnPoints.push_back(&point);
  }

  // The pickup's clip is made with the sound settings (ExtrasBuilderSound.cpp).
  if (p.sound && !p.sound->power_up) Log::Error("Power-ups need the sound manager's power_up clip");
  BuildHudParts(p, c);
}

}  // namespace sl
