/*
 * Enters and leaves the physics world as the component is switched, and settles pending
 * attachments before naming a body.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace sl {

PhysicsBody* Collider::attachedBody() const {
  if (inWorld_) scene().physics().ResolveIfDirty();
  return body_;
}

void Collider::OnEnable() { scene().physics().AddCollider(*this); }
void Collider::OnDisable() { scene().physics().RemoveCollider(*this); }

}  // namespace sl
