/*
 * Registers the fields of a pose and of its bone entries with the type builder. Position, angles
 * and quaternion are registered separately, and nothing here derives one from another.
 */
#include "toolkit/modules/doll/Pose.h"

#include "engine/content/TypeBuilder.h"

namespace TamselExtra::Doll
{

void PosePart::RegisterFields(engine::TypeBuilder<PosePart>& t)
{
    t.Field("part", &PosePart::part);
    t.Field("localPos", &PosePart::localPos);
    t.Field("localEul", &PosePart::localEul);
    t.Field("localRot", &PosePart::localRot);
}

void Pose::RegisterFields(engine::TypeBuilder<Pose>& t)
{
    t.Field("name", &Pose::name);
    t.Field("isManual", &Pose::isManual);
    t.Field("parts", &Pose::parts);
}

} // namespace TamselExtra::Doll
