#include "game/presentation/SpecialFX.h"

#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Needs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/stages/StageProgressManager.h"

namespace sl {

Vec3 SpecialFX::camZoomPosition{0, 8.3f, -63};
Vec3 SpecialFX::camZoomRotation{14.14f, 0, 0};

namespace {

Tweens* TweensNow() {
  Scene* s = Scene::Current();
  return s ? &s->tweens() : nullptr;
}

Transform* Rig(Camera& camera) { return camera.transform().parent(); }

// Where the camera rests on its rig between shakes. A shake ends where it began, so one begun
// while another has the camera off its rest would end off it too: every shake begins at the rest.
class ShakeRest : public Component {
 public:
  Vec3 rest{};

  bool Shaking() {
    std::erase_if(running_, [](const Tween& t) { return !t.IsActive(); });
    return !running_.empty();
  }
  void Add(Tween shake) { running_.push_back(shake); }

 private:
  std::vector<Tween> running_;  // few at a time: the longest shake lasts 0.2 s
};

void ShakeCamera(float duration, float strength, int vibrato) {
  Camera* camera = Camera::main();
  Tweens* tw = TweensNow();
  if (!tw || !camera) return;
  Transform& t = camera->transform();
  ShakeRest* rest = camera->GetComponent<ShakeRest>();
  if (!rest) rest = &camera->gameObject().AddComponent<ShakeRest>();
  if (rest->Shaking())
    t.SetLocalPosition(rest->rest);  // the running shakes write over it again this frame
  else
    rest->rest = t.localPosition();
  rest->Add(tw->ShakePosition(t, duration, strength, vibrato, 90, true));
}

}  // namespace

void SpecialFX::ZoomIn() {
  Scene* s = Scene::Current();
  Camera* camera = Camera::main();
  if (!s || !camera || !Rig(*camera)) return;
  // Only x follows the player; height and distance stay as set. The field is static, so without a
  // player the x of the previous zoom is used again.
  if (SceneObject* player = s->FindWithTag("Player")) camZoomPosition.x = player->transform().position().x;
  s->tweens().Move(*Rig(*camera), camZoomPosition, 1.5f);
  s->tweens().Rotate(*Rig(*camera), camZoomRotation, 1.5f, RotateMode::Beyond360);
  s->tweens().FieldOfView(*camera, 10, 2);
}

void SpecialFX::ZoomOut() {
  Scene* s = Scene::Current();
  Camera* camera = Camera::main();
  if (!s || !camera || !Rig(*camera) || !GameManager::instance) return;
  s->tweens().Move(*Rig(*camera), GameManager::instance->camInitialPos, 1.5f);
  s->tweens().Rotate(*Rig(*camera), GameManager::instance->camInitialRot, 1.5f, RotateMode::Beyond360);
  s->tweens().FieldOfView(*camera, GameManager::instance->camInitialFieldOfView, 2);
}

void SpecialFX::Shake() { ShakeCamera(0.2f, 1, 3); }

void SpecialFX::SmallShake() { ShakeCamera(0.05f, 0.3f, 1); }

void SpecialFX::VerySmallShake() { ShakeCamera(0.03f, 0.2f, 1); }

void SpecialFX::Spin(PhysicsBody& body) {
  body.scene().tweens().Rotate(body, {0, 360, 0}, 2, RotateMode::Beyond360);
}

void SpecialFX::Spin(Transform& t) {
  t.gameObject().scene().tweens().Rotate(t, {0, 360, 0}, 2, RotateMode::Beyond360);
}

void SpecialFX::TankExit(Transform& tank) {
  // ExitEnd runs only when the three-second drive completes, and looks up the stage manager then.
  tank.gameObject().scene().tweens().LocalMoveZ(tank, 50, 3).OnComplete(&SpecialFX::ExitEnd);
}

// The tank has driven off: the win screen's buttons come back (after the stars have shown).
void SpecialFX::ExitEnd() {
  if (StageProgressManager* m = Need(StageProgressManager::instance, "SpecialFX", "a StageProgressManager"))
    m->ToggleWinButtons(true, 4);
}

void SpecialFX::TankEnter(Transform& tank, Vec3 pos) {
  const Vec3 p = tank.position();
  // The start is set in world space, but the tween ends at a local position, so pos must be given
  // in the parent's space.
  tank.SetPosition({p.x, p.y, -50});
  tank.gameObject().scene().tweens().LocalMove(tank, pos, 3);
}

void SpecialFX::Land(Transform& t, Vec3 pos) {
  // Height and depth come from pos; its x is ignored in favour of the object's x at the time of
  // the call.
  t.gameObject().scene().tweens().LocalMove(t, {t.position().x, pos.y, pos.z}, 0.15f);
}

void SpecialFX::ResetTankPosition(Transform& tank, Vec3 pos) {
  tank.gameObject().scene().tweens().LocalMove(tank, pos, 1);
}

void SpecialFX::Knockback(Transform& t) {
  // A scale away from one means a punch is still running, so a further hit is ignored instead of
  // stacking: at (1.1, 1, 1) the squared distance is about 0.01, far above the limit. An object
  // whose resting scale is not one is therefore never punched.
  const Vec3 d = t.localScale() - Vec3::One();
  if (Vec3::Dot(d, d) >= 1e-10f) return;
  // The noted scale is (1, 1, 1) within 1e-5, so the completion restores exactly that; capturing
  // only the transform keeps the callback in place (no allocation per hit).
  Transform* target = &t;
  t.gameObject().scene().tweens().PunchScale(t, {0.2f, 0.2f, 0.5f}, 0.6f, 10, 0.3f).OnComplete([target] {
    target->SetLocalScale(Vec3::One());
  });
}

void SpecialFX::Pushback(Transform& t, float distance) {
  // The target is fixed at the call: from z 10 a distance of 3 ends at 13. A second call midway
  // counts from the z reached by then.
  t.gameObject().scene().tweens().MoveZ(t, t.position().z + distance, 0.3f);
}

}  // namespace sl
