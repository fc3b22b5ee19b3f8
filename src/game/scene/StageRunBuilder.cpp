/*
 * Adds the stage run's moving parts to a set and an interface that already stand. BuildStageRunSet
 * puts a BGScroll on the background layers and the track, then hands the stage progress manager
 * its backdrop and rain and lets the screens' Fill functions complete the win and get-ready
 * panels.
 */
#include "game/scene/StageRunBuilder.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/screens/Screens.h"
#include "game/stages/BGScroll.h"
#include "game/stages/StageProgressManager.h"

namespace sl {
namespace {

void BuildRain(SceneParts& p, StageProgressManager& run) {
  SceneObject& rain = p.scene.CreateObject("Rain");
  rain.transform().SetPosition({0, 18, 40});
  auto& fx = rain.AddComponent<ParticleEffect>();
  fx.looping = true;
  fx.playOnAwake = true;
  fx.emissionRate = 160;
  fx.startLifetime = {1.2f, 1.6f};
  // Drops start at rest, so gravityModifier alone makes them fall.
  fx.startSpeed = {0, 0};
  fx.startSize = {0.06f, 0.1f};
  fx.startColor = Color(0.7f, 0.8f, 1, 0.6f);
  fx.shape = ParticleEffect::Shape::Sphere;
  fx.shapeRadius = 16;
  fx.gravityModifier = 1.6f;
  fx.worldSpace = true;
  // At 160 drops a second, each living at most 1.6 s, about 256 are alive at once; the cap of 300
  // stays above that. Raise it along with the rate or the lifetime, or the rain thins out.
  fx.maxParticles = 300;
  rain.SetActive(false);  // shown on the stages that have it
  run.rain = &rain;
}

}  // namespace

void BuildStageRunSet(SceneParts& p) {
  for (SceneObject* layer : p.set.bgLayers)
    if (layer) layer->AddComponent<BGScroll>();
  if (p.set.track) p.set.track->AddComponent<BGScroll>();

  StageProgressManager* run = p.ui.stageProgressManager;
  // Scrolling is already attached by now; without a manager only the rain, the two screens and the
  // victory clip are left out.
  if (!run) return;
  if (p.set.background) run->bg = &p.set.background->gameObject();
  BuildRain(p, *run);
  screens::FillWin(p, *run);
  screens::FillGetReady(p);
  if (SoundManager* sound = p.ui.soundManager) sound->victory = MakeClip("victory", 2.0f);
}

}  // namespace sl
