/*
 * Registers no fields of its own, as JointFactory locks all six axes without settings.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/content/TypeBuilder.h"

namespace engine
{

void FixedJoint::RegisterFields(TypeBuilder<FixedJoint>& type)
{
    (void)type;
}

} // namespace engine
