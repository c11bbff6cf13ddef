/*
 * Creates a body of mass 1 with an empty placeholder shape and a user pointer to owner.
 */
#include "physics/BodyState.h"

namespace engine
{

BodyState::BodyState()
{
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &empty, btVector3(0.1f, 0.1f, 0.1f));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&owner);
}

BodyState::~BodyState() = default;

} // namespace engine
