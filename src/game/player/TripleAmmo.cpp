#include "game/player/TripleAmmo.h"

#include "engine/scene/SceneObject.h"

namespace sl {

namespace {
void Collect(SceneObject& o, std::vector<Transform*>& out) {
  out.push_back(&o.transform());
  for (SceneObject* c : o.children()) Collect(*c, out);
}
}  // namespace

void TripleAmmo::Awake() {
  bulletChilds.clear();
  Collect(gameObject(), bulletChilds);
  poses_.clear();
  for (Transform* t : bulletChilds) poses_.push_back({t->localPosition(), t->localRotation()});
}

void TripleAmmo::OnEnable() {
  // The holder keeps the pose the pool gives it; the children go back to their built pose.
  for (size_t i = 1; i < bulletChilds.size(); ++i) {
    bulletChilds[i]->SetLocalPosition(poses_[i].position);
    bulletChilds[i]->SetLocalRotation(poses_[i].rotation);
    bulletChilds[i]->gameObject().SetActive(true);
  }
}

}  // namespace sl
