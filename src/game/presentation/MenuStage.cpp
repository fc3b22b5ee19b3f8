/*
 * Puts the menu backdrop back by clearing the tank's motion flags and pose and rewriting the two
 * sky colours saved in Awake. The tank, the paint and the sky are handled separately, so a missing
 * one does not stop the others.
 */
#include "game/presentation/MenuStage.h"

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerMovement.h"

namespace sl {

void MenuStage::Awake() {
  if (Material* m = sky ? sky->material() : nullptr) {
    skyBottom_ = m->GetColor("_Color");
    skyTop_ = m->GetColor("_Color1");
    skyNoted_ = true;
  }
}

void MenuStage::Reset() {
  if (tank) {
    // A drive-off, a spin or a slide back still running would carry the tank away again.
    scene().tweens().Kill(tank->gameObject());
    tank->exited = false;
    tank->jump = false;
    tank->jumping = false;
    tank->transform().SetPosition(tank->initialPosition);
    tank->transform().SetRotation(Quat::Identity());
    // The physics body gets the same pose as the transform, so the two do not disagree about where
    // the tank is.
    if (tank->rb) {
      tank->rb->MovePosition(tank->initialPosition);
      tank->rb->MoveRotation(Quat::Identity());
    }
    tank->TurnOnDeath(false);
  }
  if (GameManager* gm = Need(GameManager::instance, "MenuStage", "a GameManager")) gm->LoadColor();
  // skyNoted_ keeps colours that were never read from being written when Awake found no material.
  if (Material* m = sky ? sky->material() : nullptr; m && skyNoted_) {
    m->SetColor("_Color", skyBottom_);
    m->SetColor("_Color1", skyTop_);
  }
}

}  // namespace sl
