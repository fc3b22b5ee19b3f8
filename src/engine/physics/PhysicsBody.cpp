/*
 * Forwards pose reads and writes to the object's transform, keeping no copy here, and enters or
 * leaves the scene's physics world when the component is enabled or disabled.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

namespace sl {

Vec3 PhysicsBody::position() const { return transform().position(); }
Quat PhysicsBody::rotation() const { return transform().rotation(); }
void PhysicsBody::MovePosition(Vec3 world) { transform().SetPosition(world); }
void PhysicsBody::MoveRotation(Quat world) { transform().SetRotation(world); }
void PhysicsBody::OnEnable() { scene().physics().AddBody(*this); }
void PhysicsBody::OnDisable() { scene().physics().RemoveBody(*this); }

}  // namespace sl
